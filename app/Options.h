#pragma once
// Command-line flags of cubepuzzle. Each flag is one row of the table in Options.cpp (name, value name,
// help, how it sets Options); add a field here and a row there to add a flag.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool headless = false;
    bool quiet = false;
    bool verbose = false;                // debug traces on the console too
    std::optional<std::int64_t> frames;  // run this many frames, then exit 0
    std::string dataDir;                 // empty: the usual user data folder
    std::optional<std::uint32_t> seed;   // engine random seed
    std::string screenshot;              // with --frames: write the last frame here as PNG (window only)
    std::string scene;                   // developer: start in this scene instead of "GameScene"
    bool autoplay = false;               // with --headless: a bot plays, exit 0 when it wins
    int levels = 1;                      // with --autoplay: levels to play one after another
    bool levelsGiven = false;
    int hintEvery = 0;         // with --autoplay: the bot also takes a hint on every Nth level (0: never)
    std::optional<int> level;  // developer: show this level's board ("LevelPreview" scene)
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
    bool Ok() const { return error.empty(); }
};

// Accepts "--name value" and "--name=value" (and -h for --help). A flag that does not apply to the mode the
// others choose is an error, so that nothing given is silently ignored.
ParseResult ParseOptions(const std::vector<std::string>& args);
ParseResult ParseOptions(int argc, const char* const* argv);

// "Usage: ..." followed by one line per flag.
std::string HelpText();

}  // namespace app

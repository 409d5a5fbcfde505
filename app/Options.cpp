/*
 * Turns the command line into an Options value, or into one error text. A single table of flag
 * rows drives both the parser and the help list: ParseOptions finds the row for each argument,
 * works out its value and lets the row check and store it. Rules that involve several flags wait
 * until all arguments are read, so the order on the command line does not matter. The first
 * problem found ends the parsing, and the options filled in up to then should not be used.
 */
#include "app/Options.h"

#include <charconv>
#include <functional>
#include <limits>
#include <sstream>
#include <string_view>

namespace app {

namespace {

// One row of the table. A null valueName decides two things: the parser takes no value for the
// flag, and the help list shows none after its name.
struct Flag {
    const char* name;
    const char* valueName;  // null for a switch
    const char* help;
    // Applies the value (empty for switches); returns an error text, empty when fine.
    std::function<std::string(Options&, std::string_view)> apply;
};

// Succeeds only if the whole text is a number that fits T. from_chars stops at the first character
// it cannot use, so "12x" parses 12 but leaves ptr short of end and is refused. Empty text, a
// leading space or plus sign and an overflowing value fail too, and a minus sign fails for
// unsigned types.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

const std::vector<Flag>& Flags() {
    // Built on the first call and kept for the whole run, so the row pointer ParseOptions holds
    // stays valid.
    static const std::vector<Flag> flags = {
        {"--help", nullptr, "show this list and exit",
         [](Options& o, std::string_view) {
             o.help = true;
             return std::string();
         }},
        {"--headless", nullptr, "run without a window, on the virtual 60 Hz clock",
         [](Options& o, std::string_view) {
             o.headless = true;
             return std::string();
         }},
        {"--frames", "N", "run N frames, then exit 0",
         [](Options& o, std::string_view v) {
             std::int64_t n = 0;
             // Zero is accepted. CheckCombination tests whether the optional holds a value, not
             // the number, so "--frames 0" still counts as given.
             if (!ParseNumber(v, n) || n < 0)
                 return "--frames needs a whole number >= 0, not \"" + std::string(v) + "\"";
             o.frames = n;
             return std::string();
         }},
        {"--data-dir", "DIR", "keep saved data in DIR (default: $CUBEPUZZLE_DATA_DIR or the XDG data folder)",
         [](Options& o, std::string_view v) {
             // An empty dataDir stands for "not given" elsewhere, so "--data-dir=" has to be
             // refused here or it would be silently ignored.
             if (v.empty()) return std::string("--data-dir needs a folder");
             o.dataDir = std::string(v);
             return std::string();
         }},
        {"--seed", "N", "seed the engine's random numbers",
         [](Options& o, std::string_view v) {
             std::uint32_t n = 0;
             // The unsigned 32-bit type sets the range: 4294967296 overflows and "-1" fails on its
             // sign, and both end in this message.
             if (!ParseNumber(v, n))
                 return "--seed needs a whole number from 0 to 4294967295, not \"" + std::string(v) + "\"";
             o.seed = n;
             return std::string();
         }},
        {"--screenshot", "FILE",
         "with --frames: write the last frame as PNG to FILE (window only; without a "
         "display: xvfb-run -a ./play --frames N --screenshot FILE)",
         [](Options& o, std::string_view v) {
             // Empty means "no screenshot" in Options, so an empty name cannot be let through.
             if (v.empty()) return std::string("--screenshot needs a file name");
             o.screenshot = std::string(v);
             return std::string();
         }},
        {"--scene", "NAME", "developer: start in scene NAME (\"Fixture\": the renderer check scene)",
         [](Options& o, std::string_view v) {
             if (v.empty()) return std::string("--scene needs a scene name");
             o.scene = std::string(v);
             return std::string();
         }},
        {"--autoplay", nullptr,
         "with --headless: a bot plays from the saved level (in a fresh temporary folder unless "
         "--data-dir or $CUBEPUZZLE_DATA_DIR is given); exit 0 on a win",
         [](Options& o, std::string_view) {
             o.autoplay = true;
             return std::string();
         }},
        {"--levels", "N", "with --autoplay: play N levels one after another (default 1)",
         [](Options& o, std::string_view v) {
             int n = 0;
             if (!ParseNumber(v, n) || n < 1)
                 return "--levels needs a whole number >= 1, not \"" + std::string(v) + "\"";
             o.levels = n;
             // levels is 1 by default, so the number alone cannot tell "--levels 1" from no flag;
             // CheckCombination needs the difference.
             o.levelsGiven = true;
             return std::string();
         }},
        {"--hint-every", "N",
         "with --autoplay: the bot also takes a reverse hint on every Nth level, earning it by video "
         "once its hints are spent",
         [](Options& o, std::string_view v) {
             int n = 0;
             // 0 is the stored value for "no hints asked for", which is why the smallest accepted
             // number is 1.
             if (!ParseNumber(v, n) || n < 1)
                 return "--hint-every needs a whole number >= 1, not \"" + std::string(v) + "\"";
             o.hintEvery = n;
             return std::string();
         }},
        {"--level", "N", "developer: show level N's board to turn and zoom (the \"LevelPreview\" scene)",
         [](Options& o, std::string_view v) {
             int n = 0;
             if (!ParseNumber(v, n) || n < 1)
                 return "--level needs a whole number >= 1, not \"" + std::string(v) + "\"";
             o.level = n;
             return std::string();
         }},
        {"--quiet", nullptr, "print warnings and errors only",
         [](Options& o, std::string_view) {
             o.quiet = true;
             return std::string();
         }},
        {"--verbose", nullptr, "print debug traces too (haptic pulses, the sound library's messages)",
         [](Options& o, std::string_view) {
             o.verbose = true;
             return std::string();
         }},
    };
    return flags;
}

// The flags that only make sense together, or not at all together.
std::string CheckCombination(const Options& o) {
    // With --help the other flags are not acted on, so their combination is not judged. An unknown
    // flag or a bad value beside --help is still an error, because the loop meets it earlier.
    if (o.help) return {};
    if (o.quiet && o.verbose) return "--quiet and --verbose contradict each other; give one";
    if (o.autoplay && !o.headless) return "--autoplay needs --headless";
    if (o.autoplay && o.level)
        return "--autoplay plays from the saved level; it cannot be combined with --level";
    if (o.autoplay && !o.scene.empty())
        return "--autoplay plays \"GameScene\"; it cannot be combined with --scene";
    if (o.autoplay && o.frames) return "--autoplay runs until its --levels are played; it takes no --frames";
    if (o.levelsGiven && !o.autoplay) return "--levels applies only with --autoplay";
    if (o.hintEvery && !o.autoplay) return "--hint-every applies only with --autoplay";
    if (o.level && !o.scene.empty()) return "--level and --scene both choose the first scene; give one";
    if (!o.screenshot.empty() && o.headless)
        return "--screenshot needs the window: a headless run draws no pixels";
    if (!o.screenshot.empty() && !o.frames)
        return "--screenshot needs --frames N: the picture written is the last of N frames";
    return {};
}

}  // namespace

// A flag given twice keeps its last value, since each row simply overwrites its field. The views
// taken below point into args, which outlives the loop.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "-h") arg = "--help";
        std::string_view name = arg, inlineValue;
        bool hasInline = false;
        // Splits at the first equals sign, so "--data-dir=a=b" gives the name "--data-dir" and the
        // value "a=b". An argument that does not begin with two dashes stays whole, matches no row
        // and is reported as unknown.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
            hasInline = true;
        }
        const Flag* flag = nullptr;
        for (const Flag& f : Flags())
            if (name == f.name) flag = &f;
        if (!flag) {
            result.error = "unknown option \"" + std::string(arg) + "\" (see --help)";
            return result;
        }
        std::string_view value;
        if (flag->valueName) {
            if (hasInline) {
                // May be empty, as in "--seed="; the row's own check then refuses it.
                value = inlineValue;
            } else if (i + 1 < args.size()) {
                // Stepping i past the value keeps it from being read as a flag. It is taken
                // whatever it begins with, so "--frames -5" reaches the row's range check and gets
                // that message.
                value = args[++i];
            } else {
                result.error = std::string(flag->name) + " needs a value " + flag->valueName;
                return result;
            }
        } else if (hasInline) {
            // A switch is on by being present: "--headless=1" is refused rather than having its
            // value dropped.
            result.error = std::string(flag->name) + " takes no value";
            return result;
        }
        if (std::string error = flag->apply(result.options, value); !error.empty()) {
            result.error = error;
            return result;
        }
    }
    // Only now are all flags known: in "--levels 3 --autoplay --headless" the first flag is
    // justified by a later one.
    result.error = CheckCombination(result.options);
    return result;
}

ParseResult ParseOptions(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseOptions(args);
}

std::string HelpText() {
    std::ostringstream out;
    out << "Usage: cubepuzzle [options]\n\nOptions:\n";
    for (const Flag& f : Flags()) {
        // The string_view makes this a comparison of text; two plain char pointers would be
        // compared by address.
        std::string left = std::string(f.name == std::string_view("--help") ? "  -h, " : "  ") + f.name +
                           (f.valueName ? std::string(" ") + f.valueName : "");
        // Lines up the help column: "  --data-dir DIR" is 16 characters and gains 4 spaces. The
        // size test keeps a longer entry from being cut off by resize.
        if (left.size() < 20) left.resize(20, ' ');
        out << left << "  " << f.help << "\n";
    }
    return out.str();
}

}  // namespace app

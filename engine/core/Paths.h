#pragma once
// Where the game keeps things:
//   user data   --data-dir > $CUBEPUZZLE_DATA_DIR > $XDG_DATA_HOME/cubepuzzle > ~/.local/share/cubepuzzle
//   temp cache  <data>/cache when the data folder was given explicitly (tests stay inside their temp folder),
//               else $XDG_CACHE_HOME/cubepuzzle or ~/.cache/cubepuzzle
//   content     $CUBEPUZZLE_CONTENT_DIR > <source tree>/content > content/ beside the executable
//   streamed    <content>/StreamingAssets
// Folders are resolved once into a PathSettings that the Engine installs as current.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct PathSettings {
    std::filesystem::path dataDir;
    std::filesystem::path cacheDir;
    std::filesystem::path contentDir;
    std::filesystem::path streamingAssetsDir;
};

class Paths {
  public:
    // Applies the rules above; `dataDirFlag` is the --data-dir value (empty when not given).
    static PathSettings Resolve(const std::string& dataDirFlag = {});

    static const PathSettings* Current();
    static void SetCurrent(const PathSettings* settings);

    // Through the current settings (or Resolve() when none is installed). Not created on disk.
    static std::filesystem::path DataDir();
    static std::filesystem::path TemporaryCacheDir();
    static std::filesystem::path ContentDir();
    static std::filesystem::path StreamingAssetsDir();

    // Creates the folder (and parents); logs an error naming it and returns false when that fails.
    static bool EnsureDirectory(const std::filesystem::path& dir);
};

}  // namespace engine

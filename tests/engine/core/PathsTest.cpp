/*
 * Checks how Paths::Resolve picks its folders from environment variables and an explicit data
 * folder. ScopedEnv sets the variables and Resolve is called again after each change, which lets
 * one test climb from the weakest source to the strongest.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Sets (or unsets, for null) an environment variable for the scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        // Copied into a string before the change, because setenv and unsetenv may invalidate the
        // pointer from getenv.
        if (const char* old = std::getenv(name)) previous = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (previous)
            ::setenv(name, previous->c_str(), 1);
        else
            ::unsetenv(name);
    }

  private:
    // Not copied: the name has to outlive the guard, as a string literal does.
    const char* name;
    // Empty if the variable was unset before, which differs from being set to an empty value.
    std::optional<std::string> previous;
};
}  // namespace

TEST(Paths, DataFolderPrecedence) {
    ScopedEnv home("HOME", "/home/player");
    {
        // Unset, so that values from the shell running the tests can't decide the result.
        ScopedEnv data("CUBEPUZZLE_DATA_DIR", nullptr);
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv cache("XDG_CACHE_HOME", nullptr);
        EXPECT_EQ(Paths::Resolve().dataDir, fs::path("/home/player/.local/share/cubepuzzle"));
        EXPECT_EQ(Paths::Resolve().cacheDir, fs::path("/home/player/.cache/cubepuzzle"));
    }
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
    {
        ScopedEnv data("CUBEPUZZLE_DATA_DIR", nullptr);
        EXPECT_EQ(Paths::Resolve().dataDir, fs::path("/xdg/cubepuzzle"));
    }
    ScopedEnv data("CUBEPUZZLE_DATA_DIR", "/env/data");
    EXPECT_EQ(Paths::Resolve().dataDir, fs::path("/env/data"));
    // The environment variable is still set here, and the argument wins over it.
    const PathSettings flagged = Paths::Resolve("/flag/data");
    EXPECT_EQ(flagged.dataDir, fs::path("/flag/data"));
    // An explicit data folder keeps the cache inside it, so tests write nowhere else.
    EXPECT_EQ(flagged.cacheDir, fs::path("/flag/data/cache"));
}

TEST(Paths, ContentFolderAndStreamedAssets) {
    {
        ScopedEnv content("CUBEPUZZLE_CONTENT_DIR", "/somewhere/content");
        const PathSettings s = Paths::Resolve();
        EXPECT_EQ(s.contentDir, fs::path("/somewhere/content"));
        EXPECT_EQ(s.streamingAssetsDir, fs::path("/somewhere/content/StreamingAssets"));
    }
    ScopedEnv content("CUBEPUZZLE_CONTENT_DIR", nullptr);
    EXPECT_EQ(Paths::Resolve().contentDir.filename(), "content");
}

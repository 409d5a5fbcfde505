/*
 * Works out the data, cache and content folders from the flag, environment variables and the home
 * or executable folder. The getters read the installed settings, or resolve afresh on each call
 * when there are none, so later changes to the environment show only in that case. Nothing is
 * created on disk except through EnsureDirectory.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

const PathSettings* current = nullptr;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one look the same, so callers move on to their next choice
    // for both.
    return value ? std::string(value) : std::string();
}

fs::path HomeDir() {
    std::string home = Env("HOME");
    return home.empty() ? fs::temp_directory_path() : fs::path(home);
}

fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the working directory stands in.
    return ec ? fs::current_path(ec) : exe.parent_path();
}

fs::path ContentRoot() {
    if (std::string env = Env("CUBEPUZZLE_CONTENT_DIR"); !env.empty()) return fs::path(env);
#ifdef CUBE_SOURCE_DIR
    std::error_code ec;
    fs::path source = fs::path(CUBE_SOURCE_DIR) / "content";
    // The compiled-in source path counts only if it exists on this machine; the environment
    // override above is taken unchecked.
    if (fs::is_directory(source, ec)) return source;
#endif
    return ExecutableDir() / "content";
}

}  // namespace

PathSettings Paths::Resolve(const std::string& dataDirFlag) {
    PathSettings settings;
    bool explicitData = true;
    if (!dataDirFlag.empty()) {
        settings.dataDir = dataDirFlag;
    } else if (std::string env = Env("CUBEPUZZLE_DATA_DIR"); !env.empty()) {
        settings.dataDir = env;
    } else {
        explicitData = false;
        std::string xdg = Env("XDG_DATA_HOME");
        settings.dataDir = (xdg.empty() ? HomeDir() / ".local" / "share" : fs::path(xdg)) / "cubepuzzle";
    }
    if (explicitData) {
        // With the flag /tmp/t the cache is /tmp/t/cache, and XDG_CACHE_HOME is not consulted.
        settings.cacheDir = settings.dataDir / "cache";
    } else {
        std::string xdg = Env("XDG_CACHE_HOME");
        settings.cacheDir = (xdg.empty() ? HomeDir() / ".cache" : fs::path(xdg)) / "cubepuzzle";
    }
    settings.contentDir = ContentRoot();
    settings.streamingAssetsDir = settings.contentDir / "StreamingAssets";
    return settings;
}

const PathSettings* Paths::Current() {
    return current;
}
void Paths::SetCurrent(const PathSettings* settings) {
    current = settings;
}

fs::path Paths::DataDir() {
    return current ? current->dataDir : Resolve().dataDir;
}
fs::path Paths::TemporaryCacheDir() {
    return current ? current->cacheDir : Resolve().cacheDir;
}
fs::path Paths::ContentDir() {
    return current ? current->contentDir : Resolve().contentDir;
}
fs::path Paths::StreamingAssetsDir() {
    return current ? current->streamingAssetsDir : Resolve().streamingAssetsDir;
}

bool Paths::EnsureDirectory(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // create_directories returns false for a folder that already exists, so success is judged by
    // ec and the directory test.
    if (ec || !fs::is_directory(dir, ec)) {
        Log::Error("Cannot create folder " + dir.string() + (ec ? ": " + ec.message() : std::string()));
        return false;
    }
    return true;
}

}  // namespace engine

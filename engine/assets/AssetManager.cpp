/*
 * Turns resource paths and content keys into shared asset objects, loading a file at most once per
 * type while its cache entry lives. Requests take one of two routes: LoadResource answers at once,
 * while Enqueue only records a key that a later Pump hands to Complete. Both routes meet in
 * LoadFile, which owns the lookup and filling of the file cache. A loader for the type must be
 * registered before the request is served, otherwise it fails with a logged error.
 */
#include "engine/assets/AssetManager.h"

#include <atomic>
#include <system_error>

#include "engine/assets/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Not an owner. The release store pairs with the acquire load, so a thread that sees the pointer
// also sees what was written to the manager before it was installed.
std::atomic<AssetManager*> current{nullptr};

constexpr std::string_view KeyPrefix = "Assets/";

// Makes different spellings of one file share a key: "a/../b.txt" and "b.txt" in the same folder
// both resolve to one path. If the file system reports an error, only the text of the path is
// normalised.
std::string CacheKey(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(file, ec);
    return (ec ? file.lexically_normal() : canonical).string();
}

// The error_code overload makes a missing or unreadable path answer false instead of throwing.
bool IsRegularFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

}  // namespace

const char* ToString(AsyncOperationStatus status) {
    switch (status) {
        case AsyncOperationStatus::None:
            return "None";
        case AsyncOperationStatus::Succeeded:
            return "Succeeded";
        case AsyncOperationStatus::Failed:
            return "Failed";
    }
    return "?";
}

AssetManager::AssetManager(std::filesystem::path root) : contentRoot(std::move(root)) {
    RegisterLoader<TextAsset>(
        {".txt", ".json", ".bytes"},
        [](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<TextAsset> {
            std::string text;
            if (!ReadWholeFile(file, text, error)) return nullptr;
            return std::make_shared<TextAsset>(std::move(text));
        });
}

AssetManager::~AssetManager() {
    // A manager that has already been replaced must not clear its successor.
    if (Current() == this) SetCurrent(nullptr);
}

AssetManager* AssetManager::Current() {
    return current.load(std::memory_order_acquire);
}
void AssetManager::SetCurrent(AssetManager* manager) {
    current.store(manager, std::memory_order_release);
}

std::shared_ptr<Asset> AssetManager::LoadFile(std::type_index type, const Entry& entry,
                                              const std::filesystem::path& file, std::string& error) {
    // Keyed by type first, so one file can be held both as text and as another asset type.
    auto& byFile = cache[type];
    std::string key = CacheKey(file);
    if (auto it = byFile.find(key); it != byFile.end()) return it->second;
    std::shared_ptr<Asset> asset = entry.load(file, error);
    // Failures are not cached, so the next request for the file tries the loader again.
    if (!asset) {
        if (error.empty()) error = file.string() + ": could not be loaded";
        return nullptr;
    }
    if (asset->Name().empty()) asset->SetName(file.stem().string());
    byFile.emplace(std::move(key), asset);
    return asset;
}

// Looks for a file first and asks the type's provider only when no candidate file exists. A path
// that nothing matches gives null without a log entry.
std::shared_ptr<Asset> AssetManager::LoadResource(std::type_index type, std::string_view resourcesPath) {
    auto found = entries.find(type);
    if (found == entries.end()) {
        Log::Error("Resources: no loader is registered for the type asked for '" +
                   std::string(resourcesPath) + "'");
        return nullptr;
    }
    if (resourcesPath.empty()) return nullptr;
    const Entry& entry = found->second;

    if (entry.load) {
        std::string why;
        auto base = JoinInside(ResourcesRoot(), resourcesPath, &why);
        if (!base) {
            // A refused path ends the lookup here; the provider is not asked either.
            Log::Error("Resources: refused path '" + std::string(resourcesPath) + "': " + why);
            return nullptr;
        }
        // Resources paths carry no extension; a path naming the file exactly works too.
        std::vector<std::filesystem::path> candidates;
        // Appending, rather than replacing an extension, keeps dots in the name: "level.1" with
        // ".json" becomes "level.1.json". Registration order decides which extension wins.
        for (const std::string& ext : entry.extensions) candidates.push_back(base->string() + ext);
        candidates.push_back(*base);
        for (const auto& file : candidates) {
            if (!IsRegularFile(file)) continue;
            std::string error;
            // The first existing file decides. If it fails to load, neither later candidates nor
            // the provider are tried.
            if (auto asset = LoadFile(type, entry, file, error)) return asset;
            Log::Error("Resources: " + error);
            return nullptr;
        }
    }
    if (entry.provide) {
        auto& byPath = cache[type];
        // The prefix keeps provided assets apart from the file paths LoadFile stores in the same
        // map.
        std::string key = "provided:" + std::string(resourcesPath);
        if (auto it = byPath.find(key); it != byPath.end()) return it->second;
        if (auto asset = entry.provide(resourcesPath)) {
            if (asset->Name().empty())
                asset->SetName(std::filesystem::path(std::string(resourcesPath)).filename().string());
            byPath.emplace(std::move(key), asset);
            return asset;
        }
    }
    return nullptr;
}

std::optional<std::filesystem::path> AssetManager::KeyFile(std::string_view key, std::string* why) const {
    std::string_view relative = key;
    // The prefix is optional: "Assets/Rooms/a.png" and "Rooms/a.png" name the same file.
    if (relative.substr(0, KeyPrefix.size()) == KeyPrefix) relative.remove_prefix(KeyPrefix.size());
    return JoinInside(contentRoot, relative, why);
}

// Checks nothing yet; a bad key or missing loader shows up as a Failed status once Pump runs.
std::shared_ptr<assets_detail::OperationState> AssetManager::Enqueue(std::type_index type,
                                                                     std::string_view key) {
    auto state = std::make_shared<assets_detail::OperationState>();
    state->key = std::string(key);
    pending.push_back(Pending{type, state});
    return state;
}

void AssetManager::Complete(Pending& item) {
    auto& state = *item.state;
    // Released before its turn: nothing is loaded and no handler is called.
    if (state.released) return;
    std::string error;
    std::shared_ptr<Asset> asset;
    auto found = entries.find(item.type);
    std::optional<std::filesystem::path> file;
    std::string why;
    // Each test runs only if those before it passed, and the later ones also fill in file and
    // asset. Unlike LoadResource, a key must include the extension, and providers are not used.
    if (found == entries.end() || !found->second.load) {
        error = "Addressables: no loader is registered for the type asked for key '" + state.key + "'";
    } else if (!(file = KeyFile(state.key, &why))) {
        error = "Addressables: invalid key '" + state.key + "': " + why;
    } else if (!IsRegularFile(*file)) {
        error = "Addressables: no asset for key '" + state.key + "' (looked for " + file->string() + ")";
    } else if (!(asset = LoadFile(item.type, found->second, *file, error))) {
        error = "Addressables: key '" + state.key + "': " + error;
    }

    // The outcome is stored before the handlers run, so they find a finished operation.
    state.done = true;
    if (asset) {
        state.status = AsyncOperationStatus::Succeeded;
        state.result = std::move(asset);
    } else {
        state.status = AsyncOperationStatus::Failed;
        state.error = error;
        Log::Error(error);
    }
    // Moved out first, so a handler that touches the operation's list cannot disturb this loop.
    auto handlers = std::move(state.completed);
    state.completed.clear();
    for (auto& handler : handlers) {
        try {
            handler();
        } catch (const std::exception& e) {
            Log::Error("Addressables: a completion handler for '" + state.key + "' threw: " + e.what());
        }
    }
}

void AssetManager::Pump() {
    if (pending.empty()) return;
    std::vector<Pending> now;
    // Requests queued by a completion handler land in the emptied list and wait for the next Pump.
    now.swap(pending);
    for (auto& item : now) Complete(item);
}

// "Assets/Resources/Rooms/sofa.png" has the marker at 6, leaving "Rooms/sofa.png" and finally
// "Rooms/sofa". Without the marker the result is empty, for which LoadResource returns null.
std::string Resources::ToResourcesPath(std::string_view assetPath) {
    constexpr std::string_view marker = "/Resources/";
    std::size_t at = assetPath.find(marker);
    if (at == std::string_view::npos) return {};
    std::string_view rest = assetPath.substr(at + marker.size());
    std::size_t dot = rest.rfind('.');
    return std::string(dot == std::string_view::npos ? rest : rest.substr(0, dot));
}

namespace assets_detail {

void ReportNoManager(std::string_view call, std::string_view path) {
    Log::Error(std::string(call) + "('" + std::string(path) + "'): no asset manager is installed");
}

// Reads from disk on every call, bypassing the cache. The source starts as the given path and
// becomes the full one once resolved; a failure is both logged and returned.
JsonReadResult ReadContentFile(std::string_view relativePath, std::string& text, std::string& source) {
    JsonReadResult result;
    AssetManager* manager = AssetManager::Current();
    source = std::string(relativePath);
    if (!manager) {
        result.error = source + ": no asset manager is installed to find the content folder";
    } else {
        std::string why;
        auto file = JoinInside(manager->ContentRoot(), relativePath, &why);
        if (!file) {
            result.error = source + ": refused: " + why;
        } else {
            source = file->string();
            if (ReadWholeFile(*file, text, result.error)) {
                result.ok = true;
                return result;
            }
        }
    }
    Log::Error(result.error);
    return result;
}

}  // namespace assets_detail

}  // namespace engine

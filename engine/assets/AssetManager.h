#pragma once
// Loads assets from the content folder and interns them: one file and type give one shared object for the
// manager's life. Other modules register a loader per asset type (render: sprites and textures, audio:
// clips); text assets (.txt, .json, .bytes) are built in.
//
// Layout of the content folder (the original project's "Assets/" folder):
//   content/Resources/...        resources paths: "Stars/star5" -> content/Resources/Stars/star5.<ext>
//   content/StreamingAssets/...  files read through web requests
//   content/...                  addressable keys: "Assets/Rooms/R1/bg.png" -> content/Rooms/R1/bg.png
//
// Main-thread API. The running Engine owns one manager and installs it as Current(); it calls Pump() once per
// frame to complete asynchronous loads.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AsyncOperation.h"
#include "engine/assets/JsonReader.h"

namespace engine {

class AssetManager {
  public:
    // Builds T from a file; returns null and sets `error` when the file is not a valid T.
    template <class T>
    using FileLoader =
        std::function<std::shared_ptr<T>(const std::filesystem::path& file, std::string& error)>;
    // Builds T for a resources path that is no file (e.g. prepared objects built in code); null when unknown.
    template <class T>
    using Provider = std::function<std::shared_ptr<T>(std::string_view resourcesPath)>;

    explicit AssetManager(std::filesystem::path contentRoot);
    ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    static AssetManager* Current();
    static void SetCurrent(AssetManager* manager);

    const std::filesystem::path& ContentRoot() const { return contentRoot; }
    std::filesystem::path ResourcesRoot() const { return contentRoot / "Resources"; }
    std::filesystem::path StreamingAssetsRoot() const { return contentRoot / "StreamingAssets"; }

    // Extensions with their dot, tried in the order given (".png"). Registering a type again replaces it.
    template <class T>
    void RegisterLoader(std::vector<std::string> extensions, FileLoader<T> load) {
        static_assert(std::is_base_of_v<Asset, T>, "assets derive from engine::Asset");
        Entry& entry = entries[std::type_index(typeid(T))];
        entry.extensions = std::move(extensions);
        entry.load = [load = std::move(load)](const std::filesystem::path& f, std::string& e) {
            return std::static_pointer_cast<Asset>(load(f, e));
        };
    }
    template <class T>
    void RegisterProvider(Provider<T> provide) {
        static_assert(std::is_base_of_v<Asset, T>, "assets derive from engine::Asset");
        entries[std::type_index(typeid(T))].provide = [provide = std::move(provide)](std::string_view p) {
            return std::static_pointer_cast<Asset>(provide(p));
        };
    }
    template <class T>
    bool HasLoader() const {
        return entries.count(std::type_index(typeid(T))) != 0;
    }

    // A resources path (no extension, relative to content/Resources): null when nothing is found or the
    // file does not load. Missing assets are left for the caller to report; broken files log an error.
    template <class T>
    std::shared_ptr<T> Load(std::string_view resourcesPath) {
        return std::static_pointer_cast<T>(LoadResource(std::type_index(typeid(T)), resourcesPath));
    }

    // Loads an addressable key on a later frame. A missing key fails with an error naming it.
    template <class T>
    AsyncOperationHandle<T> LoadAsync(std::string_view key) {
        return AsyncOperationHandle<T>(Enqueue(std::type_index(typeid(T)), key));
    }

    // Completes the loads started before this call; loads started by completion handlers wait for the next.
    void Pump();
    std::size_t PendingCount() const { return pending.size(); }

    // The file an addressable key names ("Assets/" is the content folder), if the key is well-formed (the
    // file may not exist); `why` says what is wrong otherwise.
    std::optional<std::filesystem::path> KeyFile(std::string_view key, std::string* why = nullptr) const;

  private:
    struct Entry {
        std::vector<std::string> extensions;
        std::function<std::shared_ptr<Asset>(const std::filesystem::path&, std::string&)> load;
        std::function<std::shared_ptr<Asset>(std::string_view)> provide;
    };
    struct Pending {
        std::type_index type;
        std::shared_ptr<assets_detail::OperationState> state;
    };

    std::shared_ptr<Asset> LoadResource(std::type_index type, std::string_view resourcesPath);
    std::shared_ptr<Asset> LoadFile(std::type_index type, const Entry& entry,
                                    const std::filesystem::path& file, std::string& error);
    std::shared_ptr<assets_detail::OperationState> Enqueue(std::type_index type, std::string_view key);
    void Complete(Pending& item);

    std::filesystem::path contentRoot;
    std::unordered_map<std::type_index, Entry> entries;
    // Interned assets by type and file (or "provided:" + resources path).
    std::unordered_map<std::type_index, std::unordered_map<std::string, std::shared_ptr<Asset>>> cache;
    std::vector<Pending> pending;
};

namespace assets_detail {
// Logs that `call` found no installed asset manager.
void ReportNoManager(std::string_view call, std::string_view path);
}  // namespace assets_detail

// Static access through the installed manager. Without one, calls log an error and give null / an invalid
// handle.
class Resources {
  public:
    template <class T>
    static std::shared_ptr<T> Load(std::string_view resourcesPath) {
        AssetManager* manager = AssetManager::Current();
        if (!manager) {
            assets_detail::ReportNoManager("Resources::Load", resourcesPath);
            return nullptr;
        }
        return manager->Load<T>(resourcesPath);
    }

    // The rule for configured asset paths: the part after the first "/Resources/" up to the last "."
    // ("Assets/Resources/Stars/star5.png" -> "Stars/star5"); "" for an empty path or one without
    // "/Resources/".
    static std::string ToResourcesPath(std::string_view assetPath);
};

class Addressables {
  public:
    template <class T>
    static AsyncOperationHandle<T> LoadAsync(std::string_view key) {
        AssetManager* manager = AssetManager::Current();
        if (!manager) {
            assets_detail::ReportNoManager("Addressables::LoadAsync", key);
            return AsyncOperationHandle<T>();
        }
        return manager->LoadAsync<T>(key);
    }
};

namespace assets_detail {
// Reads a content file for LoadJsonRecord; `source` gets the name used in messages.
JsonReadResult ReadContentFile(std::string_view relativePath, std::string& text, std::string& source);
}  // namespace assets_detail

// Reads the JSON file at `relativePath` inside the installed manager's content folder ("config/game.json")
// into `record`. A path leaving the folder is refused with an error; see ReadJsonRecord for the rest.
template <class T>
JsonReadResult LoadJsonRecord(std::string_view relativePath, T& record) {
    std::string text, source;
    JsonReadResult read = assets_detail::ReadContentFile(relativePath, text, source);
    if (!read) return read;
    return ReadJsonRecord(text, source, record);
}

}  // namespace engine

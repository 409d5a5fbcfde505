#pragma once
// Scenes by name and the lifecycle of everything in them. The Engine owns one SceneManager, installs it as
// current and drives its stages each frame (RunStarts, RunUpdates, RunLateUpdates, ProcessDestroys,
// ProcessPendingLoad). Loading is deferred: LoadScene marks the request, and at the end of the frame the old
// scene is destroyed (OnDestroy of all its objects), the new one is built by its registered builder, and
// then every active object of it gets Awake/OnEnable in scene order. Starts come in the next frame's start
// stage, before any Update. Objects moved to the persistent scene (DontDestroyOnLoad) stay.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
  public:
    SceneManager();
    // Destroys every object (OnDisable/OnDestroy run).
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager* Current();
    static void SetCurrent(SceneManager* manager);

    // --- scenes by name
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Through the current manager. Unknown names log an error and change nothing.
    static void LoadScene(std::string_view name);
    void RequestLoad(std::string_view name);
    bool HasPendingLoad() const { return !pendingLoad.empty(); }
    // Performs a requested load now (the Engine calls it at the end of the frame; boot and tests may too).
    void ProcessPendingLoad();
    // RequestLoad + ProcessPendingLoad.
    void LoadSceneNow(std::string_view name);

    Scene& ActiveScene() { return *active; }
    const Scene& ActiveScene() const { return *active; }
    Scene& PersistentScene() { return *persistent; }
    // Through the current manager; null without one.
    static Scene* GetActiveScene();

    // Searches the active scene, then the persistent one, in scene order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        if (T* t = active->FindObjectOfType<T>(includeInactive)) return t;
        return persistent->FindObjectOfType<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        auto out = active->FindObjectsOfType<T>(includeInactive);
        auto more = persistent->FindObjectsOfType<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
        return out;
    }

    // --- frame stages
    // Start for every component that is active and enabled and not started yet (components added while
    // this runs are started too).
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    // Delayed destroys that are due at `scaledTime`, then every deferred destroy of the frame.
    void ProcessDestroys(double scaledTime);

    // --- destruction (Object::Destroy etc. forward here)
    void Destroy(Object* object, float delaySeconds);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject* object);

    // While a scope is alive, Awake/OnEnable of new objects and components wait; when the outermost scope
    // ends, every waiting object that is active in the hierarchy wakes in creation order (its subtree in
    // scene order). Scene builders and prefab factories run inside one.
    class ConstructionScope {
      public:
        explicit ConstructionScope(SceneManager& manager);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

      private:
        SceneManager& manager;
    };

    // Live components taking part in the frame (for tests and benchmarks).
    std::size_t TickingComponentCount() const { return tickingCount; }

  private:
    friend class GameObject;
    friend class Transform;
    friend class Component;
    friend class Scene;

    // Lifecycle plumbing used by GameObject/Component/Transform.
    void OnComponentAttached(Component* component);
    void OnEnabledChanged(Component* component);
    void OnActiveChanged(GameObject* object, bool wasActiveInHierarchy);
    void OnObjectCreated(GameObject* object);
    void QueueWake(GameObject* object);
    static bool SubtreeNeedsWake(const GameObject* object);
    void Wake(GameObject* root);
    void WakeComponent(Component* component);
    void QueueStart(Component* component);
    void RefreshHierarchy(GameObject* object, bool parentActive, bool wake);
    void MoveToScene(GameObject* root, Scene& target);
    void TearDown(Scene& scene);
    void DestroyObjectNow(GameObject* object, bool silent = false);
    void DestroyComponentNow(Component* component);
    void Unregister(Component* component);
    void Compact();

    std::map<std::string, SceneBuilder, std::less<>> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::string pendingLoad;

    std::vector<Component*> ticking;  // creation order; null where destroyed until Compact
    // Raw like `ticking`: a destroyed component's entry is cleared as it goes (Unregister).
    std::vector<Component*> pendingStart;
    std::size_t pendingStartLimit = 1024;  // size at which the gone entries are dropped
    int startWalks = 0;                    // RunStarts under way
    std::size_t tickingCount = 0;
    bool tickingHoles = false;
    int tickingWalks = 0;  // RunUpdates/RunLateUpdates under way

    struct DelayedDestroy {
        Ref<Object> object;
        double due;
    };
    std::vector<DelayedDestroy> delayed;
    std::vector<Ref<Object>> deferred;

    int constructionDepth = 0;
    std::vector<Ref<GameObject>> waitingToWake;
    struct WakeLists {
        std::vector<Ref<GameObject>> objects;
        std::vector<Component*> components;
    };
    std::uint64_t destroyCount = 0;  // objects and components destroyed so far (Wake checks it moved)
    std::vector<std::unique_ptr<WakeLists>> wakeLists;  // one per nested Wake, reused
    std::size_t wakeDepth = 0;
};

// Shorthands through the current SceneManager (null without one).
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    SceneManager* m = SceneManager::Current();
    return m ? m->FindObjectOfType<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    SceneManager* m = SceneManager::Current();
    return m ? m->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace engine

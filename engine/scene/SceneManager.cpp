#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

SceneManager* current = nullptr;

// `root` and its descendants in scene order.
void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (Transform* child : root->GetTransform()->Children()) CollectSubtree(child->GetGameObject(), out);
}

// Counts the walks over the update list under way, which a compaction must not shift.
struct WalkGuard {
    explicit WalkGuard(int& count) : walks(count) { ++walks; }
    ~WalkGuard() { --walks; }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;
    int& walks;
};

std::vector<Ref<Component>> ComponentRefs(const GameObject* object) {
    std::vector<Ref<Component>> refs;
    refs.reserve(object->ComponentCount());
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) refs.emplace_back(object->ComponentAt(i));
    return refs;
}

}  // namespace

SceneManager::SceneManager()
    : active(std::make_unique<Scene>(*this, "", false)),
      persistent(std::make_unique<Scene>(*this, "DontDestroyOnLoad", true)) {}

SceneManager::~SceneManager() {
    TearDown(*active);
    TearDown(*persistent);
    if (current == this) current = nullptr;
}

SceneManager* SceneManager::Current() {
    return current;
}
void SceneManager::SetCurrent(SceneManager* manager) {
    current = manager;
}

Scene* SceneManager::GetActiveScene() {
    return current ? &current->ActiveScene() : nullptr;
}

// ---------------------------------------------------------------- scenes by name

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) const {
    return builders.find(name) != builders.end();
}

void SceneManager::LoadScene(std::string_view name) {
    if (!current) {
        Log::Error("LoadScene(\"" + std::string(name) + "\") without a scene manager");
        return;
    }
    current->RequestLoad(name);
}

void SceneManager::RequestLoad(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("Scene \"" + std::string(name) + "\" is not registered; nothing loaded");
        return;
    }
    pendingLoad = std::string(name);
}

void SceneManager::LoadSceneNow(std::string_view name) {
    RequestLoad(name);
    ProcessPendingLoad();
}

void SceneManager::ProcessPendingLoad() {
    if (pendingLoad.empty()) return;
    const std::string name = std::move(pendingLoad);
    pendingLoad.clear();

    TearDown(*active);
    active = std::make_unique<Scene>(*this, name, false);
    {
        ConstructionScope scope(*this);
        builders.at(name)(*active);
        // The scene's roots wake in scene order; anything else that waited (objects the builder made
        // persistent, say) right after.
        std::vector<Ref<GameObject>> waiting = std::move(waitingToWake);
        waitingToWake.clear();
        for (GameObject* root : active->RootObjects()) waitingToWake.emplace_back(root);
        waitingToWake.insert(waitingToWake.end(), waiting.begin(), waiting.end());
    }
}

void SceneManager::TearDown(Scene& scene) {
    // OnDestroy may make new objects in the dying scene; give them a few rounds, then free the rest quietly.
    for (int round = 0; round < 8 && !scene.roots.empty(); ++round) {
        std::vector<Ref<GameObject>> roots(scene.roots.begin(), scene.roots.end());
        for (auto& root : roots)
            if (GameObject* go = root.Get()) DestroyObjectNow(go);
    }
    if (!scene.roots.empty())
        Log::Error("Scene \"" + scene.Name() +
                   "\" kept making objects while it was unloaded; freed them unnotified");
    while (!scene.roots.empty()) DestroyObjectNow(scene.roots.front(), true);
    Compact();
}

// ---------------------------------------------------------------- lifecycle

SceneManager::ConstructionScope::ConstructionScope(SceneManager& owner) : manager(owner) {
    ++manager.constructionDepth;
}

SceneManager::ConstructionScope::~ConstructionScope() {
    if (--manager.constructionDepth > 0) return;
    // Waking can create more objects (an Awake that instantiates); those wake at once since depth is 0, but
    // anything queued by a nested scope is handled by this loop.
    std::vector<Ref<GameObject>> batch;
    while (!manager.waitingToWake.empty()) {
        batch.clear();
        batch.swap(manager.waitingToWake);
        for (auto& ref : batch)
            if (GameObject* go = ref.Get()) manager.Wake(go);
    }
    // The queue keeps its room for the next prepared object.
    batch.clear();
    manager.waitingToWake.swap(batch);
}

void SceneManager::QueueWake(GameObject* object) {
    // An object and then each of its components ask in a row; one entry does for all of them.
    if (waitingToWake.empty() || waitingToWake.back().Get() != object) waitingToWake.emplace_back(object);
}

void SceneManager::OnObjectCreated(GameObject* object) {
    if (constructionDepth > 0) QueueWake(object);
}

void SceneManager::OnComponentAttached(Component* component) {
    if (component->ticks) {
        // Destroys outside the frame loop (a level cleared and built again at once) leave holes that no
        // end of frame compacts; close them here once they are half the list.
        if (tickingHoles && tickingWalks == 0 && ticking.size() >= 64 && ticking.size() > 2 * tickingCount)
            Compact();
        component->slot = ticking.size();
        ticking.push_back(component);
        ++tickingCount;
    }
    GameObject* go = component->gameObject;
    if (!go->ActiveInHierarchy()) return;
    if (constructionDepth > 0)
        QueueWake(go);
    else
        WakeComponent(component);
}

void SceneManager::WakeComponent(Component* c) {
    GameObject* go = c->gameObject;
    if (c->destroying || go->dying || !go->ActiveInHierarchy()) return;
    if (!c->awoken) {
        c->awoken = true;
        Ref<Component> alive(c);
        c->Awake();
        if (!alive) return;
    }
    if (c->enabled && !c->live && !c->destroying && go->ActiveInHierarchy()) {
        c->live = true;
        if (!c->started && c->ticks) QueueStart(c);
        c->OnEnable();
    }
}

bool SceneManager::SubtreeNeedsWake(const GameObject* go) {
    if (go->dying || !go->ActiveInHierarchy()) return false;  // nor anything below an inactive object
    for (const auto& c : go->components)
        if (!c->destroying && (!c->awoken || (c->enabled && !c->live))) return true;
    for (const Transform* child : go->GetTransform()->Children())
        if (SubtreeNeedsWake(child->GetGameObject())) return true;
    return false;
}

void SceneManager::Wake(GameObject* root) {
    // A queued child is mostly woken already with its parent's subtree: see that without copying anything.
    if (!SubtreeNeedsWake(root)) return;
    // Hooks can wake more (an Awake that instantiates): each nesting level has its own lists, kept.
    if (wakeDepth == wakeLists.size()) wakeLists.push_back(std::make_unique<WakeLists>());
    WakeLists& lists = *wakeLists[wakeDepth];
    struct Level {
        std::size_t& depth;
        WakeLists& lists;
        ~Level() {
            lists.objects.clear();
            lists.components.clear();
            --depth;
        }
    } level{++wakeDepth, lists};
    auto& refs = lists.objects;
    auto collect = [&](auto& self, GameObject* go) -> void {
        refs.emplace_back(go);
        for (Transform* child : go->GetTransform()->Children()) self(self, child->GetGameObject());
    };
    collect(collect, root);
    // Hooks may add or destroy components; each object's list as it was is woken, the gone ones skipped.
    // Held raw: until a hook destroys something (the count moves) every one of them is there for sure,
    // after that only those still on the object are.
    auto& components = lists.components;
    for (auto& ref : refs) {
        GameObject* go = ref.Get();
        if (!go || !go->ActiveInHierarchy()) continue;
        components.clear();
        for (const auto& c : go->components) components.push_back(c.get());
        const std::uint64_t destroysBefore = destroyCount;
        for (Component* c : components) {
            if (destroyCount != destroysBefore) {
                if (!ref) break;
                const auto& now = go->components;
                if (std::none_of(now.begin(), now.end(), [c](const auto& p) { return p.get() == c; }))
                    continue;
            }
            WakeComponent(c);
        }
    }
}

void SceneManager::OnEnabledChanged(Component* c) {
    GameObject* go = c->gameObject;
    if (!c->awoken || go->dying || !go->ActiveInHierarchy()) return;
    if (c->enabled && !c->live) {
        WakeComponent(c);
    } else if (!c->enabled && c->live) {
        c->live = false;
        c->OnDisable();
    }
}

void SceneManager::RefreshHierarchy(GameObject* object, bool parentActive, bool wake) {
    // First every flag of the subtree, then the hooks, so a hook sees the final state of the whole tree.
    std::vector<GameObject*> changed;
    auto mark = [&](auto& self, GameObject* go, bool above) -> void {
        const bool now = above && go->activeSelf;
        if (now == go->activeInHierarchy) return;  // nothing below changes either
        go->activeInHierarchy = now;
        if (!now) ++go->deactivationCount;
        changed.push_back(go);
        for (Transform* child : go->GetTransform()->Children()) self(self, child->GetGameObject(), now);
    };
    mark(mark, object, parentActive);

    std::vector<Ref<GameObject>> refs(changed.begin(), changed.end());
    for (auto& ref : refs) {
        GameObject* go = ref.Get();
        if (!go || go->dying) continue;
        if (go->activeInHierarchy) {
            if (!wake) continue;
            if (constructionDepth > 0) {
                waitingToWake.emplace_back(go);
                continue;
            }
            for (auto& c : ComponentRefs(go))
                if (Component* component = c.Get()) WakeComponent(component);
        } else {
            for (auto& c : ComponentRefs(go)) {
                Component* component = c.Get();
                if (component && component->live && !go->activeInHierarchy) {
                    component->live = false;
                    component->OnDisable();
                }
            }
        }
    }
}

// ---------------------------------------------------------------- frame stages

void SceneManager::QueueStart(Component* c) {
    // Turned off and on again before its Start: it is waiting already. A second entry would be a raw
    // pointer that Unregister never clears.
    if (c->startSlot < pendingStart.size() && pendingStart[c->startSlot] == c) return;
    // Built and destroyed again before any frame (a level made and cleared in one go): drop the gone ones
    // now and then, so the list does not pile up.
    if (pendingStart.size() >= pendingStartLimit && startWalks == 0) {
        std::erase_if(pendingStart, [](const Component* entry) { return entry == nullptr; });
        for (std::size_t i = 0; i < pendingStart.size(); ++i) pendingStart[i]->startSlot = i;
        pendingStartLimit = std::max<std::size_t>(1024, pendingStart.size() * 2);
    }
    c->startSlot = pendingStart.size();
    pendingStart.push_back(c);
}

void SceneManager::RunStarts() {
    WalkGuard walking(startWalks);
    for (std::size_t i = 0; i < pendingStart.size(); ++i) {
        Component* c = pendingStart[i];
        if (!c) continue;
        c->startSlot = static_cast<std::size_t>(-1);  // passed: turned on again later, it queues anew
        if (c->started || !c->live) continue;
        c->started = true;
        c->Start();
    }
    pendingStart.clear();
}

void SceneManager::RunUpdates() {
    WalkGuard walking(tickingWalks);
    for (std::size_t i = 0; i < ticking.size(); ++i) {
        Component* c = ticking[i];
        if (c && c->live && c->started) c->Update();
    }
}

void SceneManager::RunLateUpdates() {
    WalkGuard walking(tickingWalks);
    for (std::size_t i = 0; i < ticking.size(); ++i) {
        Component* c = ticking[i];
        if (c && c->live && c->started) c->LateUpdate();
    }
}

void SceneManager::ProcessDestroys(double scaledTime) {
    for (std::size_t i = 0; i < delayed.size();) {
        if (!delayed[i].object) {
            delayed.erase(delayed.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (delayed[i].due <= scaledTime) {
            Destroy(delayed[i].object.Get(), 0.0f);
            delayed.erase(delayed.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // OnDestroy may ask for more destroys; they happen in this frame too, within reason.
    for (int round = 0; round < 16 && !deferred.empty(); ++round) {
        std::vector<Ref<Object>> batch = std::move(deferred);
        deferred.clear();
        for (auto& ref : batch)
            if (Object* object = ref.Get()) DestroyImmediate(object);
    }
    Compact();
}

// ---------------------------------------------------------------- destruction

void SceneManager::Destroy(Object* object, float delaySeconds) {
    if (!object || !object->IsAlive()) return;
    if (dynamic_cast<Transform*>(object)) {
        Log::Error("A Transform cannot be destroyed alone; destroy its GameObject");
        return;
    }
    if (delaySeconds > 0.0f) {
        delayed.push_back({Ref<Object>(object), Time::ScaledTime() + delaySeconds});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroying) return;
        go->destroying = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->destroying) return;
        c->destroying = true;
    }
    deferred.emplace_back(object);
}

void SceneManager::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("A Transform cannot be destroyed alone; destroy its GameObject");
            return;
        }
        DestroyComponentNow(c);
    }
    // No Compact here: an Update loop may be walking the list.
}

void SceneManager::DestroyObjectNow(GameObject* root, bool silent) {
    if (root->dying) return;
    ++destroyCount;
    std::vector<GameObject*> objects;
    std::vector<Transform*> cut;
    auto collect = [&](auto& self, GameObject* go) -> void {
        go->dying = true;
        go->destroying = true;
        objects.push_back(go);
        for (Transform* child : go->GetTransform()->Children()) {
            if (child->GetGameObject()->dying)
                cut.push_back(child);
            else
                self(self, child->GetGameObject());
        }
    };
    collect(collect, root);
    // A subtree already dying (its own destroy is further up the stack) is cut loose; that call frees it.
    for (Transform* child : cut) child->DetachFromParent();

    if (!silent) {
        for (GameObject* go : objects)
            for (std::size_t i = 0; i < go->components.size(); ++i) {
                Component* c = go->components[i].get();
                c->destroying = true;
                if (c->live) {
                    c->live = false;
                    c->OnDisable();
                }
            }
        for (GameObject* go : objects)
            for (std::size_t i = 0; i < go->components.size(); ++i) {
                Component* c = go->components[i].get();
                if (c->destroyed) continue;
                c->destroyed = true;
                if (c->awoken && c->ticks) c->OnDestroy();
            }
    }

    root->GetTransform()->DetachFromParent();
    for (GameObject* go : objects) {
        for (auto& c : go->components) {
            c->destroyed = true;
            c->live = false;
            Unregister(c.get());
        }
        std::unique_ptr<GameObject> owned = go->GetScene()->Release(go);
        // `owned` dies here: every Ref to the object and its components reads null from now on.
    }
}

void SceneManager::DestroyComponentNow(Component* c) {
    if (c->destroyed) return;
    ++destroyCount;
    c->destroying = true;
    Ref<Component> alive(c);
    if (c->live) {
        c->live = false;
        c->OnDisable();
        if (!alive || c->destroyed) return;
    }
    c->destroyed = true;
    if (c->awoken) c->OnDestroy();
    if (!alive) return;
    Unregister(c);
    GameObject* go = c->gameObject;
    if (go->dying) return;  // the object's own destroy frees it
    auto& list = go->components;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void SceneManager::Unregister(Component* c) {
    if (c->slot < ticking.size() && ticking[c->slot] == c) {
        ticking[c->slot] = nullptr;
        tickingHoles = true;
        --tickingCount;
    }
    c->slot = static_cast<std::size_t>(-1);
    // The waiting list holds raw pointers: its entry must not outlive the component.
    if (c->startSlot < pendingStart.size() && pendingStart[c->startSlot] == c)
        pendingStart[c->startSlot] = nullptr;
    c->startSlot = static_cast<std::size_t>(-1);
}

void SceneManager::Compact() {
    if (!tickingHoles) return;
    std::size_t out = 0;
    for (Component* c : ticking)
        if (c) {
            c->slot = out;
            ticking[out++] = c;
        }
    ticking.resize(out);
    tickingHoles = false;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive() || object->dying) return;
    GameObject* root = object->GetTransform()->Root()->GetGameObject();
    if (root->GetScene() == persistent.get()) return;
    root->GetScene()->RemoveRoot(root);
    MoveToScene(root, *persistent);
    persistent->roots.push_back(root);
}

void SceneManager::MoveToScene(GameObject* root, Scene& target) {
    std::vector<GameObject*> objects;
    CollectSubtree(root, objects);
    for (GameObject* go : objects) {
        if (go->GetScene() == &target) continue;
        target.Adopt(go->GetScene()->Release(go));
    }
}

}  // namespace engine

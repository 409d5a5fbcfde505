/*
 * Keeps one process-wide pointer to a registry of factories and turns a name or a factory into a
 * built object tree. The named calls look the factory up and then go through the overload that
 * takes a factory, which runs it inside a ConstructionScope so that waking waits until the tree is
 * complete. SetCurrent has to come before registration and lookup, which otherwise log an error,
 * or in Has just answer false.
 */
#include "engine/scene/Prefabs.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
// Not owned: the registry has to outlive its time here, or be replaced through SetCurrent first.
PrefabRegistry* current = nullptr;
}

void PrefabRegistry::Register(std::string name, PrefabFactory factory) {
    if (factories.count(name)) Log::Warning("Prefab \"" + name + "\" registered again; the new factory wins");
    factories[std::move(name)] = std::move(factory);
}

bool PrefabRegistry::Has(std::string_view name) const {
    return factories.find(name) != factories.end();
}

// The pointer leads into a map node, so adding other names leaves it valid. Registering the same
// name again assigns into that node, and a pointer held from before then runs the new factory.
const PrefabFactory* PrefabRegistry::Find(std::string_view name) const {
    auto it = factories.find(name);
    return it == factories.end() ? nullptr : &it->second;
}

PrefabRegistry* Prefabs::Current() {
    return current;
}
void Prefabs::SetCurrent(PrefabRegistry* registry) {
    current = registry;
}

void Prefabs::Register(std::string name, PrefabFactory factory) {
    if (!current) {
        Log::Error("Prefabs::Register(\"" + name + "\") without a prefab registry");
        return;
    }
    current->Register(std::move(name), std::move(factory));
}

bool Prefabs::Has(std::string_view name) {
    return current && current->Has(name);
}

const PrefabFactory* Prefabs::Find(std::string_view name) {
    const PrefabFactory* factory = current ? current->Find(name) : nullptr;
    if (!factory) Log::Error("Prefab \"" + std::string(name) + "\" is not registered");
    return factory;
}

GameObject* Prefabs::Instantiate(std::string_view name, Transform* parent) {
    const PrefabFactory* factory = Find(name);
    if (!factory) return nullptr;
    GameObject* object = Instantiate(*factory, parent);
    if (!object) ReportBuiltNothing(name);
    return object;
}

GameObject* Prefabs::Instantiate(const PrefabFactory& factory, Transform* parent) {
    // A parent decides the manager, so the tree is queued with the one that owns the parent's
    // scene even when another is current.
    SceneManager* manager =
        parent ? &parent->GetGameObject()->GetScene()->Manager() : SceneManager::Current();
    if (!manager || !factory) {
        Log::Error("Prefabs::Instantiate without a scene manager or factory");
        return nullptr;
    }
    // Held as a Ref because hooks run when the scope below closes: an Awake that destroys the root
    // makes this read null instead of dangling.
    Ref<GameObject> root;
    {
        // Inside another open scope the depth only drops from 2 to 1 here, so the tree stays
        // queued and is returned before its Awake.
        SceneManager::ConstructionScope scope(*manager);
        root = factory(parent);
        // A factory that ignored the parent still ends up under it, keeping its local pose.
        if (root && root->GetTransform()->GetParent() != parent)
            root->GetTransform()->SetParent(parent, false);
    }
    return root.Get();
}

GameObject* Prefabs::Instantiate(std::string_view name, const glm::vec3& position, const glm::quat& rotation,
                                 Transform* parent) {
    const PrefabFactory* factory = Find(name);
    if (!factory) return nullptr;
    // The pose is set before the tree wakes, so Awake already sees it.
    GameObject* object = Instantiate(
        [&](Transform* p) -> GameObject* {
            GameObject* built = (*factory)(p);
            if (!built) return nullptr;
            // Parent first, then pose: reparenting keeps the local pose. Under an unrotated,
            // unscaled parent at x = 10, a root placed at x = 3 beforehand would end up at 13.
            if (built->GetTransform()->GetParent() != p) built->GetTransform()->SetParent(p, false);
            built->GetTransform()->SetPositionAndRotation(position, rotation);
            return built;
        },
        parent);
    if (!object) ReportBuiltNothing(name);
    return object;
}

void Prefabs::ReportBuiltNothing(std::string_view name) {
    Log::Error("Prefab \"" + std::string(name) + "\" built nothing");
}

void Prefabs::ReportMissingComponent(std::string_view name) {
    Log::Error("Prefab \"" + std::string(name) + "\" has no component of the asked type on its root");
}

}  // namespace engine

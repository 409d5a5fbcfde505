/*
 * Builds a scene object around its Transform, routes creation to the right scene, and reports
 * active and component changes to the SceneManager. The object owns its components, while the
 * scene it points to owns it. State is changed here first and the manager called after, so it sees
 * the new values.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

GameObject::GameObject(Key, Scene* owner, std::string objectName)
    : scene(owner), name(std::move(objectName)) {
    components.reserve(4);  // the Transform and the few most objects have, in one go
    auto t = std::make_unique<Transform>();
    transform = t.get();
    // Linked by hand, because the Transform does not go through AttachComponent and the manager is
    // not told of it.
    transform->gameObject = this;
    transform->ticks = false;
    transform->awoken = true;
    // The Transform must stay at index 0: GetComponent starts at 1 for other types.
    components.push_back(std::move(t));
}

GameObject::~GameObject() {
    MarkDestroyed();  // components read dead as their own destructors run
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    if (parent) {
        if (!parent->GetGameObject()) return nullptr;
        return parent->GetGameObject()->GetScene()->CreateGameObject(std::move(name), parent);
    }
    SceneManager* manager = SceneManager::Current();
    if (!manager) {
        Log::Error("GameObject::Create(\"" + name + "\") without a scene manager");
        return nullptr;
    }
    return manager->ActiveScene().CreateGameObject(std::move(name), nullptr);
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value || dying) return;
    activeSelf = value;
    const Transform* parent = transform->GetParent();
    // A root has no parent to switch it off, so it counts as having an active one.
    const bool parentActive = parent ? parent->GetGameObject()->activeInHierarchy : true;
    scene->Manager().RefreshHierarchy(this, parentActive, true);
}

Component* GameObject::ComponentAt(std::size_t index) const {
    return index < components.size() ? components[index].get() : nullptr;
}

std::size_t GameObject::ChildCount() const {
    return transform->ChildCount();
}

GameObject* GameObject::ChildAt(std::size_t index) const {
    const auto& children = transform->Children();
    return index < children.size() ? children[index]->GetGameObject() : nullptr;
}

GameObject* GameObject::Parent() const {
    Transform* parent = transform->GetParent();
    return parent ? parent->GetGameObject() : nullptr;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    // The refused component is freed with the argument, so AddComponent finds its life over and
    // returns null.
    if (dying || destroying) {
        Log::Error("AddComponent on \"" + name + "\", which is being destroyed");
        return nullptr;
    }
    Component* raw = component.get();
    raw->gameObject = this;
    components.push_back(std::move(component));
    // Awake may destroy the component in here, so AddComponent checks its life block, not the
    // returned pointer.
    scene->Manager().OnComponentAttached(raw);
    return raw;
}

}  // namespace engine

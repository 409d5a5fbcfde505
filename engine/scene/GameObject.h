#pragma once
// A named object in a scene: a Transform plus components. Objects live in a Scene, which owns them; hold
// Ref<GameObject> across frames, never raw pointers.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Scene;
class Transform;

class GameObject final : public Object {
  public:
    // Only a Scene makes GameObjects (Scene::CreateGameObject or GameObject::Create).
    class Key {
        friend class Scene;
        Key() = default;
    };
    GameObject(Key, Scene* scene, std::string name);
    ~GameObject() override;

    // A new object under `parent` (in the parent's scene), or a root of the current SceneManager's active
    // scene. Returns null with an error log when there is neither.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    Transform* GetTransform() const { return transform; }
    Scene* GetScene() const { return scene; }

    void SetActive(bool value);
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Goes up by one every time the object turns from active in the hierarchy to inactive.
    std::uint64_t DeactivationCount() const { return deactivationCount; }
    bool IsDestroying() const { return destroying; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth first in sibling order. Inactive objects are skipped
    // unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    std::size_t ComponentCount() const { return components.size(); }
    Component* ComponentAt(std::size_t index) const;
    // Children in sibling order (shorthand for the Transform's).
    std::size_t ChildCount() const;
    GameObject* ChildAt(std::size_t index) const;
    GameObject* Parent() const;

  private:
    friend class Scene;
    friend class SceneManager;
    friend class Transform;

    Component* AttachComponent(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene* scene;
    std::string name;
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<Component>, pool::Allocator<std::unique_ptr<Component>>> components;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroying = false;  // Destroy requested or under way
    bool dying = false;       // destruction under way (callbacks running)
    std::uint64_t deactivationCount = 0;
    std::size_t poolIndex = 0;  // index in the owning scene's pool
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    static_assert(!std::is_same_v<T, Transform>, "every GameObject already has its Transform");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    auto life = raw->Life();
    AttachComponent(std::move(component));
    return life->alive ? raw : nullptr;  // Awake may have destroyed it
}

template <class T>
T* GameObject::GetComponent() const {
    // The Transform (always first) is final and derives only from Component and Object: for any other type
    // it would only cost a failing dynamic_cast.
    constexpr bool transformMatches = std::is_same_v<std::remove_cv_t<T>, Transform> ||
                                      std::is_same_v<std::remove_cv_t<T>, Component> ||
                                      std::is_same_v<std::remove_cv_t<T>, Object>;
    for (std::size_t i = transformMatches ? 0 : 1; i < components.size(); ++i) {
        const auto& c = components[i];
        if (!c || c->destroyed) continue;
        // An exact type match skips the hierarchy walk of dynamic_cast (slow for classes with more bases).
        if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<Component, T>) {
            if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
        }
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) out.push_back(t);
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy) return;
    for (const auto& c : components) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (std::size_t i = 0, n = ChildCount(); i < n; ++i) {
        ChildAt(i)->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->Parent())
        if (includeInactive || go->activeInHierarchy)
            if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject ? gameObject->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject ? gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject ? gameObject->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject ? gameObject->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace engine

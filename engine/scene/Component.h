#pragma once
// Behaviour attached to a GameObject. The scene calls the hooks (override the ones you need):
//   Awake      once, when the object is first active in the hierarchy (a loaded scene: every active object's
//              Awake, in scene order, before any Start; a run-time AddComponent on an active object: at once)
//   OnEnable   after Awake, and at every change to active-and-enabled
//   Start      once, before the first Update (the frame's start stage; next frame for components added late)
//   Update / LateUpdate   every frame while active and enabled, also at time scale 0
//   OnDisable  at every change away from active-and-enabled (and before OnDestroy)
//   OnDestroy  once, when destroyed, if Awake ran
//   OnBeforeParentChange / OnParentChanged   around every change of the object's own parent
// Don't reach for GetGameObject() in a constructor: it is set right after construction, before Awake.

#include <cstddef>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;
class SceneManager;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject* GetGameObject() const { return gameObject; }
    Transform* GetTransform() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and awake (OnEnable has run and OnDisable has not).
    bool IsActiveAndEnabled() const { return live; }
    // Destroy() was called and the end of the frame has not come yet, or destruction is under way.
    bool IsDestroying() const { return destroying; }

    // Shorthands for the same calls on the GameObject.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // On the moved object's own components, before its parent changes and after (with whether the world
    // placement was kept), so a component that measures itself against its parent can keep in step.
    virtual void OnBeforeParentChange() {}
    virtual void OnParentChanged(bool /*worldPositionStays*/) {}

  private:
    friend class GameObject;
    friend class SceneManager;
    friend class Transform;

    GameObject* gameObject = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool live = false;        // OnEnable ran, OnDisable not yet
    bool destroying = false;  // Destroy requested or under way
    bool destroyed = false;   // OnDestroy ran
    bool ticks = true;        // takes part in Start/Update/LateUpdate (not the Transform)
    std::size_t slot = static_cast<std::size_t>(-1);       // index in the manager's update list
    std::size_t startSlot = static_cast<std::size_t>(-1);  // index in its waiting-to-start list
};

}  // namespace engine

// The component templates need GameObject complete.
#include "engine/scene/GameObject.h"

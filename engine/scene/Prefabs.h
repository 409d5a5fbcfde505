#pragma once
// Prepared objects: named factories that build an object tree. Instantiate runs the factory with wake-up
// held back, then wakes the whole tree at once (Awake and OnEnable in scene order) if it is active, so the
// caller gets an object whose Awake has run.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// Builds the tree's root under `parent` (null: the active scene's root) and returns it.
using PrefabFactory = std::function<GameObject*(Transform* parent)>;

class PrefabRegistry {
  public:
    // A second registration under a name replaces the first (with a warning).
    void Register(std::string name, PrefabFactory factory);
    bool Has(std::string_view name) const;
    const PrefabFactory* Find(std::string_view name) const;

  private:
    std::map<std::string, PrefabFactory, std::less<>> factories;
};

class Prefabs {
  public:
    static PrefabRegistry* Current();
    static void SetCurrent(PrefabRegistry* registry);

    static void Register(std::string name, PrefabFactory factory);
    static bool Has(std::string_view name);
    // The factory under `name`, for callers that make many of one kind; null with an error log.
    static const PrefabFactory* Find(std::string_view name);

    // Null with an error log for an unknown name or a factory that builds nothing.
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
    static GameObject* Instantiate(const PrefabFactory& factory, Transform* parent = nullptr);
    // At a world pose.
    static GameObject* Instantiate(std::string_view name, const glm::vec3& position,
                                   const glm::quat& rotation, Transform* parent = nullptr);

    // The root's component of type T (null, with an error log, when it has none).
    template <class T>
    static T* Instantiate(std::string_view name, Transform* parent = nullptr) {
        return Typed<T>(Instantiate(name, parent), name);
    }
    template <class T>
    static T* Instantiate(std::string_view name, const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent = nullptr) {
        return Typed<T>(Instantiate(name, position, rotation, parent), name);
    }

    // From a factory found before; `name` is for the error log.
    template <class T>
    static T* Instantiate(const PrefabFactory& factory, Transform* parent, std::string_view name) {
        GameObject* object = Instantiate(factory, parent);
        if (!object) ReportBuiltNothing(name);
        return Typed<T>(object, name);
    }

  private:
    template <class T>
    static T* Typed(GameObject* object, std::string_view name) {
        if (!object) return nullptr;
        T* component = object->GetComponent<T>();
        if (!component) ReportMissingComponent(name);
        return component;
    }
    static void ReportMissingComponent(std::string_view name);
    static void ReportBuiltNothing(std::string_view name);
};

}  // namespace engine

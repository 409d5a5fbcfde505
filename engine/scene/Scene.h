#pragma once
// A scene: the objects it owns and its ordered root objects. "Scene order" is the roots in order, each
// followed depth first by its children in sibling order.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class SceneManager;
class Transform;

class Scene {
  public:
    Scene(SceneManager& manager, std::string name, bool persistent);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    bool IsPersistent() const { return persistent; }
    SceneManager& Manager() const { return manager; }

    // A new active object at the root (or under `parent`, which must be in this scene).
    GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    const std::vector<GameObject*>& RootObjects() const { return roots; }
    std::size_t ObjectCount() const { return pool.size(); }
    // Every object in scene order.
    std::vector<GameObject*> AllObjects(bool includeInactive = true) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* root : roots)
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* root : roots) {
            auto found = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
        return out;
    }

  private:
    friend class SceneManager;
    friend class Transform;
    friend class GameObject;

    std::unique_ptr<GameObject> Release(GameObject* object);
    void Adopt(std::unique_ptr<GameObject> object);
    void RemoveRoot(GameObject* object);

    SceneManager& manager;
    std::string name;
    bool persistent;
    std::vector<std::unique_ptr<GameObject>> pool;  // unordered; GameObject::poolIndex points in here
    std::vector<GameObject*> roots;
};

}  // namespace engine

/*
 * Creates objects and keeps two separate records of them: the pool owns them in no particular
 * order, while the roots and each Transform's children give the scene order. Release and Adopt
 * move ownership between pools and leave the roots alone, so their callers must update those
 * themselves.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

Scene::Scene(SceneManager& owner, std::string sceneName, bool isPersistent)
    : manager(owner), name(std::move(sceneName)), persistent(isPersistent) {}

Scene::~Scene() = default;

GameObject* Scene::CreateGameObject(std::string objectName, Transform* parent) {
    if (parent) {
        GameObject* parentObject = parent->GetGameObject();
        if (parentObject->dying) {
            Log::Error("Cannot create \"" + objectName + "\" under \"" + parentObject->GetName() +
                       "\", which is being destroyed");
            return nullptr;
        }
        // A child always lives in its parent's scene, so the call is passed on there and nothing
        // is added to this pool.
        if (parentObject->GetScene() != this)
            return parentObject->GetScene()->CreateGameObject(std::move(objectName), parent);
    }
    auto object = std::make_unique<GameObject>(GameObject::Key{}, this, std::move(objectName));
    GameObject* raw = object.get();
    raw->poolIndex = pool.size();
    pool.push_back(std::move(object));
    if (parent) {
        raw->transform->parent = parent;
        parent->children.push_back(raw->transform);
        // Under an inactive parent the new object starts inactive too, and components attached to
        // it are not woken yet.
        raw->activeInHierarchy = parent->GetGameObject()->ActiveInHierarchy();
    } else {
        roots.push_back(raw);
    }
    manager.OnObjectCreated(raw);
    return raw;
}

std::vector<GameObject*> Scene::AllObjects(bool includeInactive) const {
    std::vector<GameObject*> out;
    out.reserve(pool.size());
    auto visit = [&](auto& self, GameObject* go) -> void {
        // Leaving here skips the whole subtree, as nothing below an inactive object is active.
        if (!includeInactive && !go->ActiveInHierarchy()) return;
        out.push_back(go);
        for (Transform* child : go->GetTransform()->Children()) self(self, child->GetGameObject());
    };
    for (GameObject* root : roots) visit(visit, root);
    return out;
}

// Fills the gap with the last entry instead of shifting: releasing index 1 of 5 moves entry 4 to 1
// and updates its poolIndex. Null means this pool does not hold the object; otherwise dropping the
// result frees it.
std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    const std::size_t index = object->poolIndex;
    if (index >= pool.size() || pool[index].get() != object) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(pool[index]);
    // For the last entry there is nothing to move, and its slot is already null, so writing
    // poolIndex through it would crash.
    if (index + 1 != pool.size()) {
        pool[index] = std::move(pool.back());
        pool[index]->poolIndex = index;
    }
    pool.pop_back();
    return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene = this;
    object->poolIndex = pool.size();
    pool.push_back(std::move(object));
}

void Scene::RemoveRoot(GameObject* object) {
    // Searches from the back, and the erase keeps the order of the other roots. A reverse
    // iterator's base is one past its element, hence the std::next: for the last of 3 roots it
    // gives index 2, not the end.
    const auto it = std::find(roots.rbegin(), roots.rend(), object);
    if (it != roots.rend()) roots.erase(std::next(it).base());
}

}  // namespace engine

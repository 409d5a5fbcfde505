/*
 * Hands destroy and keep-across-loads requests to the manager of the object's own scene, so they
 * do not depend on which manager is current. Null and already destroyed objects are dropped before
 * that lookup.
 */
#include "engine/scene/Object.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
SceneManager* ManagerOf(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) return &go->GetScene()->Manager();
    if (auto* c = dynamic_cast<Component*>(object))
        if (c->GetGameObject()) return &c->GetGameObject()->GetScene()->Manager();
    // A component not attached to an object has no manager, so a destroy request for it does
    // nothing.
    return nullptr;
}
}  // namespace

void Object::Destroy(Object* object, float delaySeconds) {
    if (!object || !object->IsAlive()) return;
    if (SceneManager* manager = ManagerOf(object)) manager->Destroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (SceneManager* manager = ManagerOf(object)) manager->DestroyImmediate(object);
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    object->GetScene()->Manager().DontDestroyOnLoad(object);
}

}  // namespace engine

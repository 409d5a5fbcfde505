/*
 * Forwards a component's Transform lookup to its object and reports real enable changes to the
 * scene manager.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

Transform* Component::GetTransform() const {
    return gameObject ? gameObject->GetTransform() : nullptr;
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // With no object yet, as in a constructor, only the flag changes.
    if (gameObject && !destroyed) gameObject->GetScene()->Manager().OnEnabledChanged(this);
}

}  // namespace engine

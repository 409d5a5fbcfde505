/*
 * Rescales the target object each frame from the mouse wheel and from a two-finger pinch, clamping
 * both results to the same bounds. The wheel steps from the current scale, while a pinch measures
 * against the finger distance and scale stored when it began.
 */
#include "game/CoreGame/PinchZoom.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

glm::vec3 PinchZoom::ClampVector3(glm::vec3 value, glm::vec3 min, glm::vec3 max) {
    for (int i = 0; i < 3; ++i) {
        if (value[i] < min[i])
            value[i] = min[i];
        else if (value[i] > max[i])
            value[i] = max[i];
    }
    return value;
}

void PinchZoom::Update() {
    if (!targetObject) return;
    engine::Transform* t = targetObject->GetTransform();

    // Wheel up makes the shape smaller.
    const float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
    // Example: a wheel value of 0.1 at speed 2 takes 0.2 off each axis, so 1.5 becomes 1.3.
    if (wheel != 0.0f)
        t->SetLocalScale(ClampVector3(t->LocalScale() - glm::vec3(1.0f) * wheel * scrollWheelZoomSpeed,
                                      minScale, maxScale));

    // Any other finger count ends the pinch, so a stored distance is not reused until a new touch
    // begins.
    if (engine::Input::TouchCount() != 2) {
        pinchBegan = false;
        return;
    }
    const engine::Touch t0 = engine::Input::GetTouch(0);
    const engine::Touch t1 = engine::Input::GetTouch(1);
    const float distance = glm::distance(t0.position, t1.position);
    if (t0.phase == engine::TouchPhase::Began || t1.phase == engine::TouchPhase::Began) {
        initialFingerDistance = distance;
        initialObjectScale = t->LocalScale();
        pinchBegan = true;
    } else if (pinchBegan &&
               (t0.phase == engine::TouchPhase::Moved || t1.phase == engine::TouchPhase::Moved)) {
        // Each frame afresh from the scale the pinch began with.
        const float f = (initialFingerDistance - distance) * zoomSpeed * engine::Time::DeltaTime();
        // Spreading the fingers makes f negative, which enlarges the shape: with f = -2, a
        // starting scale of 1 becomes 3.
        t->SetLocalScale(ClampVector3(initialObjectScale - glm::vec3(1.0f) * f, minScale, maxScale));
    }
}

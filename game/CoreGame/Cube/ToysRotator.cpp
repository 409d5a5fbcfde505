#include "game/CoreGame/Cube/ToysRotator.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/CoreGame/Cube/CubesContainer.h"
#include "game/Tutorial/Signals/TutorialSignals.h"

namespace Cube {

void ToysRotator::Awake() {
    subscriptions.Add(&ToysRotator::OnTutorialLockDrag);
}

void ToysRotator::OnDestroy() {
    subscriptions.Clear();
}

void ToysRotator::OnEnable() {
    UpdateAngles();
}

engine::Transform* ToysRotator::Target() const {
    return target ? target.Get() : GetTransform();
}

void ToysRotator::UpdateAngles() {
    desireRotationQuaternion = Target()->Rotation();
}

glm::vec2 ToysRotator::MouseWorldPosition() {
    const glm::vec2 mouse = engine::Input::MousePosition();
    if (engine::Camera* camera = engine::Camera::Main()) {
        const glm::vec3 v = camera->ScreenToViewportPoint(glm::vec3(mouse, 0.0f));
        return {v.x, v.y};
    }
    const glm::ivec2 screen = engine::Input::ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return {0.0f, 0.0f};
    return mouse / glm::vec2(screen);
}

void ToysRotator::OnTutorialLockDrag(const Tutorial::Signals::TutorialLockRotationSignal* signal) {
    if (signal) locked = signal->locked();
}

bool ToysRotator::BeginRotation() {
    if (locked) return false;
    const glm::vec2 p = MouseWorldPosition();
    lastXPosition = p.x;
    lastYPosition = p.y;
    isDragging = true;
    if (auto* container = GetComponent<CubesContainer>()) container->LockClick();
    return true;
}

void ToysRotator::EndRotation() {
    isDragging = false;
    if (auto* container = GetComponent<CubesContainer>()) container->UnlockClick();
}

void ToysRotator::OnBeginDrag(const engine::PointerEventData&) {
    // A second finger's drag refused by the lock must not forget the drag already running here.
    if (BeginRotation()) ownDrag = true;
}

void ToysRotator::OnEndDrag(const engine::PointerEventData&) {
    // A lock that came during the drag does not keep the pieces tap-locked.
    if (ownDrag || !locked) EndRotation();
    ownDrag = false;
}

void ToysRotator::Update() {
    if (isDragging) {
        const glm::vec2 p = MouseWorldPosition();
        XaxisRotation = p.x - lastXPosition;
        YaxisRotation = p.y - lastYPosition;
        lastXPosition = p.x;
        lastYPosition = p.y;
    }
    // Multiplied from the left: the turns are about fixed world axes, not the shape's own.
    if (XaxisRotation != 0.0f)
        desireRotationQuaternion = glm::normalize(
            engine::AngleAxis(XaxisRotation * rotationSpeed, {0.0f, -1.0f, 0.0f}) * desireRotationQuaternion);
    if (YaxisRotation != 0.0f)
        desireRotationQuaternion = glm::normalize(
            engine::AngleAxis(YaxisRotation * rotationSpeed, {1.0f, 0.0f, 0.0f}) * desireRotationQuaternion);
    XaxisRotation = 0.0f;
    YaxisRotation = 0.0f;

    engine::Transform* t = Target();
    const float factor = std::clamp(10.0f * engine::Time::DeltaTime(), 0.0f, 1.0f);
    if (factor <= 0.0f) return;
    const glm::quat from = t->Rotation();
    glm::quat to = desireRotationQuaternion;
    // The short way round: after long drags the wanted quaternion can have the other sign.
    if (glm::dot(from, to) < 0.0f) to = -to;
    t->SetRotation(glm::normalize(from * (1.0f - factor) + to * factor));
}

}  // namespace Cube

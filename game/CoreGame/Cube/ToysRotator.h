#pragma once
// Turns the shape while the player drags: the pointer's travel builds a wanted orientation about fixed
// world axes and the shape follows it smoothly each frame (on scaled time, so it stands still in a pause).
// A drag begun on a piece bubbles up to the root and lands here; taps are locked while it runs. It takes
// no pointer-down: a press handler on the root would take every press from the pieces and no tap would
// ever reach them.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Boot/SignalBus.h"

namespace Tutorial::Signals {
class TutorialLockRotationSignal;
}

namespace Cube {

class ToysRotator : public engine::Component,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
  public:
    // Scene data.
    engine::Ref<engine::Transform> target;  // the transform that turns; its own when unset
    float rotationSpeed = 250.0f;           // degrees per screen width (or height) of travel

    // Also written by the background drag and the tutorial's drag step.
    bool isDragging = false;
    float lastXPosition = 0.0f;
    float lastYPosition = 0.0f;
    float XaxisRotation = 0.0f;
    float YaxisRotation = 0.0f;

    bool Locked() const { return locked; }
    glm::quat DesiredRotation() const { return desireRotationQuaternion; }

    // The target's current world rotation becomes the wanted one (after the controller poses the shape).
    void UpdateAngles();
    // The pointer's viewport position (0..1 across the screen).
    static glm::vec2 MouseWorldPosition();
    void OnTutorialLockDrag(const Tutorial::Signals::TutorialLockRotationSignal* signal);

    // Start and end of a drag from anywhere (this root or the background). An end always ends the drag it
    // belongs to, whatever the lock says by then, so the pieces never stay tap-locked.
    bool BeginRotation();
    void EndRotation();

    void OnBeginDrag(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData&) override {}
    void OnEndDrag(const engine::PointerEventData& eventData) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Transform* Target() const;

    bool locked = false;
    bool ownDrag = false;  // the drag in progress began on this root
    glm::quat desireRotationQuaternion{1.0f, 0.0f, 0.0f, 0.0f};
    SignalBus::Subscriptions<ToysRotator> subscriptions{this};
};

}  // namespace Cube

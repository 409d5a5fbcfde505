#include "game/CoreGame/Cube/BgRotator.h"

#include "game/CoreGame/Cube/CubesContainer.h"
#include "game/CoreGame/Cube/ToysRotator.h"
#include "game/Tutorial/Signals/TutorialSignals.h"

namespace Cube {

void BgRotator::Awake() {
    subscriptions.Add(&BgRotator::OnTutorialLockDrag);
}

void BgRotator::OnDestroy() {
    subscriptions.Clear();
}

void BgRotator::OnTutorialLockDrag(const Tutorial::Signals::TutorialLockRotationSignal* signal) {
    if (signal) locked = signal->locked();
}

void BgRotator::OnBeginDrag(const engine::PointerEventData&) {
    // A refused begin (a second finger while locked) keeps the drag already running, so its end still
    // reaches the shape it locked.
    if (locked || !_rotator) return;
    const glm::vec2 p = ToysRotator::MouseWorldPosition();
    _rotator->lastXPosition = p.x;
    _rotator->lastYPosition = p.y;
    _rotator->isDragging = true;
    if (_sphere) _sphere->LockClick();
    dragRotator = _rotator;
    dragSphere = _sphere;
}

void BgRotator::OnEndDrag(const engine::PointerEventData&) {
    // The drag this began ends whatever the lock says now; without one, an unlocked end still ends.
    engine::Ref<ToysRotator> rotator = dragRotator ? dragRotator : (locked ? nullptr : _rotator);
    engine::Ref<CubesContainer> sphere = dragRotator ? dragSphere : (locked ? nullptr : _sphere);
    dragRotator = nullptr;
    dragSphere = nullptr;
    if (rotator) rotator->isDragging = false;
    if (sphere) sphere->UnlockClick();
}

}  // namespace Cube

/*
 * Turns one drag into a turn of the shape: pressing hands the pointer's world position to the
 * rotator and blocks clicks on the pieces, and releasing undoes both and fires the signal that
 * completes the lesson.
 */
#include "game/Tutorial/TutorialDragSurface.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Cube/CubesContainer.h"
#include "game/CoreGame/Cube/ToysRotator.h"
#include "game/Tutorial/Signals/TutorialSignals.h"

namespace Tutorial {

void TutorialPart2::Awake() {
    SignalBus = Services::SignalBus.get();
}

void TutorialPart2::OnEnable() {
    if (Indicator) Indicator->GetGameObject()->SetActive(true);
}

void TutorialPart2::OnBeginDrag(const engine::PointerEventData&) {
    if (_rotator) {
        // Both last positions take the pointer's place before isDragging goes on, so none is left
        // over from an earlier drag.
        const glm::vec2 p = Cube::ToysRotator::MouseWorldPosition();
        _rotator->lastXPosition = p.x;
        _rotator->lastYPosition = p.y;
        _rotator->isDragging = true;
    }
    if (_sphere) _sphere->LockClick();
    if (Indicator) Indicator->GetGameObject()->SetActive(false);
}

void TutorialPart2::OnEndDrag(const engine::PointerEventData&) {
    if (_rotator) _rotator->isDragging = false;
    if (_sphere) _sphere->UnlockClick();
    if (SignalBus) SignalBus->Fire<Signals::TutorialPartTwoCompleteSignal>();
}

}  // namespace Tutorial

#pragma once
// ADAPTER on every piece of a level. The engine's event system sends a click only to the object that took
// the press, and the press goes to the nearest pointer-down handler above the hit: the shape root's rotator.
// So a tap on a piece would never reach the piece. Taking the press on the piece itself (and doing nothing
// with it) lets the tap click the piece while drags still find the rotator. It can go once the event system
// sends a click to the click handler under both press and release, whichever object took the press.

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace Cube {

class PieceTapAdapter final : public engine::Component, public engine::IPointerDownHandler {
  public:
    void OnPointerDown(const engine::PointerEventData&) override {}
};

}  // namespace Cube

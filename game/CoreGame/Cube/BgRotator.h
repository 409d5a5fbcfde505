#pragma once
// A drag that starts on the empty background turns the current shape, through the shape's rotator.

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Boot/SignalBus.h"

namespace Tutorial::Signals {
class TutorialLockRotationSignal;
}

namespace Cube {

class CubesContainer;
class ToysRotator;

class BgRotator : public engine::Component,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
  public:
    // The current shape; the controller repoints these when it swaps the shape root.
    engine::Ref<ToysRotator> _rotator;
    engine::Ref<CubesContainer> _sphere;

    bool Locked() const { return locked; }
    void OnTutorialLockDrag(const Tutorial::Signals::TutorialLockRotationSignal* signal);

    void OnBeginDrag(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData&) override {}
    void OnEndDrag(const engine::PointerEventData& eventData) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    bool locked = false;
    // The rotator and container this drag locked, so its end reaches them even after a swap.
    engine::Ref<ToysRotator> dragRotator;
    engine::Ref<CubesContainer> dragSphere;
    SignalBus::Subscriptions<BgRotator> subscriptions{this};
};

}  // namespace Cube

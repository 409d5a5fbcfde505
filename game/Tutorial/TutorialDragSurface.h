#pragma once
// The drag lesson's surface: a screen-wide target over everything, with a drag hint. Its one drag turns
// the shape through the shape's rotator (whatever the tutorial's turning lock says) and, when released,
// ends the lesson.

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class SignalBus;
namespace engine {
class Transform;
}
namespace Cube {
class CubesContainer;
class ToysRotator;
}  // namespace Cube

namespace Tutorial {

class TutorialPart2 : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
  public:
    engine::Ref<engine::Transform> Indicator;  // scene data: the drag hint
    engine::Ref<Cube::ToysRotator> _rotator;
    engine::Ref<Cube::CubesContainer> _sphere;

    void OnBeginDrag(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData&) override {}
    void OnEndDrag(const engine::PointerEventData& eventData) override;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    ::SignalBus* SignalBus = nullptr;
};

}  // namespace Tutorial

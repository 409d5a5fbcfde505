#pragma once
// A burst of copies of a sample picture (coins, stars) that pop up at a start point and fly one after
// another to a target point, on unscaled time; the completion runs once the last copy is gone. With
// AutoShowHide the target is shown while throws run and hidden HideDelay seconds after the last one ends.

#include <functional>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace Helps {

class ThrowObjects final : public engine::Component {
  public:
    static constexpr int DefaultCountThrowStars = 5;

    // Scene data.
    int CountThrowStars = DefaultCountThrowStars;
    engine::Ref<engine::Transform> PointFrom;
    engine::Ref<engine::Transform> PointTo;       // also what AutoShowHide shows and hides
    engine::Ref<engine::Transform> ObjectSample;  // a picture: its image is copied for each throw
    engine::Ref<engine::ui::RectTransform> AnimationLayer;
    float HideDelay = 0.5f;
    bool AutoShowHide = false;

    // What callers wait before starting their counters; a little less than the real end of a throw.
    float GetThrowDuration() const;
    void Throw(std::function<void()> OnCompleteAction);
    void ThrowFrom(glm::vec3 fromPosition, std::function<void()> OnCompleteAction);
    void ThrowTo(glm::vec3 fromPosition, glm::vec3 toPosition, std::function<void()> OnCompleteAction);

    int ActiveThrows() const { return _activeThrows; }

  protected:
    void Awake() override;

  private:
    engine::GameObject* CopySample(glm::vec3 position) const;
    void CompleteThrow(std::function<void()>& onComplete);
    void ShowPointTo(bool show) const;

    int _activeThrows = 0;
    engine::TweenHandle _hideDelayTween;
};

}  // namespace Helps

#pragma once
// The multiplier gauge: an arrow swinging over the band, left and right of its rest point, on unscaled
// time; the label and CurrentMultiplier follow the zone it stands over. A press stops it where it is.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Text;
}

namespace Popups::Victory {

class MultiplyContainer final : public engine::Component {
  public:
    static constexpr float RestY = 82.0f;

    // Scene data.
    engine::Ref<engine::ui::Text> MultiplyValue;  // "xN" on the multiply button
    engine::Ref<engine::Transform> Arrow;
    int Amplitude = 240;
    float Duration = 0.8f;
    std::vector<int> MultiplyStates{40, 100, 170, 240};

    // 0 until the arrow first stands over a zone; the popup pays no less than the base for it.
    int CurrentMultiplier = 0;

    // Stops the swing and puts the arrow at rest in the middle.
    void ResetArrow();
    // Swings from the left end: right, back, and again, until pressed.
    void StartMultiplyArrow();
    void OnMultiplyPressed();
    bool IsSwinging() const;
    // Follows the arrow's position (the swing's on-update).
    void OnArrowUpdate();

  protected:
    void OnDestroy() override;

  private:
    void Swing();

    engine::SequenceHandle animation;
};

}  // namespace Popups::Victory

#pragma once
// A gauge of stars towards a chest: "value/max" and a bar filled value / max. Nothing opens it yet; it is
// ready for the caller that will.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Popups::Victory {

class StarChestContainer final : public engine::Component {
  public:
    // Scene data.
    engine::Ref<engine::ui::Text> Value;
    engine::Ref<engine::ui::Image> Bar;

    void SetupProgress(int value, int maxValue);
    // Counts from value to value + addedValue over `duration` seconds of unscaled time.
    void AnimateProgress(int value, int maxValue, int addedValue, float duration);

  private:
    void Show(int value, int maxValue);
};

}  // namespace Popups::Victory

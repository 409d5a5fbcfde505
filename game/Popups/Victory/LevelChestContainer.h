#pragma once
// A gauge of bars for levels towards a chest: the first Progress bars full, the next one filling on
// AddProgress. Nothing opens it yet; it is ready for the caller that will.

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine::ui {
class Image;
}

namespace Popups::Victory {

class LevelChestContainer final : public engine::Component {
  public:
    // Scene data.
    std::vector<engine::Ref<engine::ui::Image>> Bars;
    int Progress = 0;

    void SetupProgress(int progress);
    // Fills bar Progress over 0.7 s, then runs onComplete; a bar past the last is skipped with a warning
    // (onComplete still runs, so the caller's flow goes on).
    void AddProgress(std::function<void()> onComplete);
};

}  // namespace Popups::Victory

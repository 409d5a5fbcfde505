/*
 * Shows progress as a row of bars that are full or empty, and animates one more. Progress is both
 * the number of full bars and the index of the next to fill. AddProgress leaves it unchanged;
 * SetupProgress is what moves it.
 */
#include "game/Popups/Victory/LevelChestContainer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace Popups::Victory {

void LevelChestContainer::SetupProgress(int progress) {
    Progress = progress;
    // With 5 bars and progress 2, bars 0 and 1 are full and 2 to 4 empty. A negative progress
    // empties them all.
    for (std::size_t i = 0; i < Bars.size(); ++i)
        if (Bars[i]) Bars[i]->SetFillAmount(static_cast<int>(i) < progress ? 1.0f : 0.0f);
}

void LevelChestContainer::AddProgress(std::function<void()> onComplete) {
    // The negative test comes first because the cast to an unsigned type would turn -1 into a huge
    // index.
    if (Progress < 0 || static_cast<std::size_t>(Progress) >= Bars.size() || !Bars[Progress]) {
        engine::Log::Warning("LevelChestContainer: no bar " + std::to_string(Progress) + " of " +
                             std::to_string(Bars.size()) + " to fill");
        if (onComplete) onComplete();
        return;
    }
    engine::Ref<engine::ui::Image> bar = Bars[Progress];
    float fill = 0.0f;
    engine::Tween::To<float>([fill] { return fill; },
                             [bar](float v) {
                                 if (bar) bar->SetFillAmount(v);
                             },
                             1.0f, 0.7f)
        .SetUpdate(true)
        .SetLink(this)
        .OnComplete([onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
        });
}

}  // namespace Popups::Victory

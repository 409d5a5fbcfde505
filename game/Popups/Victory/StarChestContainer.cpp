/*
 * Writes a star count as text and as a bar, either at once or counting up. Both public methods go
 * through Show, so the label and the bar are set from the same pair of numbers.
 */
#include "game/Popups/Victory/StarChestContainer.h"

#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scenes/PopupKit.h"

namespace Popups::Victory {

void StarChestContainer::Show(int value, int maxValue) {
    game::SetKitText(Value.Get(), std::to_string(value) + "/" + std::to_string(maxValue));
    // A gauge with no maximum shows empty rather than a fill of NaN or infinity.
    if (Bar)
        Bar->SetFillAmount(maxValue > 0 ? static_cast<float>(value) / static_cast<float>(maxValue) : 0.0f);
}

void StarChestContainer::SetupProgress(int value, int maxValue) {
    Show(value, maxValue);
}

void StarChestContainer::AnimateProgress(int value, int maxValue, int addedValue, float duration) {
    // The tween's setter tests this Ref on each step, since it must not call Show on a destroyed
    // gauge. From 3 with 2 added, the label ends at 5 over the same maximum.
    engine::Ref<StarChestContainer> self(this);
    engine::Tween::To<int>([value] { return value; },
                           [self, maxValue](int n) {
                               if (self) self->Show(n, maxValue);
                           },
                           value + addedValue, duration)
        .SetUpdate(true)
        .SetLink(this);
}

}  // namespace Popups::Victory

#include "game/Popups/EmptyPopup.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Popups {

void EmptyPopup::Start() {
    // First shown: one turn each 6 s for ever, on unscaled time (the game is paused under a popup).
    if (!Spinner) return;
    engine::Tween::LocalRotate(Spinner, {0.0f, 0.0f, 360.0f}, 6.0f, engine::RotateMode::FastBeyond360)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetUpdate(true);
}

void EmptyPopup::OnDestroy() {
    if (Spinner) engine::Tween::Kill(engine::TweenId(Spinner.Get()));
}

}  // namespace Popups

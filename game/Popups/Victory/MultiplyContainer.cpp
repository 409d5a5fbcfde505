#include "game/Popups/Victory/MultiplyContainer.h"

#include <string>

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/Popups/Victory/VictoryRules.h"
#include "game/Scenes/PopupKit.h"

namespace Popups::Victory {

void MultiplyContainer::ResetArrow() {
    animation.Kill();
    if (Arrow) Arrow->SetLocalPosition({0.0f, RestY, 0.0f});
}

void MultiplyContainer::StartMultiplyArrow() {
    animation.Kill();
    if (!Arrow) return;
    Arrow->SetLocalPosition({-static_cast<float>(Amplitude), RestY, 0.0f});
    Swing();
}

void MultiplyContainer::Swing() {
    // A kill-and-restart on completion rather than a library loop: each period starts from the left end.
    engine::Ref<MultiplyContainer> self(this);
    animation = engine::Tween::Sequence();
    animation
        .Append(engine::Tween::LocalMoveX(Arrow, static_cast<float>(Amplitude), Duration)
                    .SetEase(engine::Ease::InOutSine))
        .Append(engine::Tween::LocalMoveX(Arrow, -static_cast<float>(Amplitude), Duration)
                    .SetEase(engine::Ease::InOutSine))
        .SetUpdate(true)
        .SetLink(this)
        .OnUpdate([self] {
            if (self) self->OnArrowUpdate();
        })
        .OnComplete([self] {
            if (self) self->Swing();
        });
}

void MultiplyContainer::OnMultiplyPressed() {
    animation.Kill();
}

bool MultiplyContainer::IsSwinging() const {
    return animation.IsActive();
}

void MultiplyContainer::OnArrowUpdate() {
    if (!Arrow) return;
    const int value = MultiplierAt(Arrow->LocalPosition().x, MultiplyStates, CurrentMultiplier);
    if (value == CurrentMultiplier) return;
    CurrentMultiplier = value;
    game::SetKitText(MultiplyValue.Get(), "x" + std::to_string(value));
}

void MultiplyContainer::OnDestroy() {
    // The arrow may already be gone with the scene; the swing dies with this component either way.
    animation.Kill();
}

}  // namespace Popups::Victory

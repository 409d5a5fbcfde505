/*
 * Moves one edit point between its states by signals on the shared bus. A press only fires the
 * selection signal; each subscribed point, the pressed one included, compares the object index
 * with its own and becomes selected or disabled. The signal that completes an edit enables them
 * again, and UpdateState derives sprite and animation from the state and the stored colour.
 */
#include "game/CoreRoom/EditPoint/EditObjectPoint.h"

#include "engine/core/Log.h"
#include "engine/fx/Animator.h"
#include "engine/ui/Image.h"
#include "game/Boot/Services.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/CoreRoom/Signals/RoomEditSignals.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"

namespace Room {

void EditObjectPoint::Start() {
    Construct();
    state = EditPointState::ENABLED;
    UpdateState();
}

void EditObjectPoint::Construct() {
    RoomsDataModel = Services::RoomsDataModel.get();
    SignalBus = Services::SignalBus.get();
    if (!SignalBus) {
        engine::Log::Error("EditObjectPoint: no signal bus; the point cannot be tapped");
        return;
    }
    subscriptions.Add<EditPointSelectedSignal>(&EditObjectPoint::OnEditPointSelected);
    subscriptions.Add<CompleteRoomEditingSignal>(&EditObjectPoint::OnCompleteRoomEditing);
}

void EditObjectPoint::OnDestroy() {
    subscriptions.Clear();
}

void EditObjectPoint::UpdateState() {
    // A missing model counts as uncoloured. Colour 0 is a real colour, so the test is for 0 or
    // more.
    const bool coloured = RoomsDataModel && RoomsDataModel->GetColorIndex(ObjectIndex) >= 0;
    switch (state) {
        case EditPointState::DISABLED:
            ShowSprite(DisabledSprite);
            StopHighlightAnimation();
            break;
        case EditPointState::ENABLED:
            // A coloured object only looks disabled: the state stays ENABLED, and OnPressed checks
            // nothing else, so its point can still be tapped for a recolour.
            if (coloured) {
                ShowSprite(DisabledSprite);
                StopHighlightAnimation();
            } else {
                ShowSprite(NormalSprite);
                PlayHighlightAnimation();
            }
            break;
        case EditPointState::SELECTED:
            ShowSprite(NormalSprite);
            StopHighlightAnimation();
            break;
    }
}

void EditObjectPoint::OnPressed() {
    // SELECTED and DISABLED points ignore taps. The state is not set here; it changes when the
    // fired selection signal reaches OnEditPointSelected.
    if (state != EditPointState::ENABLED || !SignalBus) return;
    SignalBus->Fire(Sounds::Signals::PlaySoundSignal("click"));
    SignalBus->Fire(EditPointSelectedSignal(ObjectIndex));
}

void EditObjectPoint::OnEditPointSelected(const EditPointSelectedSignal* signal) {
    if (!signal) return;
    state = signal->ObjectIndex() == ObjectIndex ? EditPointState::SELECTED : EditPointState::DISABLED;
    UpdateState();
}

void EditObjectPoint::OnCompleteRoomEditing() {
    state = EditPointState::ENABLED;
    UpdateState();
}

// Points of a finished room sit in a hidden container: nothing to animate there, and an animator that
// becomes active starts from its idle state anyway.
void EditObjectPoint::StopHighlightAnimation() {
    if (Animator && Animator->IsActiveAndEnabled()) Animator->Play(IdleEditorPointAnimation);
}

void EditObjectPoint::PlayHighlightAnimation() {
    // Without the coins the animation is left as it is.
    if (Animator && Animator->IsActiveAndEnabled() && RoomsDataModel &&
        RoomsDataModel->HasCoinsToBuildObject(ObjectIndex))
        Animator->Play(ActiveEditorPointAnimation);
}

void EditObjectPoint::ShowSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (SpriteRenderer) SpriteRenderer->SetSprite(sprite);
}

}  // namespace Room

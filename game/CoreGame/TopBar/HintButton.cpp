/*
 * Keeps the hint button's look in step with the hint count and turns a press into signals. The
 * update signal, unlocking and a press that had hints all lead to UpdateButton, which reads the
 * count from the model afresh. The lock flag stops both that refresh and the hint request, so the
 * locked look stays until UnlockButton.
 */
#include "game/CoreGame/TopBar/HintButton.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Boot/Services.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Signals/DataSignals.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"

namespace Quillo {

namespace {
void SetShown(const engine::Ref<engine::Transform>& part, bool shown) {
    if (part) part->GetGameObject()->SetActive(shown);
}
}  // namespace

void HintButton::Awake() {
    GameDataModel = Services::GameDataModel.get();
    SignalBus = Services::SignalBus.get();
    Subscribe();
    UpdateButton();
}

void HintButton::OnDestroy() {
    Unsubscribe();
}

void HintButton::Subscribe() {
    subscriptions.Add<DataModel::Signals::HintsUpdatedSignal>(&HintButton::OnGameDataUpdated);
}

void HintButton::Unsubscribe() {
    subscriptions.Clear();
}

void HintButton::OnGameDataUpdated() {
    UpdateButton();
}

void HintButton::UpdateButton() {
    // A count that changes while locked isn't lost: UnlockButton calls this again and the current
    // value is read then.
    if (locked || !GameDataModel) return;
    const int hints = GameDataModel->hints;
    SetShown(Price, false);
    SetShown(Badge, hints > 0);
    SetShown(Ads, hints <= 0);
    if (hints > 0 && Count) Count->SetText("x" + std::to_string(hints));
}

void HintButton::LockButton() {
    locked = true;
    ShowSprite(LockedSprite);
    SetShown(Badge, false);
    SetShown(Price, false);
    SetShown(Ads, false);
}

void HintButton::UnlockButton() {
    // Must be cleared before UpdateButton, which returns at once while the flag is set.
    locked = false;
    ShowSprite(UnlockedSprite);
    UpdateButton();
}

void HintButton::ShowSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* image = GetGameObject()->GetComponent<engine::ui::Image>()) image->SetSprite(sprite);
}

void HintButton::OnButtonPressed() {
    if (!SignalBus) return;
    SignalBus->Fire(Sounds::Signals::PlaySoundSignal("click"));
    if (locked) return;
    // Taken before HintSignal, whose handlers may change the count: a press with 1 hint left still
    // refreshes afterwards, even if the count is 0 by then.
    const bool hadHints = GameDataModel && GameDataModel->hints > 0;
    SignalBus->Fire<Cube::Signals::HintSignal>();
    if (hadHints) UpdateButton();
}

}  // namespace Quillo

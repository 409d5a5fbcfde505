/*
 * Keeps the coin label in step with the game data model. Start shows the balance at once and then
 * registers with both models; an update from either one leads to UpdateBar, which compares the
 * balance with CoinsValue and counts the label to the new number if they differ. The two buttons
 * open popups through the popup manager.
 */
#include "game/CoreRoom/TopBar/RoomTopBar.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Popups/NotEnoughStar/NotEnoughStarPopup.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Settings/SettingsPopup.h"
#include "game/Scenes/PopupKit.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"

namespace Room {

void RoomTopBar::Start() {
    RoomsDataModel = Services::RoomsDataModel.get();
    GameDataModel = Services::GameDataModel.get();
    SignalBus = Services::SignalBus.get();
    // Done before registering, so the opening balance appears without a sound or a count, and
    // later updates have a value to compare with.
    UpdateBar(true);
    if (RoomsDataModel)
        RoomsDataModel->AddModelUpdated(
            this, [this](DataModel::RoomsDataModel& model) { RoomsDataModelOnModelUpdated(model); });
    if (GameDataModel) GameDataModel->AddModelUpdated(this, [this] { GameDataModelOnModelUpdated(); });
}

void RoomTopBar::OnDestroy() {
    // The models may be gone before the scene (at shutdown): leave only the ones that still stand.
    if (RoomsDataModel && RoomsDataModel == Services::RoomsDataModel.get())
        RoomsDataModel->RemoveModelUpdated(this);
    if (GameDataModel && GameDataModel == Services::GameDataModel.get())
        GameDataModel->RemoveModelUpdated(this);
}

void RoomTopBar::UpdateBar(bool isInit) {
    if (!GameDataModel) return;
    const int coins = GameDataModel->GetCoins();
    if (isInit) {
        ShowCoins(coins);
        CoinsValue = coins;
        return;
    }
    // Both models report here, and not every update concerns coins. An unchanged balance stops at
    // this line, so a single change is sounded and counted once even if both models announce it.
    if (CoinsValue == coins) return;
    if (SignalBus) SignalBus->Fire(Sounds::Signals::PlaySoundSignal("add-coins"));
    // The tween is linked to the bar: a count still running when the bar goes writes no more.
    engine::Ref<RoomTopBar> self(this);
    // The start value is copied into the lambda because CoinsValue is overwritten just below.
    // Going from 100 to 130, the count must begin at 100 even if the tween asks for its start
    // later.
    engine::Tween::To<int>([from = CoinsValue] { return from; },
                           [self](int v) {
                               if (self) self->ShowCoins(v);
                           },
                           coins, CountSeconds)
        .SetLink(this);
    CoinsValue = coins;
}

void RoomTopBar::GameDataModelOnModelUpdated() {
    UpdateBar(false);
}

void RoomTopBar::RoomsDataModelOnModelUpdated(DataModel::RoomsDataModel&) {
    UpdateBar(false);
}

void RoomTopBar::OnSettingsPressed() {
    auto* manager = Cube::Popups::PopupsManager::Instance.Get();
    if (!manager || !manager->Show<::Popups::SettingsPopup>())
        engine::Log::Error("RoomTopBar: the settings popup could not be opened");
}

void RoomTopBar::OnCoinsPressed() {
    auto* manager = Cube::Popups::PopupsManager::Instance.Get();
    if (!manager || !manager->Show<Popups::NotEnoughStarPopup>())
        engine::Log::Error("RoomTopBar: the not-enough-stars popup could not be opened");
}

void RoomTopBar::ShowCoins(int value) {
    game::SetKitText(CoinsCount.Get(), std::to_string(value));
}

}  // namespace Room

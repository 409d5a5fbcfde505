/*
 * Turns the screen's button presses into calls on the game model, the sticker model, the saved
 * preferences and the heads-up display's alpha. Awake takes the service pointers, and the handlers
 * test them for null before use. The level buttons change the model first and then go through
 * RestartAndHide, which asks for a restart and closes the popup; the other cheats leave it open.
 */
#include "game/Popups/Developer/DeveloperPopup.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/Boot/Utils.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/GamePrefs.h"
#include "game/DataModel/Stickers/StickersDataModel.h"
#include "game/Popups/PopupsManager.h"

namespace Cube::Popups::Developer {

void DeveloperPopup::Awake() {
    SignalBus = Services::SignalBus.get();
    GameDataModel = Services::GameDataModel.get();
}

void DeveloperPopup::OnJumpLevelPressed() {
    const std::string text = levelField ? levelField->GetText() : std::string();
    int level = 0;
    const char* end = text.data() + text.size();
    // The number must fill the whole field: an empty text or "x" sets `error`, "12a" stops at the
    // "a" so `at` differs from `end`, and a number too large for an int gives an out-of-range
    // error. "007" passes as 7.
    const auto [at, error] = std::from_chars(text.data(), end, level);
    // Level n is set up from entry n - 1: anything but a whole number of at least 1 would break it.
    if (error != std::errc() || at != end || level < 1) {
        engine::Log::Warning("DeveloperPopup: \"" + text + "\" is not a level (a whole number of 1 or more)");
        return;
    }
    if (GameDataModel) GameDataModel->JumpLevel(level);
    RestartAndHide();
}

void DeveloperPopup::OnNextLevelPressed() {
    if (GameDataModel) GameDataModel->TurnNextLevel();
    RestartAndHide();
}

void DeveloperPopup::OnPrevLevelPressed() {
    if (GameDataModel) GameDataModel->TurnPrevLevel();
    RestartAndHide();
}

void DeveloperPopup::RestartAndHide() {
    if (SignalBus) SignalBus->Fire<Signals::RestartGameFromMenuSignal>();
    OnHidePressed();
}

void DeveloperPopup::OnHideUIPressed() {
    SetUIAlpha(0.0f);
}

void DeveloperPopup::OnShowUIPressed() {
    SetUIAlpha(1.0f);
}

void DeveloperPopup::SetUIAlpha(float alpha) {
    if (TopBar) TopBar->SetAlpha(alpha);
    if (HintCombo) HintCombo->SetAlpha(alpha);
}

void DeveloperPopup::GiveAllStickers() {
    if (auto* stickers = Services::StickersDataModel.get()) stickers->GetAllStickers();
    engine::Log::Info("[CHEAT] All stickers added to all albums");
}

void DeveloperPopup::SetUserIsNew() {
    SetUserFlags(true);
}

void DeveloperPopup::SetUserIsOld() {
    SetUserFlags(false);
}

void DeveloperPopup::SetUserFlags(bool value) {
    // Straight into the store: the running model keeps its flags until the next start.
    engine::PrefsTransaction flags;
    // Both writes fall within the life of the named transaction above; as an unnamed temporary it
    // would end before the first of them.
    Utils::SetPrefsBoolValue(::DataModel::GamePrefs::STICKERS_UNLOCKED, value);
    Utils::SetPrefsBoolValue(::DataModel::GamePrefs::PURCHASES_AND_RATING_UNLOCKED, value);
}

void DeveloperPopup::OnHidePressed() {
    if (auto* manager = PopupsManager::Instance.Get()) manager->Hide(this);
}

}  // namespace Cube::Popups::Developer

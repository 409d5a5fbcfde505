/*
 * Shows the sound and vibration switches as the settings model has them and flips the model's
 * values on a press. The press handlers don't touch the switches themselves: UpdateToggles redraws
 * both from the model, on Show and whenever GameSettingsChanged arrives. Awake fetches the
 * services and subscribes, and the subscription lasts until OnDestroy, not just while the popup is
 * shown. The privacy buttons pass straight to the pause menu's helpers.
 */
#include "game/Popups/Settings/SettingsPopup.h"

#include "engine/scene/GameObject.h"
#include "game/Boot/Services.h"
#include "game/DataModel/GameSettings.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/DataModel/Signals/DataSignals.h"
#include "game/Popups/Pause/PrivacyActions.h"
#include "game/Popups/Pause/SettingsToggle.h"
#include "game/Popups/PopupsManager.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"

namespace Popups {

using Cube::Popups::Pause::InConsentRegion;

void SettingsPopup::Awake() {
    GameSettings = Services::GameSettings.get();
    SignalBus = Services::SignalBus.get();
    GameMeta = Services::GameMeta;
    subscriptions.Add<DataModel::Signals::GameSettingsChanged>(&SettingsPopup::OnGameSettingsChanged);
}

// The handler is a member of this popup, so the subscription must not outlive it.
void SettingsPopup::OnDestroy() {
    subscriptions.Clear();
}

void SettingsPopup::Show() {
    Popup::Show();
    UpdateToggles();
    // Asked again on each Show, so the button follows the region check's current answer.
    if (ManagePrivacy) ManagePrivacy->SetActive(InConsentRegion());
}

void SettingsPopup::UpdateToggles() {
    if (!GameSettings) return;
    if (SoundsToggle) SoundsToggle->UpdateEnable(GameSettings->sounds);
    if (VibraToggle) VibraToggle->UpdateEnable(GameSettings->vibra);
}

void SettingsPopup::OnGameSettingsChanged() {
    UpdateToggles();
}

void SettingsPopup::OnSoundsPressed() {
    if (GameSettings) GameSettings->SetSounds(!GameSettings->sounds);
    // Fired after the switch, so the new sound setting is already in place when the click goes
    // out.
    Click();
}

void SettingsPopup::OnVibraPressed() {
    // This one clicks before it switches.
    Click();
    if (GameSettings) GameSettings->SetVibra(!GameSettings->vibra);
}

void SettingsPopup::OnPrivacyPressed() {
    Cube::Popups::Pause::OpenPolicyLink(GameMeta ? GameMeta->PolicyLink : std::string());
}

void SettingsPopup::OnManagePressed() {
    Cube::Popups::Pause::ShowConsentFlow();
}

void SettingsPopup::OnClosePressed() {
    Close();
}

void SettingsPopup::OnDebugPressed() {
    Close();
}

void SettingsPopup::Click() {
    if (SignalBus) SignalBus->Fire(Sounds::Signals::PlaySoundSignal("click"));
}

void SettingsPopup::Close() {
    if (auto* popups = Cube::Popups::PopupsManager::Instance.Get()) popups->Hide(this);
}

}  // namespace Popups

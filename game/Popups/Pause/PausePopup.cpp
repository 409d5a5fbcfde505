/*
 * Runs the pause menu: each show decides which optional buttons appear and draws the switches from
 * the settings. Pressing a switch changes the setting, not the picture; the settings signal then
 * brings the redraw. The ways out fire their signal first and close the popup afterwards through
 * the manager, which ends the pause once no other popup is open.
 */
#include "game/Popups/Pause/PausePopup.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/Ads/InterstitialAds/ShowInterstitialAdsSignal.h"
#include "game/Boot/Services.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/GameSettings.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/DataModel/Signals/DataSignals.h"
#include "game/Loading/LoadingSignals.h"
#include "game/Popups/Pause/PrivacyActions.h"
#include "game/Popups/Pause/SettingsToggle.h"
#include "game/Popups/PopupsManager.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"

namespace Cube::Popups::Pause {

void PausePopup::Awake() {
    GameSettings = Services::GameSettings.get();
    SignalBus = Services::SignalBus.get();
    // A shared pointer, unlike the raw ones beside it, so the configuration lives at least as long
    // as this popup holds it.
    GameMeta = Services::GameMeta;
    GameDataModel = Services::GameDataModel.get();
    // Also while closed: a switch changed anywhere redraws this popup at once.
    subscriptions.Add<DataModel::Signals::GameSettingsChanged>(&PausePopup::OnGameSettingsChanged);
}

void PausePopup::OnDestroy() {
    // Must happen here and not on disable, because the subscription is meant to work while the
    // popup is closed.
    subscriptions.Clear();
}

void PausePopup::Show() {
    Popup::Show();
    // With a start level of 5 the button is hidden at level 4 and shown from 5 on; it is hidden
    // too when the model or the configuration is missing.
    if (GoHomeButton)
        GoHomeButton->SetActive(GameDataModel && GameMeta &&
                                GameDataModel->level >= GameMeta->HomeButtonStartLevel);
    UpdateToggles();
    // Asked at every show, since the advertising SDK may have started after the last one.
    if (ManagePrivacy) ManagePrivacy->SetActive(InConsentRegion());
}

void PausePopup::UpdateToggles() {
    if (!GameSettings) return;
    if (SoundsToggle) SoundsToggle->UpdateEnable(GameSettings->sounds);
    if (VibraToggle) VibraToggle->UpdateEnable(GameSettings->vibra);
}

void PausePopup::OnGameSettingsChanged() {
    UpdateToggles();
}

void PausePopup::OnSoundsPressed() {
    // The switch first: switched off, its own click is not heard.
    if (GameSettings) GameSettings->SetSounds(!GameSettings->sounds);
    Click();
}

void PausePopup::OnVibraPressed() {
    if (GameSettings) GameSettings->SetVibra(!GameSettings->vibra);
    Click();
}

void PausePopup::OnPrivacyPressed() {
    // Without a configuration an empty link is passed, which OpenPolicyLink skips with a warning.
    OpenPolicyLink(GameMeta ? GameMeta->PolicyLink : std::string());
}

void PausePopup::OnManagePressed() {
    ShowConsentFlow();
}

void PausePopup::OnContinuePressed() {
    Click();
    // The normal close happens in the advertisement's callback, which could not run without a bus,
    // so the popup closes directly.
    if (!SignalBus) {
        Close();
        return;
    }
    // The advertising service completes at once, so the popup closes within the press.
    SignalBus->Fire(Ads::ShowInterstitialAdsSignal(Ads::InterstitialAdsAction(
        Ads::InterstitialAdsPlacement::restart, [self = engine::Ref<PausePopup>(this)] {
            if (self) self->Close();
        })));
}

void PausePopup::OnRestartPressed() {
    Click();
    // Fired while still paused; the pause ends when the popup closes right after.
    if (SignalBus) SignalBus->Fire<Signals::RestartGameFromMenuSignal>();
    Close();
}

void PausePopup::OnHomePressed() {
    Click();
    // Unlike Continue, Home asks for no advertisement before leaving.
    if (SignalBus) SignalBus->Fire<Signals::ShowRoomSceneSignal>();
    Close();
}

void PausePopup::Click() {
    if (SignalBus) SignalBus->Fire(Sounds::Signals::PlaySoundSignal("click"));
}

void PausePopup::Close() {
    if (auto* popups = PopupsManager::Instance.Get()) popups->Hide(this);
}

}  // namespace Cube::Popups::Pause

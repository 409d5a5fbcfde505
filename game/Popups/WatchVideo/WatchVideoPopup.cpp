/*
 * Runs one ad request at a time behind the locked flag. A press sets the flag and fires a signal
 * carrying callbacks; these end in Unlock, which clears the flag and hides the popup. Only the
 * first callback of the rewarded request adds a hint.
 */
#include "game/Popups/WatchVideo/WatchVideoPopup.h"

#include "engine/core/Log.h"
#include "game/Ads/InterstitialAds/ShowInterstitialAdsSignal.h"
#include "game/Ads/RewardedAds/ShowRewardedAdsSignal.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Popups/PopupsManager.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"

namespace Cube::Popups::WatchVideo {

void WatchVideoPopup::Awake() {
    SignalBus = Services::SignalBus.get();
    GameDataModel = Services::GameDataModel.get();
    if (!SignalBus || !GameDataModel) engine::Log::Error("WatchVideoPopup: the boot services are missing");
}

void WatchVideoPopup::Show() {
    Popup::Show();
    locked = false;
}

void WatchVideoPopup::OnWatchPressed() {
    // Played before the lock test, so even an ignored press clicks, while OnClosePressed stays
    // silent when locked.
    if (SignalBus) SignalBus->Fire(::Sounds::Signals::PlaySoundSignal("click"));
    if (locked || !SignalBus) return;
    // Set before firing: if a callback ran inside Fire, setting it afterwards would leave the
    // popup locked.
    locked = true;
    // The callbacks test this reference, so an answer that comes after the popup is gone does
    // nothing.
    engine::Ref<WatchVideoPopup> self(this);
    SignalBus->Fire(Ads::ShowRewardedAdsSignal(Ads::VideoAds::RewardedAdsAction(
        Ads::RewardedAdsPlacement::add_coins,
        [self] {
            if (self) self->Unlock(true);
        },
        [self] {
            if (self) self->Unlock(false);
        })));
}

void WatchVideoPopup::OnClosePressed() {
    if (locked || !SignalBus) return;
    locked = true;
    SignalBus->Fire(::Sounds::Signals::PlaySoundSignal("click"));
    engine::Ref<WatchVideoPopup> self(this);
    SignalBus->Fire(Ads::ShowInterstitialAdsSignal(
        Ads::InterstitialAdsAction(Ads::InterstitialAdsPlacement::watch_video, [self] {
            if (self) self->Unlock(false);
        })));
}

void WatchVideoPopup::Unlock(bool paid) {
    if (paid && GameDataModel) GameDataModel->AddHints(1);
    locked = false;
    if (auto* manager = PopupsManager::Instance.Get()) manager->Hide(this);
}

}  // namespace Cube::Popups::WatchVideo

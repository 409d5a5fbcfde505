/*
 * Pays the coins when Continue is pressed, then fires an interstitial request that carries the
 * next step with it. Hiding this popup and opening the ladder happen in that callback, not in the
 * press handler itself.
 */
#include "game/Popups/Rating/ReachedRankPopup.h"

#include "engine/core/Log.h"
#include "game/Ads/InterstitialAds/ShowInterstitialAdsSignal.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Rating/RatingPopup.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"

namespace Cube::Popups::Rating {

void ReachedRankPopup::Awake() {
    GameDataModel = Services::GameDataModel.get();
    SignalBus = Services::SignalBus.get();
    if (!GameDataModel || !SignalBus) engine::Log::Error("ReachedRankPopup: the boot services are missing");
}

void ReachedRankPopup::OnContinuePressed() {
    if (!GameDataModel || !SignalBus) return;
    SignalBus->Fire(Sounds::Signals::PlaySoundSignal("click"));
    // Paid before the request goes out, so the reward doesn't depend on how the advert ends.
    GameDataModel->AddCoins(RewardCoins);
    engine::Ref<ReachedRankPopup> self(this);
    SignalBus->Fire(Ads::ShowInterstitialAdsSignal(
        Ads::InterstitialAdsAction(Ads::InterstitialAdsPlacement::reached_rank, [self] {
            // The scene may be gone by the time the advert is over.
            auto* manager = PopupsManager::Instance.Get();
            if (!self || !manager) return;
            // Hides this popup first, so the ladder is shown after it has been told to go.
            manager->Hide(self.Get());
            manager->Show<RatingPopup>();
        })));
}

}  // namespace Cube::Popups::Rating

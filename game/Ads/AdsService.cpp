#include "game/Ads/AdsService.h"

#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"

namespace Ads {

void AdsService::Initialize() {
    if (auto* bus = Services::SignalBus.get()) {
        bus->Subscribe<ShowRewardedAdsSignal>(this, &AdsService::OnShowRewardedAds);
        bus->Subscribe<ShowInterstitialAdsSignal>(this, &AdsService::OnShowInterstitialAds);
    }
}

void AdsService::Setup(const std::function<void()>& continuation) {
    if (continuation) continuation();
}

void AdsService::OnShowRewardedAds(const ShowRewardedAdsSignal* signal) {
    if (signal) signal->Action().onVideoAdsFail()();
}

void AdsService::OnShowInterstitialAds(const ShowInterstitialAdsSignal* signal) {
    if (signal) signal->Action().onInterstitialComplete()();
}

}  // namespace Ads

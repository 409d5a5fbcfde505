#pragma once
// STAND-IN for the advertising service, keeping the requesters' contract: a rewarded request has no video
// to show and ends in its failure callback; an interstitial request completes at once, inside the fire;
// Setup runs its continuation at once. The advertising service's own work replaces this file.

#include <functional>

#include "game/Ads/InterstitialAds/ShowInterstitialAdsSignal.h"
#include "game/Ads/RewardedAds/ShowRewardedAdsSignal.h"

namespace Ads {

class AdsService {
  public:
    void Initialize();
    void Setup(const std::function<void()>& continuation);
    bool IsRewardedVideoReady() const { return false; }

  private:
    void OnShowRewardedAds(const ShowRewardedAdsSignal* signal);
    void OnShowInterstitialAds(const ShowInterstitialAdsSignal* signal);
};

}  // namespace Ads

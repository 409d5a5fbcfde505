#pragma once
// An interstitial request: its placement and the completion the advertising service calls once, on the
// main thread, when the interstitial step is over.

#include <functional>
#include <utility>

#include "game/Ads/InterstitialAds/InterstitialAdsPlacement.h"

namespace Ads {

class InterstitialAdsAction {
  public:
    using OnInterstitialComplete = std::function<void()>;

    // An empty completion becomes a no-op.
    InterstitialAdsAction(InterstitialAdsPlacement placement, OnInterstitialComplete onInterstitialComplete)
        : placement_(placement),
          onInterstitialComplete_(onInterstitialComplete ? std::move(onInterstitialComplete) : [] {}) {}

    InterstitialAdsPlacement Placement() const { return placement_; }
    const OnInterstitialComplete& onInterstitialComplete() const { return onInterstitialComplete_; }

  private:
    InterstitialAdsPlacement placement_;
    OnInterstitialComplete onInterstitialComplete_;
};

}  // namespace Ads

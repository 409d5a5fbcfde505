/*
 * Wraps one InterstitialAdsAction as a signal record; the reference from Action() lasts only as
 * long as that record.
 */
#pragma once

#include <utility>

#include "game/Ads/InterstitialAds/InterstitialAdsAction.h"

namespace Ads {

class ShowInterstitialAdsSignal {
  public:
    explicit ShowInterstitialAdsSignal(InterstitialAdsAction action) : action_(std::move(action)) {}
    const InterstitialAdsAction& Action() const { return action_; }

  private:
    InterstitialAdsAction action_;
};

}  // namespace Ads

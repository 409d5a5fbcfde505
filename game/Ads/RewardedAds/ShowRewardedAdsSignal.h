/*
 * Holds one rewarded-video request by value, so a copy of the record carries its own placement and
 * both callbacks.
 */
#pragma once

#include <utility>

#include "game/Ads/RewardedAds/RewardedAdsAction.h"

namespace Ads {

class ShowRewardedAdsSignal {
  public:
    explicit ShowRewardedAdsSignal(VideoAds::RewardedAdsAction action) : action_(std::move(action)) {}
    const VideoAds::RewardedAdsAction& Action() const { return action_; }

  private:
    VideoAds::RewardedAdsAction action_;
};

}  // namespace Ads

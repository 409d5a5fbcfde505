#pragma once
// A rewarded-video request: its placement and the two callbacks, exactly one of which the advertising
// service calls, once, on the main thread. The record is a copyable value, so the service can keep it
// until the video closes. A requester that may be gone by then captures a Ref, not `this`.

#include <functional>
#include <utility>

#include "game/Ads/RewardedAds/RewardedAdsPlacement.h"

namespace Ads::VideoAds {

class RewardedAdsAction {
  public:
    using OnVideoAdsSuccess = std::function<void()>;
    using OnVideoAdsFail = std::function<void()>;

    // An empty callback becomes a no-op: callers may always call both.
    RewardedAdsAction(RewardedAdsPlacement placement, OnVideoAdsSuccess onSuccess, OnVideoAdsFail onFail)
        : placement_(placement),
          onVideoAdsSuccess_(onSuccess ? std::move(onSuccess) : [] {}),
          onVideoAdsFail_(onFail ? std::move(onFail) : [] {}) {}

    RewardedAdsPlacement placement() const { return placement_; }
    const OnVideoAdsSuccess& onVideoAdsSuccess() const { return onVideoAdsSuccess_; }
    const OnVideoAdsFail& onVideoAdsFail() const { return onVideoAdsFail_; }

  private:
    RewardedAdsPlacement placement_;
    OnVideoAdsSuccess onVideoAdsSuccess_;
    OnVideoAdsFail onVideoAdsFail_;
};

}  // namespace Ads::VideoAds

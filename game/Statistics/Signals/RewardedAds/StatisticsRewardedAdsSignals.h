#pragma once
// The advertising service's reports on each rewarded request: whether a video was there, whether it was
// displayed, and how it ended.

#include "game/Ads/RewardedAds/RewardedAdsPlacement.h"
#include "game/Statistics/AdsResult.h"

namespace Statistics::Signals::RewardedAds {

class StatisticsRewardedAdsRecord {
  public:
    StatisticsRewardedAdsRecord(Ads::RewardedAdsPlacement placement, AdsResult result)
        : placement_(placement), result_(result) {}
    Ads::RewardedAdsPlacement placement() const { return placement_; }
    AdsResult result() const { return result_; }

  private:
    Ads::RewardedAdsPlacement placement_;
    AdsResult result_;
};

// success or not_available.
class StatisticsRewardedAdsAvailable : public StatisticsRewardedAdsRecord {
  public:
    using StatisticsRewardedAdsRecord::StatisticsRewardedAdsRecord;
};
// start or fail.
class StatisticsRewardedAdsStarted : public StatisticsRewardedAdsRecord {
  public:
    using StatisticsRewardedAdsRecord::StatisticsRewardedAdsRecord;
};
// clicked, watched or canceled.
class StatisticsRewardedAdsWatched : public StatisticsRewardedAdsRecord {
  public:
    using StatisticsRewardedAdsRecord::StatisticsRewardedAdsRecord;
};

}  // namespace Statistics::Signals::RewardedAds

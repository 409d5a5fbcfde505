/*
 * Declares three record types with the same content, a placement and a result, that differ only in
 * their C++ type. That type tells the stages of a request apart, since a handler names the record
 * it takes in its parameter.
 */
#pragma once
// The interstitial counterparts of the rewarded statistics records (nothing shows interstitials, so
// nothing fires them).

#include "game/Ads/InterstitialAds/InterstitialAdsPlacement.h"
#include "game/Statistics/AdsResult.h"

namespace Statistics::Signals::InterstitialAds {

class StatisticsInterstitialAdsRecord {
  public:
    StatisticsInterstitialAdsRecord(Ads::InterstitialAdsPlacement placement, AdsResult result)
        : placement_(placement), result_(result) {}
    Ads::InterstitialAdsPlacement placement() const { return placement_; }
    AdsResult result() const { return result_; }

  private:
    Ads::InterstitialAdsPlacement placement_;
    AdsResult result_;
};

// The inherited constructor is the way to build a record, so placement and result must both be
// given; nothing changes them later through the public interface.
class StatisticsInterstitialAdsAvailable : public StatisticsInterstitialAdsRecord {
  public:
    using StatisticsInterstitialAdsRecord::StatisticsInterstitialAdsRecord;
};
class StatisticsInterstitialAdsStarted : public StatisticsInterstitialAdsRecord {
  public:
    using StatisticsInterstitialAdsRecord::StatisticsInterstitialAdsRecord;
};
class StatisticsInterstitialAdsWatched : public StatisticsInterstitialAdsRecord {
  public:
    using StatisticsInterstitialAdsRecord::StatisticsInterstitialAdsRecord;
};

}  // namespace Statistics::Signals::InterstitialAds

#pragma once
// The one subscriber of the statistics records. Its handlers are hooks that report nothing: the events
// that leave the game are sent by the advertising service and the revenue bookkeeping.

#include "game/Boot/SignalBus.h"
#include "game/Statistics/Signals/InterstitialAds/StatisticsInterstitialAdsSignals.h"
#include "game/Statistics/Signals/RewardedAds/StatisticsRewardedAdsSignals.h"
#include "game/Statistics/Signals/StatisticsSignals.h"

namespace DataModel {
class GameDataModel;
}

class AppMetricsService {
  public:
    void Initialize();

    // Hooks: nothing leaves the game from here; each leaves a debug trace of what it received.
    void OnRewardedAdsAvailable(const Statistics::Signals::RewardedAds::StatisticsRewardedAdsAvailable* s);
    void OnRewardedAdsStarted(const Statistics::Signals::RewardedAds::StatisticsRewardedAdsStarted* s);
    void OnRewardedAdsWatched(const Statistics::Signals::RewardedAds::StatisticsRewardedAdsWatched* s);
    void OnInterstitialAdsAvailable(
        const Statistics::Signals::InterstitialAds::StatisticsInterstitialAdsAvailable* s);
    void OnInterstitialAdsStarted(
        const Statistics::Signals::InterstitialAds::StatisticsInterstitialAdsStarted* s);
    void OnInterstitialAdsWatched(
        const Statistics::Signals::InterstitialAds::StatisticsInterstitialAdsWatched* s);
    void OnLevelFinish(const Statistics::Signals::StatisticsLevelFinishSignal* s);
    void OnLevelStart(const Statistics::Signals::StatisticsLevelStartSignal* s);
    void OnRateUs(const Statistics::Signals::StatisticsRateUsSignal* s);

  private:
    ::SignalBus* SignalBus = nullptr;
    DataModel::GameDataModel* GameDataModel = nullptr;
    // Held for the life of the process, as the service is.
    ::SignalBus::Subscriptions<AppMetricsService> subscriptions{this};
};

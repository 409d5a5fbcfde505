/*
 * Turns statistics signals into debug log lines, one for each record received. Initialize
 * subscribes a handler per record type; a handler ignores a null record, formats the fields and
 * hands the text to Trace, which adds the common prefix. The six advertising handlers share
 * AdsFields, so their lines differ only in the leading words. No handler changes any state.
 */
#include "game/Statistics/AppMetricsService.h"

#include <string>

#include "engine/core/Log.h"
#include "game/Boot/Services.h"

namespace {

using namespace Statistics::Signals;

void Trace(const std::string& text) {
    engine::Log::Debug("AppMetrics: " + text);
}

// A template because the rewarded and interstitial records have no common base; the type of
// placement() picks the Ads::ToString overload. The result is written as its number, so
// AdsResult::watched appears as "result=4" and renumbering the enumeration would change what the
// log lines mean.
template <class TRecord>
std::string AdsFields(const TRecord* s) {
    return std::string(Ads::ToString(s->placement())) +
           " result=" + std::to_string(static_cast<int>(s->result()));
}

}  // namespace

// The handlers are subscribed here and not in a constructor, so records fired before this call
// leave no trace.
void AppMetricsService::Initialize() {
    GameDataModel = Services::GameDataModel.get();
    SignalBus = Services::SignalBus.get();
    subscriptions.Add(&AppMetricsService::OnRewardedAdsAvailable);
    subscriptions.Add(&AppMetricsService::OnRewardedAdsStarted);
    subscriptions.Add(&AppMetricsService::OnRewardedAdsWatched);
    subscriptions.Add(&AppMetricsService::OnInterstitialAdsAvailable);
    subscriptions.Add(&AppMetricsService::OnInterstitialAdsStarted);
    subscriptions.Add(&AppMetricsService::OnInterstitialAdsWatched);
    subscriptions.Add(&AppMetricsService::OnLevelFinish);
    subscriptions.Add(&AppMetricsService::OnLevelStart);
    subscriptions.Add(&AppMetricsService::OnRateUs);
}

void AppMetricsService::OnRewardedAdsAvailable(const RewardedAds::StatisticsRewardedAdsAvailable* s) {
    if (s) Trace("rewarded available " + AdsFields(s));
}
void AppMetricsService::OnRewardedAdsStarted(const RewardedAds::StatisticsRewardedAdsStarted* s) {
    if (s) Trace("rewarded started " + AdsFields(s));
}
void AppMetricsService::OnRewardedAdsWatched(const RewardedAds::StatisticsRewardedAdsWatched* s) {
    if (s) Trace("rewarded watched " + AdsFields(s));
}
void AppMetricsService::OnInterstitialAdsAvailable(
    const InterstitialAds::StatisticsInterstitialAdsAvailable* s) {
    if (s) Trace("interstitial available " + AdsFields(s));
}
void AppMetricsService::OnInterstitialAdsStarted(const InterstitialAds::StatisticsInterstitialAdsStarted* s) {
    if (s) Trace("interstitial started " + AdsFields(s));
}
void AppMetricsService::OnInterstitialAdsWatched(const InterstitialAds::StatisticsInterstitialAdsWatched* s) {
    if (s) Trace("interstitial watched " + AdsFields(s));
}
// The result is logged as a number (restart gives "result=2"), and std::to_string writes the float
// with six decimals, so a progress of 0.5 reads "progress=0.500000".
void AppMetricsService::OnLevelFinish(const StatisticsLevelFinishSignal* s) {
    if (!s) return;
    Trace("level finish level=" + std::to_string(s->level()) +
          " result=" + std::to_string(static_cast<int>(s->result())) + " time=" + std::to_string(s->time()) +
          " continue=" + std::to_string(s->continueValue()) + " random=" + (s->isRandomLevel() ? "1" : "0") +
          " progress=" + std::to_string(s->progress()));
}
void AppMetricsService::OnLevelStart(const StatisticsLevelStartSignal* s) {
    if (s) Trace("level start level=" + std::to_string(s->level()));
}
void AppMetricsService::OnRateUs(const StatisticsRateUsSignal* s) {
    if (s) Trace("rate us " + std::to_string(s->onRate()));
}

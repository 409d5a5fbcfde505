// Every statistics record reaches the metrics service with its fields, and the service sends nothing.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/sdk/SdkHost.h"
#include "game/Statistics/AppMetricsService.h"
#include "tests/game/Boot/BootFixture.h"

namespace {

using namespace Statistics;
using namespace Statistics::Signals;

// Adds nothing to the booted game; it gives these tests a suite name of their own.
class AppMetricsServiceTest : public testing_game::BootedGame {};

TEST_F(AppMetricsServiceTest, EachRecordArrivesWithItsFields) {
    Boot();
    auto& recorder = engine.GetEngine().GetSdk().Recorder();
    // Taken after Boot, so that SDK calls made during the start do not count against the service.
    const auto callsBefore = recorder.Calls().size();
    engine::ScopedLogCapture log;
    const auto rewarded = Ads::RewardedAdsPlacement::add_coins;
    const auto inter = Ads::InterstitialAdsPlacement::win;
    // Each of the six advertising records carries a different result, so a hook that mixed up its
    // record with another would log the wrong number.
    Bus().Fire(RewardedAds::StatisticsRewardedAdsAvailable(rewarded, AdsResult::not_available));
    Bus().Fire(RewardedAds::StatisticsRewardedAdsStarted(rewarded, AdsResult::fail));
    Bus().Fire(RewardedAds::StatisticsRewardedAdsWatched(rewarded, AdsResult::clicked));
    Bus().Fire(InterstitialAds::StatisticsInterstitialAdsAvailable(inter, AdsResult::success));
    Bus().Fire(InterstitialAds::StatisticsInterstitialAdsStarted(inter, AdsResult::start));
    Bus().Fire(InterstitialAds::StatisticsInterstitialAdsWatched(inter, AdsResult::watched));
    // The fields arrive as plain numbers: restart is logged as 2 and true as 1, while 0.25 is
    // exact in binary and prints without rounding digits.
    Bus().Fire(StatisticsLevelFinishSignal(12, LevelResult::restart, 95, 2, true, 0.25f));
    Bus().Fire(StatisticsLevelStartSignal(13));
    Bus().Fire(StatisticsRateUsSignal(4));

    const std::string placement(Ads::ToString(rewarded)), interPlacement(Ads::ToString(inter));
    // Placements are logged by name but results by number, so changing the order of the AdsResult
    // or LevelResult values would change these lines.
    const std::string expected[] = {
        "rewarded available " + placement + " result=1",
        "rewarded started " + placement + " result=7",
        "rewarded watched " + placement + " result=5",
        "interstitial available " + interPlacement + " result=0",
        "interstitial started " + interPlacement + " result=2",
        "interstitial watched " + interPlacement + " result=4",
        "level finish level=12 result=2 time=95 continue=2 random=1 progress=0.25",
        "level start level=13",
        "rate us 4",
    };
    // Looks for each line anywhere in the log, so the order of the records is not checked.
    for (const auto& line : expected)
        EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "AppMetrics: " + line)) << line;
    EXPECT_EQ(recorder.Calls().size(), callsBefore) << "the hooks report nothing outside";
}

}  // namespace

// The revenue report of a rewarded video comes on the SDK's worker thread: from there the service sends
// the attribution record and the social event, and hands the analytics event and the bookkeeping to the
// main thread through the Dispatcher.

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "tests/game/Ads/AdsFixture.h"

namespace {

class AdsRevenueThreadTest : public AdsFixture {
  protected:
    bool RevenueOnWorker() const override { return true; }

    // Shows one video and waits until its revenue report has run on the worker and the next frame's drain.
    void ShowOneVideo() {
        ASSERT_TRUE(WaitForVideo());
        Request();
        for (int i = 0; i < 10 && Recorder().Count("ads", "OnRewardedAdRevenuePaid") == 0; ++i) {
            engine.Step();
            Host().Core().Worker().WaitIdle();
        }
        engine.Step();
    }
};

TEST_F(AdsRevenueThreadTest, RevenueFromTheWorkerReachesTheMainThreadThroughTheDispatcher) {
    StartSdk();
    ShowOneVideo();
    auto revenue = Recorder().Calls("attribution", "TrackAdRevenue");
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_FALSE(revenue[0].onMainThread);
    EXPECT_EQ(revenue[0].Text("source"), Host().Settings().Attribution.AdRevenueSource);

    auto impressions = EventCalls("ad_impression");
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_TRUE(impressions[0].onMainThread);
    EXPECT_EQ(impressions[0].Text("ad_platform"), Host().Settings().Ads.MediationPlatformName);
    EXPECT_EQ(impressions[0].Text("ad_unit_name"), Ads().RewardedAdUnitId());
    EXPECT_EQ(impressions[0].Text("currency"), "USD");
}

TEST_F(AdsRevenueThreadTest, ABrokenRevenueValueIsKeptOutOfTheTotals) {
    StartSdk();
    Script().revenues.push_back(std::numeric_limits<double>::quiet_NaN());
    engine::ScopedLogCapture log;
    ShowOneVideo();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "skipped in the totals"));
    EXPECT_EQ(Events("ad_impression"), 1u);  // the outside reports still go out
}

}  // namespace

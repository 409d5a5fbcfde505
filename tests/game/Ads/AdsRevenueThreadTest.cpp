// The revenue report of a rewarded video comes on the SDK's worker thread: from there the service sends
// the attribution record and the social event, and hands the analytics event and the bookkeeping to the
// main thread through the Dispatcher.

#include <gtest/gtest.h>

#include <limits>
#include <thread>

#include "engine/core/Log.h"
#include "engine/sdk/AdsSdk.h"
#include "game/DataModel/Core/GameDataModel.h"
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

TEST_F(AdsRevenueThreadTest, RevenueFromAWorkerTouchesTheTotalsOnlyOnTheMainThread) {
    Ads::AdsService::RevenueContext context;
    context.mediationPlatformName = "platform";
    context.adRevenueSource = "source";
    context.attribution = &Host().Attribution();
    context.social = &Host().Social();
    engine::sdk::AdInfo info;
    info.AdUnitIdentifier = Ads().RewardedAdUnitId();
    info.NetworkName = "Network";
    info.AdFormat = "REWARDED";
    info.Revenue = 0.25;
    auto& model = *Services::GameDataModel;
    std::thread worker(
        [&] { Ads::AdsService::OnRewardedAdRevenuePaidEvent(context, info.AdUnitIdentifier, info); });
    worker.join();

    // Before the next drain only the outside reports of the worker have gone out.
    EXPECT_EQ(model.revenueAllTime, 0.0f);
    EXPECT_EQ(model.counter10VideoAds, 0);
    EXPECT_FALSE(Store().HasKey("revenueAllTime") && Store().GetFloat("revenueAllTime") != 0.0f);
    EXPECT_EQ(Events("ad_impression"), 0u);
    ASSERT_EQ(Recorder().Count("attribution", "TrackAdRevenue"), 1u);

    engine.Step();
    EXPECT_FLOAT_EQ(model.revenueAllTime, 0.25f);
    EXPECT_FLOAT_EQ(Store().GetFloat("revenueAllTime"), 0.25f);
    EXPECT_EQ(Store().GetInt("counter10VideoAds"), 1);
    // The bookkeeping's events come before the impression of the same report, all on the main thread.
    std::vector<std::string> order;
    for (const auto& call : Recorder().Calls("analytics", "LogEvent")) {
        EXPECT_TRUE(call.onMainThread);
        order.push_back(call.Text("name"));
    }
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back(), "ad_impression");
    EXPECT_EQ(Events("ad_impression"), 1u);
}

}  // namespace

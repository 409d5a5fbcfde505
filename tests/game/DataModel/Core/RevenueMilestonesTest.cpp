// The revenue and retention bookkeeping of the progress model: milestone tokens by day and threshold,
// and the two revenue windows behind "ad10view" and "revenueTH".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdk/SdkHost.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Statistics/Signals/TrackAdjustEventSignal.h"
#include "tests/game/Boot/BootFixture.h"

namespace {

// Boots with a video revenue threshold of 0.1 and collects the names of tracked events in fired.
// The subscription follows Boot, so events sent during the boot itself stay out of the list.
class RevenueMilestones : public testing_game::BootedGame {
  protected:
    void SetUp() override {
        auto meta = testing_game::TestMeta();
        meta->DefaultConfigKeys.doubleValues = {{"revenueAdTH", 0.1}};
        Boot(meta);
        Bus().Subscribe<TrackAdjustEventSignal>(
            &fired, std::function<void(const TrackAdjustEventSignal*)>(
                        [this](const TrackAdjustEventSignal* s) { fired.push_back(s->eventName); }));
    }
    DataModel::GameDataModel& Model() { return *Services::GameDataModel; }
    // Uses at, which throws for an unknown name, so a missing token fails the test instead of
    // being compared as an empty string.
    std::string Token(const std::string& name) {
        return engine.GetEngine().GetSdk().Settings().Attribution.EventTokens.at(name);
    }
    // Sets the clock relative to the first launch, from which the milestone days are measured. The
    // time is absolute, so repeated calls do not add up.
    void At(std::int64_t sinceFirstLaunch) {
        engine.Clock().SetUnixSeconds(Model().firstLaunch + sinceFirstLaunch);
    }
    std::vector<engine::sdk::SdkCall> Events(const std::string& name) {
        std::vector<engine::sdk::SdkCall> out;
        for (auto& call : engine.GetEngine().GetSdk().Recorder().Calls("analytics", "LogEvent"))
            if (call.Text("name") == name) out.push_back(call);
        return out;
    }
    std::vector<std::string> fired;
};

TEST_F(RevenueMilestones, FirstDayTokenAtLevelSevenOnceOverFiveCents) {
    Model().level = 7;
    At(1000);
    Model().AddRevenue(0.04);
    EXPECT_TRUE(fired.empty());
    // 0.04 + 0.02 = 0.06 is the first total over 0.05.
    Model().AddRevenue(0.02);
    EXPECT_EQ(fired, std::vector<std::string>{Token("usd005_Day0")});
    Model().AddRevenue(1.0);
    EXPECT_EQ(fired.size(), 1u) << "once, and the first day returns before the thresholds";
    EXPECT_EQ(Store().GetInt("usd005_Day0"), 1);
    // The total keeps growing after the token has gone out: 0.06 + 1.0. It is held as a float,
    // hence the tolerant comparison.
    EXPECT_FLOAT_EQ(Store().GetFloat("revenueAllTime"), 1.06f);
}

TEST_F(RevenueMilestones, ThresholdTokensByDay) {
    // The index counts the thresholds already passed, from 0 to 6. Index and total are put into
    // the model before the check; keys lists the expected milestones in firing order.
    struct Row {
        const char* name;
        int level;
        std::int64_t elapsed;
        int index;
        float total;
        std::vector<std::string> keys;
        int newIndex;
    };
    // Days are cut by elapsed seconds: day 2 runs from 86400 to 172800, day 3 to 259200 and day 4
    // to 345600, ends included. Outside them these rows fire nothing and the index stays. The
    // thresholds are 0.5, 1, 2, 3, 4 and 5, so a total of 1.2 from index 0 passes two, while 2.5
    // from index 2 passes just the third.
    const Row rows[] = {
        {"level 6 on day 0", 6, 1000, 0, 0.9f, {}, 0},
        {"day 3 jump over two", 1, 200000, 0, 1.2f, {"usd05_Day3", "usd1_Day3"}, 2},
        {"day 4 from index 2", 1, 300000, 2, 2.5f, {"usd2_Day4"}, 3},
        {"day 5: too late", 1, 400000, 2, 2.5f, {}, 2},
        {"86399", 1, 86399, 0, 0.6f, {}, 0},
        {"86400", 1, 86400, 0, 0.6f, {"usd05_Day2"}, 1},
        {"172800", 1, 172800, 0, 0.6f, {"usd05_Day2"}, 1},
        {"172801", 1, 172801, 0, 0.6f, {"usd05_Day3"}, 1},
        {"259200", 1, 259200, 0, 0.6f, {"usd05_Day3"}, 1},
        {"259201", 1, 259201, 0, 0.6f, {"usd05_Day4"}, 1},
        {"345600", 1, 345600, 0, 0.6f, {"usd05_Day4"}, 1},
        {"345601", 1, 345601, 0, 0.6f, {}, 0},
        {"all six at once",
         1,
         100000,
         0,
         9.0f,
         {"usd05_Day2", "usd1_Day2", "usd2_Day2", "usd3_Day2", "usd4_Day2", "usd5_Day2"},
         6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one booted model, so each clears the recorded events and overwrites the
        // level, index, total and clock left by the row before.
        fired.clear();
        Model().level = row.level;
        Model().lastRevenueEventIndex = row.index;
        Model().revenueAllTime = row.total;
        At(row.elapsed);
        // Called directly, so that the total stays as the row sets it instead of growing through
        // AddRevenue.
        Model().CheckRevenueEvents();
        std::vector<std::string> expected;
        for (const auto& key : row.keys) expected.push_back(Token(key));
        EXPECT_EQ(fired, expected);
        EXPECT_EQ(Model().lastRevenueEventIndex, row.newIndex);
    }
}

TEST_F(RevenueMilestones, AMilestoneWithoutATokenFiresNothingButCounts) {
    // At 90000 seconds, day 2, a total of 1.5 passes 0.5 and 1. The first now has no token to
    // send, yet the index moves past both, so the skipped milestone is not taken up again by a
    // later check.
    Model().eventNames.erase("usd05_Day2");
    Model().revenueAllTime = 1.5f;
    At(90000);
    Model().CheckRevenueEvents();
    EXPECT_EQ(fired, std::vector<std::string>{Token("usd1_Day2")});
    EXPECT_EQ(Model().lastRevenueEventIndex, 2);
    EXPECT_EQ(Store().GetInt("lastRevenueEventIndex"), 2);
}

TEST_F(RevenueMilestones, TheTenthReportSendsAd10ViewAndTheThresholdSendsRevenueTH) {
    // The remote configuration is not ready yet: its threshold is the asset's 0.1.
    const double reports[] = {0.03, 0.04, 0.05};
    // 0.03 + 0.04 = 0.07 stays under 0.1 and the third report brings 0.12, so one event goes out,
    // carrying the whole sum and not the threshold.
    for (double v : reports) Model().AddVideoAdRevenue(v);
    auto th = Events("revenueTH");
    ASSERT_EQ(th.size(), 1u) << "on the third report";
    EXPECT_NEAR(std::stod(th[0].Text("value")), 0.12, 1e-9);
    EXPECT_EQ(th[0].Text("currency"), "USD");
    // Sending closes this window: sum and counter return to zero in the store too. The sum is kept
    // as text, the counter as an integer.
    EXPECT_EQ(Store().GetString("revenueVideoAdsTH"), "0");
    EXPECT_EQ(Store().GetInt("counterVideoAdsTH"), 0);

    // The ten-view window has its own sum and counter, which the reset above left alone: 3 + 7
    // reports make ten, and 0.12 + 7 * 0.001 = 0.127.
    for (int i = 0; i < 7; ++i) Model().AddVideoAdRevenue(0.001);
    auto views = Events("ad10view");
    ASSERT_EQ(views.size(), 1u);
    EXPECT_NEAR(std::stod(views[0].Text("value")), 0.127, 1e-9);
    EXPECT_EQ(Store().GetInt("counter10VideoAds"), 0);
    EXPECT_EQ(Model().revenue10VideoAds, 0.0);
}

TEST_F(RevenueMilestones, BrokenRevenueStaysOutOfTheStoredTotals) {
    // A NaN or infinite total could not be brought back to a usable number by later additions, and
    // a negative report would lower it.
    const double broken[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(), -0.5};
    for (double v : broken) {
        Model().AddRevenue(v);
        Model().AddVideoAdRevenue(v);
    }
    EXPECT_EQ(Model().revenueAllTime, 0.0f);
    // A refused report does not count towards the ten views either.
    EXPECT_EQ(Model().counter10VideoAds, 0);
    EXPECT_EQ(Model().revenueVideoAdsTH, 0.0);
    EXPECT_TRUE(Events("revenueTH").empty());
}

}  // namespace

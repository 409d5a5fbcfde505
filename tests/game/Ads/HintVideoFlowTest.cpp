// A fresh boot of the puzzle scene: the first level waits for the advertising SDK's report; a hint earned
// by a video then leaves its purchase record, the revenue bookkeeping and the impression record in the
// event log, in that order.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/sdk/SdkHost.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Statistics/Signals/StatisticsSignals.h"
#include "tests/game/CoreGame/PuzzleSceneFixture.h"

namespace {

class HintVideoFlow : public testing_game::PuzzleScene {
  protected:
    engine::sdk::SdkHost& Host() { return engine.GetEngine().GetSdk(); }
    std::vector<nlohmann::json> EventLog() {
        std::vector<nlohmann::json> lines;
        std::ifstream in(engine.DataDir() / "sdk-events.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // The index of the first line from `from` on whose call (and, for analytics, event name) matches.
    static int Find(const std::vector<nlohmann::json>& lines, const std::string& call,
                    const std::string& event = {}, int from = 0) {
        for (int i = from; i < static_cast<int>(lines.size()); ++i) {
            const auto& l = lines[static_cast<std::size_t>(i)];
            if (l["call"] != call) continue;
            if (!event.empty() && l["fields"].value("name", "") != event) continue;
            return i;
        }
        return -1;
    }
};

TEST_F(HintVideoFlow, FreshBootToAPaidHintInTheEventLogWithRevenueOnTheWorkerThread) {
    auto settings = Host().Settings();
    settings.Ads.RevenueOnWorkerThread = true;
    settings.Ads.Overlay = false;
    // A threshold below one video's revenue: the bookkeeping shows in the log as "revenueTH".
    settings.Analytics.RemoteValues["revenueAdTH"] = "0.001";
    Host().Core().SetSettings(settings);

    withoutLessons = true;  // the tap lesson of level 1 holds hint requests back
    StartScene(ContentMeta(), 0);
    int levelStarts = 0;
    Bus().Subscribe<Statistics::Signals::StatisticsLevelStartSignal>(
        &levelStarts, std::function<void()>([&] { ++levelStarts; }));
    bool sdkReported = false;
    for (int i = 0; i < 600 && !Controller().IsPlaying(); ++i) {
        EXPECT_TRUE(levelStarts == 0 || sdkReported) << "a level was set up before the SDK's report";
        sdkReported = Host().Ads().IsInitialized();
        engine.Step();
    }
    ASSERT_TRUE(Controller().IsPlaying());
    EXPECT_EQ(levelStarts, 1);

    engine.Advance(2.5);  // attribution session, remote values, a video loaded
    auto& model = *Services::GameDataModel;
    model.SetHints(0);
    Bus().Fire<Cube::Signals::HintSignal>();
    for (int i = 0; i < 60 * 20 && model.hints == 0; ++i) {
        engine.Step();
        Host().Core().Worker().WaitIdle();
    }
    ASSERT_EQ(model.hints, 1) << "the video paid one hint";
    engine.Step(3);
    EXPECT_FLOAT_EQ(model.revenueAllTime, static_cast<float>(settings.Ads.RevenuePerVideo));

    const auto lines = EventLog();
    const int initialised = Find(lines, "OnSdkInitialized");
    const int attribution = Find(lines, "Start");
    const int show = Find(lines, "ShowRewardedAd");
    const int purchase = Find(lines, "LogEvent", "purchase");
    const int revenue = Find(lines, "TrackAdRevenue");
    const int social = Find(lines, "LogAppEvent");
    const int bookkeeping = Find(lines, "LogEvent", "revenueTH");
    const int impression = Find(lines, "LogEvent", "ad_impression");
    for (int i : {initialised, attribution, show, purchase, revenue, social, bookkeeping, impression})
        ASSERT_GE(i, 0);
    EXPECT_LT(initialised, attribution);
    EXPECT_LT(attribution, show);
    EXPECT_LT(show, purchase);
    EXPECT_LT(revenue, bookkeeping) << "the worker's reports go out before the main thread's";
    EXPECT_LT(bookkeeping, impression) << "the totals run before the impression of the same report";
    EXPECT_EQ(lines[static_cast<std::size_t>(revenue)]["thread"], "worker");
    EXPECT_EQ(lines[static_cast<std::size_t>(impression)]["thread"], "main");
    EXPECT_EQ(lines[static_cast<std::size_t>(purchase)]["fields"]["currency"], "USD");
    // The attribution tokens went out once the session succeeded, the new-player token first.
    const int firstToken = Find(lines, "TrackEvent");
    ASSERT_GE(firstToken, 0);
    EXPECT_GT(firstToken, Find(lines, "OnSessionSuccess"));
    EXPECT_GT(Find(lines, "OnSessionSuccess"), attribution);
    EXPECT_NE(
        lines[static_cast<std::size_t>(firstToken)]["fields"]["eventToken"].get<std::string>().find("secret"),
        std::string::npos)
        << "tokens are masked";
}

}  // namespace

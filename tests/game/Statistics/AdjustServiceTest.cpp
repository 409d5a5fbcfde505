// Attribution tokens wait until the attribution SDK reports a successful session, then go out in firing
// order, the new-player token first; a failure switches back to queueing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdk/SdkHost.h"
#include "game/Ads/AdsService.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Statistics/AdjustService.h"
#include "tests/game/Boot/BootFixture.h"

namespace {

// Plays the attribution SDK's side: Session scripts an answer and lets it arrive, Fire sends a
// token over the bus, and Tracked reads back what really went out.
class AdjustServiceTest : public testing_game::BootedGame {
  protected:
    engine::sdk::SdkHost& Host() { return engine.GetEngine().GetSdk(); }
    // Reads the tokens from the SDK host's recorder in call order, so comparing the whole list
    // checks order and duplicates as well.
    std::vector<std::string> Tracked() {
        std::vector<std::string> out;
        for (const auto& call : Host().Recorder().Calls("attribution", "TrackEvent"))
            out.push_back(call.Text("eventToken"));
        return out;
    }
    void Fire(const std::string& token) { Bus().Fire(TrackAdjustEventSignal(token)); }
    void Session(bool success) {
        // The answer is scripted before the report that uses it.
        Host().Attribution().ScriptedSessions().push_back(success);
        Host().Attribution().ReportSession();
        // The result comes after a delay, and the extra 0.1 seconds make sure the clock has passed
        // it when this returns.
        engine.Advance(Host().Settings().Attribution.SessionDelaySeconds + 0.1);
    }
};

TEST_F(AdjustServiceTest, TokensQueueUntilSuccessAndGoOutInOrder) {
    Boot();
    const std::string newPlayer =
        Services::GameDataModel->eventNames.at(DataModel::GameDataModel::NewPlayerEvent);
    Fire("tokena");  // before the advertising SDK has started attribution
    ASSERT_TRUE(Tracked().empty());

    Host().Attribution().ScriptedSessions().push_back(true);
    Services::AdsService->Setup({});
    // Two waits follow each other: the advertising SDK has to finish its start, which starts
    // attribution, and only then does the session's own delay run. Tokens must stay queued through
    // both.
    engine.Advance(Host().Settings().Ads.InitDelaySeconds + 0.1);
    ASSERT_TRUE(Host().Attribution().IsStarted());
    EXPECT_TRUE(Tracked().empty()) << "nothing before the session report";
    engine.Advance(Host().Settings().Attribution.SessionDelaySeconds + 0.1);
    EXPECT_EQ(Tracked(), (std::vector<std::string>{newPlayer, "tokena"}));
    EXPECT_TRUE(Services::AdjustService->Queue().empty());

    // While sending, a token goes out inside the fire and never enters the queue.
    Fire("tokenb");
    EXPECT_EQ(Tracked().back(), "tokenb");

    Session(false);
    Fire("tokenc");
    Fire("tokend");
    // After a failure new tokens pile up in firing order, though an earlier session had succeeded.
    EXPECT_EQ(Services::AdjustService->Queue(), (std::vector<std::string>{"tokenc", "tokend"}));
    Session(true);
    EXPECT_EQ(Tracked(), (std::vector<std::string>{newPlayer, "tokena", "tokenb", "tokenc", "tokend"}))
        << "a second success sends only what was queued since the failure";
}

TEST_F(AdjustServiceTest, EverySuccessRunsTheRetentionChecksOnTheirDays) {
    Boot();
    Services::AdsService->Setup({});
    engine.Advance(3.0);
    const auto& tokens = Host().Settings().Attribution.EventTokens;
    const std::string day1 = tokens.at("retentionDay1"), day3 = tokens.at("retentionDay3");
    auto count = [&](const std::string& token) {
        // Kept in a variable because Tracked builds a new list on each call, and begin and end
        // must belong to the same one.
        const auto t = Tracked();
        return std::count(t.begin(), t.end(), token);
    };
    struct Step {
        std::int64_t sinceFirstLaunch;
        int day1, day3;
    };
    // Seconds since the first launch, with the total sends expected by then. Day 1 opens at 86400,
    // so 86399 is one second short; day 3 opens at 3 x 86400 = 259200. The totals stay at 1
    // afterwards, because each token goes out once, however many sessions succeed.
    const Step steps[] = {{86399, 0, 0},  {86400, 1, 0},  {172800, 1, 0}, {259199, 1, 0},
                          {259200, 1, 1}, {300000, 1, 1}, {345601, 1, 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.sinceFirstLaunch);
        engine.Clock().SetUnixSeconds(Services::GameDataModel->firstLaunch + step.sinceFirstLaunch);
        Session(true);
        EXPECT_EQ(count(day1), step.day1);
        EXPECT_EQ(count(day3), step.day3);
    }
    // The sent marks are in the store too, not only in the recorder.
    EXPECT_EQ(Store().GetInt("r1Sended"), 1);
    EXPECT_EQ(Store().GetInt("r3Sended"), 1);
}

TEST_F(AdjustServiceTest, ARetentionWindowMissedIsNeverSentAndAClockSetBackSendsNothing) {
    Boot();
    Services::AdsService->Setup({});
    engine.Advance(3.0);
    // Counted after the start-up session, so the tokens it sent are not taken for retention
    // tokens.
    const auto before = Host().Recorder().Count("attribution", "TrackEvent");
    // Each value falls outside both windows: -5 is before the first launch, 172801 is one second
    // past two days, too late for day 1 and too early for day 3, and 345601 is one second past
    // four days, too late for day 3.
    for (std::int64_t e : {std::int64_t{-5}, std::int64_t{172801}, std::int64_t{345601}}) {
        engine.Clock().SetUnixSeconds(Services::GameDataModel->firstLaunch + e);
        Session(true);
    }
    EXPECT_EQ(Host().Recorder().Count("attribution", "TrackEvent"), before);
}

}  // namespace

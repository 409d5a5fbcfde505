// The advertising service on the booted game with the engine's advertising SDK stand-in, scripted: the
// once-per-run start, the one answer of every rewarded request, the reload back-off, the attribution
// tokens of paid-out videos and the interstitial that completes at once.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/sdk/SdkHost.h"
#include "game/Ads/AdsService.h"
#include "game/Ads/InterstitialAds/ShowInterstitialAdsSignal.h"
#include "game/Ads/RewardedAds/ShowRewardedAdsSignal.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Statistics/Signals/RewardedAds/StatisticsRewardedAdsSignals.h"
#include "game/Statistics/Signals/TrackAdjustEventSignal.h"
#include "tests/game/Ads/AdsFixture.h"

namespace {

using engine::sdk::AdLoadOutcome;
using engine::sdk::AdShowOutcome;
using Statistics::AdsResult;

// Three set-ups probe the gate at different moments: before the SDK's report, again while that
// report is still due, and after it. The order list records when each continuation ran, so a wrong
// release shows as a wrong sequence.
TEST_F(AdsFixture, TheSdkStartsOncePerRunAndOnlyItsReportReleasesTheFirstSetUp) {
    std::vector<std::string> order;
    Ads().Setup([&] {
        order.push_back("first");
        // By the continuation, attribution has started and a video is loading.
        EXPECT_EQ(Recorder().Count("attribution", "Start"), 1u);
        EXPECT_EQ(Recorder().Count("ads", "LoadRewardedAd"), 1u);
    });
    // Setup has returned but no frame has run, so a continuation called from inside the first
    // Setup would already show here.
    EXPECT_TRUE(order.empty());
    Ads().Setup([&] { order.push_back("second"); });  // the start was requested: at once
    EXPECT_EQ(order, (std::vector<std::string>{"second"}));

    engine.Advance(1.0);
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
    Ads().Setup([&] { order.push_back("third"); });
    EXPECT_EQ(order.back(), "third");

    // Three Setup calls lead to one key and one initialisation, so the second and third take no
    // part in starting the SDK.
    EXPECT_EQ(Recorder().Count("ads", "SetSdkKey"), 1u);
    EXPECT_EQ(Recorder().Count("ads", "InitializeSdk"), 1u);
    auto start = Recorder().Calls("attribution", "Start");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].Text("environment"), "production");
    EXPECT_EQ(start[0].Text("allowSuppressLogLevel"), "true");
    EXPECT_EQ(start[0].Text("sendInBackground"), "true");
    EXPECT_EQ(start[0].Text("appToken"), Host().Settings().Attribution.AppToken);
}

// A phone with no network never hears the SDK's report: the first start must not wait for ever.
TEST_F(AdsFixture, AnSdkThatNeverAnswersIsGivenUpAfterTheTimeLimitWithOneWarning) {
    // This is a copy, so the edits below count only once SetSettings hands them back. That has to
    // come before the first Setup, which starts the SDK.
    auto settings = Host().Settings();
    settings.Ads.NeverInitialise = true;
    settings.Ads.StartTimeoutSeconds = 10.0;
    Host().Core().SetSettings(settings);
    engine::ScopedLogCapture log;
    int ran = 0;
    Ads().Setup([&] { ++ran; });
    // 9.5 s stays just under the 10 s limit and the next 1 s crosses it at 10.5 s. The 30 s after
    // that would expose a continuation run twice or a repeated warning.
    engine.Advance(9.5);
    EXPECT_EQ(ran, 0);
    engine.Advance(1.0);
    EXPECT_EQ(ran, 1);
    engine.Advance(30.0);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has not reported ready after 10 s"));
    // Without the SDK, requests are answered at once and later scenes start at once.
    auto answers = Request();
    EXPECT_EQ(answers->fail, 1);
    // No frame runs between this call and the check, so the count must go from 1 to 2 inside Setup
    // itself.
    Ads().Setup([&] { ++ran; });
    EXPECT_EQ(ran, 2);
}

TEST_F(AdsFixture, AnSdkThatAnswersAfterTheTimeLimitStillGetsItsVideosReady) {
    auto settings = Host().Settings();
    // The report is due at 15 s and the limit at 10 s. The first advance stops at 10.5 s, between
    // the two, and the second reaches 15.5 s, just past the report.
    settings.Ads.InitDelaySeconds = 15.0;
    settings.Ads.StartTimeoutSeconds = 10.0;
    Host().Core().SetSettings(settings);
    engine::ScopedLogCapture log;
    int ran = 0;
    Ads().Setup([&] { ++ran; });
    engine.Advance(10.5);
    EXPECT_EQ(ran, 1);
    // Giving up releases the scene but does not start attribution. That waits for the SDK's real
    // report, as the count of 1 after the next advance shows.
    EXPECT_EQ(Recorder().Count("attribution", "Start"), 0u);
    engine.Advance(5.0);
    EXPECT_EQ(ran, 1);  // the report does not start the scene a second time
    EXPECT_EQ(Recorder().Count("attribution", "Start"), 1u);
    ASSERT_TRUE(WaitForVideo());
    auto answers = Request();
    engine.Advance(3.0);
    EXPECT_EQ(answers->success, 1);
    // The one warning belongs to the passed limit; the late start and the watched video add none.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

// An SDK that answers in time leaves no warning, and the limit passing later changes nothing.
TEST_F(AdsFixture, AnSdkThatAnswersInTimeIsNotGivenUp) {
    engine::ScopedLogCapture log;
    int ran = 0;
    Ads().Setup([&] { ++ran; });
    engine.Advance(20.0);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "has not reported ready"));
}

TEST_F(AdsFixture, AContinuationWhoseOwnerIsGoneIsSkipped) {
    engine::GameObject* owner = engine::SceneManager::GetActiveScene()->CreateGameObject("Controller");
    bool ran = false;
    Ads().Setup([&] { ran = true; }, engine::Ref<engine::Object>(owner));
    // The owner goes before the advance that brings the SDK's report, so the service holds a
    // continuation whose owner has died by the time it could run.
    engine::Object::Destroy(owner);
    engine.Advance(1.0);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(Ads().Inited());
    EXPECT_EQ(Recorder().Count("ads", "LoadRewardedAd"), 1u);  // the service itself went on
}

TEST_F(AdsFixture, LateSdkReportsAfterTheServiceIsGoneDoNothing) {
    bool ran = false;
    Ads().Setup([&] { ran = true; });
    // The service goes while its start is still pending. From here on the test reads only its own
    // flag and the recorder, not Ads().
    Services::Shutdown();
    engine.Advance(1.0);
    EXPECT_FALSE(ran);
    EXPECT_EQ(Recorder().Count("attribution", "Start"), 0u);
}

TEST_F(AdsFixture, EveryRewardedRequestEndsInExactlyOneCallback) {
    struct Case {
        const char* name;
        std::optional<AdShowOutcome> show;  // none: no video loaded
        bool success;
        std::vector<Statistics::AdsResult> stats;  // Available, Started, Watched in order
        int purchases;
    };
    // A click is enough to be paid: "clicked, closed early" succeeds with one purchase, while
    // "closed early" fails with none. After a click the last statistic is clicked, even when the
    // video was also watched to the end.
    const std::vector<Case> cases = {
        {"watched",
         AdShowOutcome::Watched,
         true,
         {AdsResult::success, AdsResult::start, AdsResult::watched},
         1},
        {"clicked and watched",
         AdShowOutcome::ClickedThenWatched,
         true,
         {AdsResult::success, AdsResult::start, AdsResult::clicked},
         1},
        {"clicked, closed early",
         AdShowOutcome::ClickedThenClosedEarly,
         true,
         {AdsResult::success, AdsResult::start, AdsResult::clicked},
         1},
        {"closed early",
         AdShowOutcome::ClosedEarly,
         false,
         {AdsResult::success, AdsResult::start, AdsResult::canceled},
         0},
        {"display failure", AdShowOutcome::DisplayFailed, false, {AdsResult::success, AdsResult::fail}, 0},
        {"no fill", std::nullopt, false, {AdsResult::not_available}, 0},
    };
    StartSdk();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stats.clear();
        // The recorder keeps its calls from row to row, so purchases and loads are compared with
        // counts taken here, while the statistics are simply cleared.
        const std::size_t purchasesBefore = Events("purchase");
        const std::size_t loadsBefore = Recorder().Count("ads", "LoadRewardedAd");
        engine::ScopedLogCapture log;
        if (c.show) {
            ASSERT_TRUE(WaitForVideo());
            Script().shows.push_back(*c.show);
        } else {
            // This row leans on the one before it, which ended with a new load already requested.
            // The NoFill is thus left for the reload that the throwaway request below sets off.
            Script().loads.push_back(AdLoadOutcome::NoFill);
            ASSERT_TRUE(WaitForVideo());
            Script().shows.push_back(AdShowOutcome::ClosedEarly);
            Request();  // uses the loaded video up; the reload finds no fill
            // The first retry comes 2 s after a failed load, and here the video must close and its
            // reload fail before that wait even begins. The request below therefore still finds
            // nothing ready.
            engine.Advance(2.0);
            // Drops the throwaway request's statistics. The purchase baseline needs no new
            // reading, because a video closed early records no purchase.
            stats.clear();
        }
        auto answers = Request(Ads::RewardedAdsPlacement::add_hint);
        if (!c.show) {
            // Nothing ready: answered inside the fire.
            EXPECT_EQ(answers->fail, 1);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "IsRewardedAdReady: false"));
        }
        // Gives a video time to play out. In the no-fill row the answer is already in, so this
        // time would reveal a second one.
        engine.Advance(3.0);
        EXPECT_EQ(answers->success + answers->fail, 1);
        EXPECT_EQ(answers->success, c.success ? 1 : 0);
        EXPECT_EQ(StatResults(), c.stats);
        EXPECT_EQ(Events("purchase") - purchasesBefore, static_cast<std::size_t>(c.purchases));
        if (c.show) {
            EXPECT_GT(Recorder().Count("ads", "LoadRewardedAd"), loadsBefore);  // a new video is loading
        }
        // Removes outcomes left unused, which the next row would otherwise play in place of its
        // own.
        Script().Clear();
    }
}

TEST_F(AdsFixture, ASecondRequestWhileAVideoShowsFailsAtOnceAndAStrayHiddenAnswersNobodyTwice) {
    StartSdk();
    ASSERT_TRUE(WaitForVideo());
    auto first = Request();
    engine.Step(2);  // displayed
    auto second = Request();
    EXPECT_EQ(second->fail, 1);
    engine.Advance(3.0);
    EXPECT_EQ(first->success, 1);
    EXPECT_EQ(first->fail, 0);

    ASSERT_TRUE(WaitForVideo());
    Script().shows.push_back(AdShowOutcome::DisplayFailed);
    auto third = Request();
    engine.Step(2);
    EXPECT_EQ(third->fail, 1);
    // Calls the handler directly, as if the SDK reported a close after the display failure had
    // already ended the request. Neither the third nor the first request may get another answer.
    Ads().OnRewardedAdHiddenEvent(Ads().RewardedAdUnitId(),
                                  engine::sdk::AdInfo{});  // a hidden nobody expects
    EXPECT_EQ(third->fail + third->success, 1);
    EXPECT_EQ(first->fail + first->success, 1);
}

TEST_F(AdsFixture, FailedLoadsRetryWithACappedBackOffOnUnscaledTime) {
    // The delay doubles up to the sixth failure and then stays: 2 s after one, 64 s after six, and
    // still 64 s after seven or eight.
    for (int failures = 1; failures <= 8; ++failures)
        EXPECT_FLOAT_EQ(Ads::AdsService::RetryDelaySeconds(failures), std::pow(2.0f, std::min(failures, 6)))
            << failures;

    // With no load time, the gap between two loads is the back-off itself plus the frame that
    // reports the failure.
    SetLoadDelay(0.0);
    for (int i = 0; i < 3; ++i) Script().loads.push_back(AdLoadOutcome::NoFill);
    // Scaled time stands still from here, so a back-off counted on it would not reach its first
    // reload.
    engine::Time::SetTimeScale(0.0f);
    StartSdk();
    // Loads at 0, then after 2, 4 and 8 seconds (each failure is reported a frame after its load); the
    // fourth load succeeds and resets the back-off.
    engine.Advance(15.0);
    // The waits add up to 2 + 4 + 8 = 14 s, so the 15 s advance holds the first load and all three
    // reloads.
    const auto loads = Recorder().Calls("ads", "LoadRewardedAd");
    ASSERT_EQ(loads.size(), 4u);
    const std::vector<double> waits = {2.0, 4.0, 8.0};
    for (std::size_t i = 0; i < waits.size(); ++i) {
        // Frames become seconds at 60 a second: 120 frames are 2.0 s. The 0.05 s tolerance is
        // three frames, which leaves room for the late failure report.
        const double seconds = static_cast<double>(loads[i + 1].frame - loads[i].frame) / 60.0;
        EXPECT_NEAR(seconds, waits[i], 0.05) << "reload " << i + 1;
    }
    engine.Step(2);
    EXPECT_EQ(Ads().RewardedRetryAttempt(), 0);
    EXPECT_TRUE(Ads().HasRewardedVideo());
    // The scale is set through a static call and not on an object of this test, so it is put back
    // by hand.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(AdsFixture, PaidOutVideosFireTheFifthAndFifteenthTokens) {
    std::vector<std::string> tokens;
    Bus().Subscribe<TrackAdjustEventSignal>(
        &tokens, std::function<void(const TrackAdjustEventSignal*)>(
                     [&](const TrackAdjustEventSignal* s) { tokens.push_back(s->eventName); }));
    const std::string fifth = Host().Settings().Attribution.EventToken("rewarded5");
    const std::string fifteenth = Host().Settings().Attribution.EventToken("rewarded15");
    StartSdk();
    std::vector<std::string> expected;
    for (int paid = 1; paid <= 20; ++paid) {
        // Cancels come before paid videos 4, 8, 12, 16 and 20. If they counted, the fifth token
        // would already go out at paid video 4, after three paid, one cancelled and one more paid.
        if (paid % 4 == 0) {  // a cancel now and then counts for nothing
            ASSERT_TRUE(WaitForVideo());
            Script().shows.push_back(AdShowOutcome::ClosedEarly);
            Request();
            engine.Advance(0.5);
        }
        ASSERT_TRUE(WaitForVideo());
        Request();
        engine.Advance(1.5);
        // The count starts over after the fifteenth paid video, so the twentieth is the fifth of a
        // new round and sends the first token again. The tenth sends nothing.
        if (paid == 5 || paid == 20) expected.push_back(fifth);
        if (paid == 15) expected.push_back(fifteenth);
        // Comparing the whole list after each video catches a token sent one video early or late,
        // not just a wrong total.
        ASSERT_EQ(tokens, expected) << "after paid-out video " << paid;
    }
    // Twenty paid videos less the finished round of fifteen leave 5.
    EXPECT_EQ(Ads().RewardedShowCount(), 5);
}

TEST_F(AdsFixture, TheSecondImpressionEventWaitsForLevelTenAndAFullDay) {
    struct Case {
        int level;
        std::int64_t sinceFirstLaunch;
        bool sent;
    };
    // The first two rows each miss one condition by a single step, level 9 or 86399 s. The third
    // meets both exactly, so both limits are inclusive.
    const Case cases[] = {{9, 86400, false}, {10, 86399, false}, {10, 86400, true}, {12, 200000, true}};
    auto& model = *Services::GameDataModel;
    for (const Case& c : cases) {
        model.level = c.level;
        model.firstLaunch = engine::Clock::UnixSeconds() - c.sinceFirstLaunch;
        EXPECT_EQ(Ads().CanSendAdImpression2Event(), c.sent) << c.level << " " << c.sinceFirstLaunch;
    }
    // A damaged stored first launch at the ends of the long range: the far past, and the far future.
    model.level = 10;
    // Subtracting this from the current time does not fit in 64 bits, and signed overflow is
    // undefined in C++. The age check has to cope with that and still count it as more than a day.
    model.firstLaunch = std::numeric_limits<std::int64_t>::min();
    EXPECT_TRUE(Ads().CanSendAdImpression2Event());
    model.firstLaunch = std::numeric_limits<std::int64_t>::max();
    EXPECT_FALSE(Ads().CanSendAdImpression2Event());
    model.level = 10;
    // 90000 s is a day and an hour, so the running game meets the condition and the paid video
    // below must send the second impression event.
    model.firstLaunch = engine::Clock::UnixSeconds() - 90000;
    StartSdk();
    ASSERT_TRUE(WaitForVideo());
    Request();
    engine.Advance(1.5);
    ASSERT_EQ(Events("purchase"), 1u);
    ASSERT_EQ(Events("ad_impression_2"), 1u);
    auto purchase = EventCalls("purchase")[0];
    EXPECT_EQ(purchase.Text("currency"), "USD");
    EXPECT_EQ(purchase.Text("location"), Host().Settings().Ads.CountryCode);
    EXPECT_EQ(purchase.Text("networkName"), Host().Settings().Ads.NetworkName);
    EXPECT_EQ(purchase.Text("adUnitIdentifier"), Ads().RewardedAdUnitId());
}

TEST_F(AdsFixture, InterstitialsCompleteInsideTheFireAndShowNothing) {
    StartSdk();
    int completed = 0;
    // No frame runs between the fire and the check, so the completion callback must have been
    // called inside Fire.
    Bus().Fire(Ads::ShowInterstitialAdsSignal(
        Ads::InterstitialAdsAction(Ads::InterstitialAdsPlacement::win, [&] { ++completed; })));
    EXPECT_EQ(completed, 1);
    Ads().ShowBanner();
    Ads().HideBanner();
    EXPECT_EQ(Recorder().Count("ads", "ShowRewardedAd"), 0u);
    EXPECT_TRUE(stats.empty());
}

TEST_F(AdsFixture, ARequestWhileAnEarlierVideoIsOpenIsLoggedAsBusyAndFailsAlone) {
    StartSdk();
    ASSERT_TRUE(WaitForVideo());
    Script().shows.push_back(AdShowOutcome::Watched);
    auto first = Request();
    // Capture starts after the first request, so the log checks below see only what the second one
    // and the later frames write.
    engine::ScopedLogCapture log;
    // No frame has run since the first request, so the service must count itself busy from the
    // request on, not from the moment the video is displayed.
    auto second = Request();
    EXPECT_EQ(second->fail, 1) << "answered inside the fire";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "Rewarded video busy: an earlier request's video is still open"));
    EXPECT_FALSE(log.Contains("IsRewardedAdReady: false")) << "a video was there, just taken";
    engine.Advance(3.0);
    EXPECT_EQ(first->success, 1);
    EXPECT_EQ(first->fail, 0);
    EXPECT_EQ(second->success + second->fail, 1);
}

}  // namespace

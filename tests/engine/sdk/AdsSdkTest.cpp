// The advertising SDK stand-in on the real headless frame loop: every callback on a later frame, exactly
// the callbacks of each outcome, ready state around a show, the overlay and its buttons, the consent flow.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdk/SdkHost.h"
#include "engine/sdk/SdkOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "tests/support/HeadlessEngine.h"

namespace engine::sdk {
namespace {

using Journal = std::vector<std::string>;

// Owns a whole headless engine and turns each rewarded-ad callback into a short word in the
// journal, so a test can compare complete callback sequences. A test may create two of these to
// try different settings.
class AdsFixture {
  public:
    explicit AdsFixture(bool revenueOnWorker = false, bool overlay = false) {
        SdkSettings s = SdkSettings::Defaults();
        // The delays are short but longer than a frame: a single Step shows that nothing has
        // arrived yet, and Advance(0.2) is enough to get past either of them.
        s.Ads.InitDelaySeconds = 0.1;
        s.Ads.LoadDelaySeconds = 0.1;
        s.Ads.ShowDurationSeconds = 1.0;
        s.Ads.RevenueOnWorkerThread = revenueOnWorker;
        s.Ads.Overlay = overlay;
        s.Ads.Geography = ConsentGeography::InRegion;
        host().Core().SetSettings(s);
        RewardedCallbacks c;
        c.OnLoaded = [this](const std::string&, const AdInfo&) { Note("loaded"); };
        c.OnLoadFailed = [this](const std::string&, const AdErrorInfo& e) {
            Note("load failed " + std::to_string(e.Code));
        };
        c.OnDisplayed = [this](const std::string&, const AdInfo&) { Note("displayed"); };
        c.OnDisplayFailed = [this](const std::string&, const AdErrorInfo&, const AdInfo&) {
            Note("display failed");
        };
        c.OnClicked = [this](const std::string&, const AdInfo&) { Note("clicked"); };
        c.OnRevenuePaid = [this](const std::string&, const AdInfo& info) {
            // Both values are stored before Note takes the lock. A test that finds "revenue" in
            // the journal through Take therefore also sees them complete, even when this runs on
            // the worker thread.
            revenueThread = std::this_thread::get_id();
            revenue = info.Revenue;
            Note("revenue");
        };
        c.OnHidden = [this](const std::string&, const AdInfo&) { Note("hidden"); };
        c.OnReceivedReward = [this](const std::string&, const AdReward&, const AdInfo&) { Note("reward"); };
        ads().SetRewardedCallbacks(std::move(c));
    }

    SdkHost& host() { return engine.GetEngine().GetSdk(); }
    AdsSdk& ads() { return host().Ads(); }
    const std::string& unit() { return host().Settings().Ads.RewardedAdUnitId; }

    // Locked because the revenue callback can come from the worker while the main thread reads the
    // journal.
    void Note(std::string what) {
        std::lock_guard lock(mutex);
        journal.push_back(std::move(what));
    }
    // Empties the journal as it reads, so each check sees only what arrived since the previous
    // one, and a repeated callback shows up in the next Take.
    Journal Take() {
        std::lock_guard lock(mutex);
        return std::exchange(journal, {});
    }

    // Leaves the journal empty for the caller. ASSERT needs a function returning void, and on
    // failure it leaves only this helper, not the test that called it.
    void Start() {
        ads().SetSdkKey(host().Settings().Ads.SdkKey);
        ads().InitializeSdk([this](const SdkConfiguration&) { Note("initialised"); });
        engine.Advance(0.2);
        ASSERT_EQ(Take(), Journal{"initialised"});
    }
    // Ends with one ad ready and nothing in the journal, which is the state the show tests start
    // from.
    void StartAndLoad() {
        Start();
        ads().LoadRewardedAd(unit());
        engine.Advance(0.2);
        ASSERT_EQ(Take(), Journal{"loaded"});
        ASSERT_TRUE(ads().IsRewardedAdReady(unit()));
    }

    engine::testing::HeadlessEngine engine;
    std::mutex mutex;
    Journal journal;
    std::thread::id revenueThread;
    double revenue = 0;
};

TEST(AdsSdkTest, StartReportsOnceOnALaterFrame) {
    AdsFixture f;
    ScopedLogCapture log;
    int reports = 0;
    f.ads().SetSdkKey(f.host().Settings().Ads.SdkKey);
    f.ads().InitializeSdk([&](const SdkConfiguration& c) {
        ++reports;
        EXPECT_EQ(c.CountryCode, "US");
        EXPECT_EQ(c.ConsentFlowUserGeography, ConsentGeography::InRegion);
    });
    // The second call only logs a warning. Its callback is dropped, which is why reports stays at
    // 1 and not 2.
    f.ads().InitializeSdk([&](const SdkConfiguration&) { ++reports; });
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(f.ads().IsInitialized());
    f.engine.Step();
    EXPECT_EQ(reports, 0);  // after the init delay, not at the next frame
    f.engine.Advance(0.2);
    EXPECT_EQ(reports, 1);
    // Well past the delay, to catch a second report that comes late.
    f.engine.Advance(1.0);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(f.ads().IsInitialized());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "InitializeSdk called again"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Ads SDK: initialised"));
    EXPECT_EQ(f.host().Recorder().Count("ads", "SetSdkKey"), 1u);
}

TEST(AdsSdkTest, NeverInitialiseNeverReports) {
    AdsFixture f;
    // Settings are changed by editing a copy and setting it back, here before InitializeSdk so
    // that the start already sees the new value.
    SdkSettings s = f.host().Settings();
    s.Ads.NeverInitialise = true;
    f.host().Core().SetSettings(s);
    bool reported = false;
    f.ads().InitializeSdk([&](const SdkConfiguration&) { reported = true; });
    // The normal init delay is 0.1 s, so 30 s rules out a report that is merely slow.
    f.engine.Advance(30.0);
    EXPECT_FALSE(reported);
    EXPECT_FALSE(f.ads().IsRewardedAdReady(f.unit()));
}

TEST(AdsSdkTest, LoadsAnswerOnceWithTheOutcome) {
    AdsFixture f;
    // Before the start: a failure, still on a later frame.
    f.ads().LoadRewardedAd(f.unit());
    EXPECT_TRUE(f.Take().empty());
    f.engine.Step();
    EXPECT_EQ(f.Take(), Journal{"load failed " + std::to_string(kAdErrorNotInitialised)});

    f.Start();
    f.ads().LoadRewardedAd("ffffffffffffffff");
    // One frame is enough: an unknown unit is refused without waiting for the load delay.
    f.engine.Step();
    EXPECT_EQ(f.Take(), Journal{"load failed " + std::to_string(kAdErrorUnknownAdUnit)});

    // Scripted outcomes are used in order: the next load finds no ad, the one after it succeeds.
    f.ads().Script().loads = {AdLoadOutcome::NoFill, AdLoadOutcome::Loaded};
    f.ads().LoadRewardedAd(f.unit());
    f.engine.Advance(0.2);
    EXPECT_EQ(f.Take(), Journal{"load failed " + std::to_string(kAdErrorNoFill)});
    EXPECT_FALSE(f.ads().IsRewardedAdReady(f.unit()));
    f.ads().LoadRewardedAd(f.unit());
    f.ads().LoadRewardedAd(f.unit());  // while loading: no second answer
    EXPECT_FALSE(f.ads().IsRewardedAdReady(f.unit()));
    // Long enough for both requests to have answered, so a single "loaded" shows that the second
    // was merged into the first.
    f.engine.Advance(0.5);
    EXPECT_EQ(f.Take(), Journal{"loaded"});
    EXPECT_TRUE(f.ads().IsRewardedAdReady(f.unit()));

    // Fill rate 0 from the settings.
    AdsFixture g;
    // No outcome is scripted for this fixture, so the fill rate decides, and at 0 even a known
    // unit gets no ad.
    SdkSettings s = g.host().Settings();
    s.Ads.FillRate = 0.0;
    g.host().Core().SetSettings(s);
    g.Start();
    g.ads().LoadRewardedAd(g.unit());
    g.engine.Advance(0.2);
    EXPECT_EQ(g.Take(), Journal{"load failed " + std::to_string(kAdErrorNoFill)});
}

TEST(AdsSdkTest, EachShowOutcomeGivesExactlyItsCallbacks) {
    struct Case {
        AdShowOutcome outcome;
        Journal expected;
    };
    // Revenue follows every successful display, even if the ad is closed early. The reward depends
    // on watching to the end, and a click adds one entry without changing the rest. A failed
    // display gives nothing else, not even "hidden".
    const Case cases[] = {
        {AdShowOutcome::Watched, {"displayed", "revenue", "reward", "hidden"}},
        {AdShowOutcome::ClosedEarly, {"displayed", "revenue", "hidden"}},
        {AdShowOutcome::DisplayFailed, {"display failed"}},
        {AdShowOutcome::ClickedThenWatched, {"displayed", "revenue", "clicked", "reward", "hidden"}},
        {AdShowOutcome::ClickedThenClosedEarly, {"displayed", "revenue", "clicked", "hidden"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        // A fresh engine for each case, so no ready ad, script entry or late callback carries
        // over.
        AdsFixture f;
        f.StartAndLoad();
        f.ads().Script().shows = {c.outcome};
        f.ads().ShowRewardedAd(f.unit());
        EXPECT_TRUE(f.Take().empty());  // nothing inside the call
        // The ad stops being ready inside the call, although the first callback comes only on a
        // later frame.
        EXPECT_FALSE(f.ads().IsRewardedAdReady(f.unit()));
        f.engine.Advance(3.0);
        EXPECT_EQ(f.Take(), c.expected);
        EXPECT_FALSE(f.ads().IsShowing());
        EXPECT_FALSE(f.ads().IsRewardedAdReady(f.unit()));  // used up until the next load
        // A show lasts 1 s, so six seconds in all would reveal any stray callback after "hidden".
        f.engine.Advance(3.0);
        EXPECT_TRUE(f.Take().empty());
    }
}

TEST(AdsSdkTest, RewardComesAtTheEndOfTheShowOnUnscaledTimeAndBeforeHidden) {
    AdsFixture f;
    f.StartAndLoad();
    Time::SetTimeScale(0.0f);  // a paused game still sees the video end
    f.ads().ShowRewardedAd(f.unit(), "add_hint");
    f.engine.Step();
    EXPECT_EQ(f.Take(), Journal{"displayed"});
    f.engine.Step();
    EXPECT_EQ(f.Take(), Journal{"revenue"});  // main-thread revenue setting: the frame after
    // The 1 s show began on the first step. Together with the second step this stops just short of
    // the end; the 0.1 s further down crosses it.
    f.engine.Advance(0.9);
    EXPECT_TRUE(f.Take().empty());
    EXPECT_GT(f.ads().SecondsLeft(), 0.0);
    f.engine.Advance(0.1);
    EXPECT_EQ(f.Take(), Journal{"reward"});
    // The reward and the hide are spread over two frames, so the game can handle the reward before
    // it learns that the ad has closed.
    f.engine.Step();
    EXPECT_EQ(f.Take(), Journal{"hidden"});
    const auto shows = f.host().Recorder().Calls("ads", "ShowRewardedAd");
    ASSERT_EQ(shows.size(), 1u);
    // The placement name given to the show call is kept in the recorded call.
    EXPECT_EQ(shows[0].Text("placement"), "add_hint");
}

TEST(AdsSdkTest, ASecondShowDuringAShowFailsToDisplayAndLeavesTheFirstAlone) {
    AdsFixture f;
    f.StartAndLoad();
    f.ads().ShowRewardedAd(f.unit());
    f.ads().ShowRewardedAd(f.unit());
    f.engine.Advance(3.0);
    // "display failed" answers the second call. The first show keeps its full sequence around it
    // and still gives its reward.
    EXPECT_EQ(f.Take(), (Journal{"displayed", "display failed", "revenue", "reward", "hidden"}));
}

TEST(AdsSdkTest, OverlayCountsDownAndItsCloseButtonHidesWithoutReward) {
    AdsFixture f(false, true);
    f.StartAndLoad();
    f.ads().ShowRewardedAd(f.unit());
    // The overlay appears with the "displayed" frame, not inside the show call.
    EXPECT_EQ(f.ads().VideoOverlay(), nullptr);
    f.engine.Step();
    SdkOverlay* overlay = f.ads().VideoOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Title(), "Rewarded video");
    // The countdown starts from the configured show duration of 1.0 s.
    EXPECT_EQ(overlay->Line(), "Reward in 1 s");
    EXPECT_EQ(overlay->GetGameObject()->GetComponent<ui::Canvas>()->SortingOrder(), kSdkOverlaySortingOrder);
    ASSERT_NE(overlay->SecondaryButton(), nullptr);
    EXPECT_TRUE(overlay->SecondaryButton()->Press());  // "Close"
    // Two frames let the revenue callback and the hide arrive. There is no reward, because the
    // video was closed before its end.
    f.engine.Step(2);
    EXPECT_EQ(f.Take(), (Journal{"displayed", "revenue", "hidden"}));
    EXPECT_EQ(f.ads().VideoOverlay(), nullptr);
    // The SDK lets go of its pointer first and the object is removed at the end of a frame, so the
    // search needs one more frame to come up empty.
    f.engine.Step();
    EXPECT_EQ(FindObjectOfType<SdkOverlay>(), nullptr);  // destroyed, not just let go
}

TEST(AdsSdkTest, OverlayClickButtonClicksAndTheVideoStillPlaysOut) {
    AdsFixture f(false, true);
    f.StartAndLoad();
    f.ads().ShowRewardedAd(f.unit());
    f.engine.Step();
    ASSERT_NE(f.ads().VideoOverlay(), nullptr);
    f.ads().VideoOverlay()->PrimaryButton()->Press();  // "Click ad"
    // A second press in the same show is ignored: the journal below has a single "clicked".
    f.ads().VideoOverlay()->PrimaryButton()->Press();
    f.engine.Advance(2.0);
    EXPECT_EQ(f.Take(), (Journal{"displayed", "revenue", "clicked", "reward", "hidden"}));
}

TEST(AdsSdkTest, ConsentFlowAnswersOnALaterFrameOrRefuses) {
    AdsFixture f(false, true);
    // Each answer is an optional error text: empty means the flow finished normally, a value says
    // why it was refused.
    std::vector<std::optional<std::string>> answers;
    auto ask = [&] { f.ads().ShowConsentFlowForExistingUser([&](const auto& e) { answers.push_back(e); }); };
    ask();  // before the start
    f.engine.Step();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].has_value());

    f.Start();
    ask();
    // Unlike the video overlay, the consent overlay exists as soon as the call returns.
    ASSERT_NE(f.ads().ConsentOverlay(), nullptr);
    // Refused with an error while the first request stays open, so the next answer to arrive
    // belongs to this call, and the third belongs to the first one.
    ask();  // already showing
    f.engine.Step();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[1].has_value());
    f.ads().ConsentOverlay()->PrimaryButton()->Press();  // "OK"
    // Pressing the button does not answer at once either; the callback waits for the next frame.
    EXPECT_EQ(answers.size(), 2u);
    f.engine.Step();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_FALSE(answers[2].has_value());
    EXPECT_EQ(f.ads().ConsentOverlay(), nullptr);

    // Outside the region: refused.
    AdsFixture g;
    SdkSettings s = g.host().Settings();
    s.Ads.Geography = ConsentGeography::Outside;
    g.host().Core().SetSettings(s);
    g.Start();
    std::optional<std::string> answer;
    // value_or("none") keeps two cases apart: an answer without an error would read "none", while
    // no answer at all leaves the optional empty.
    g.ads().ShowConsentFlowForExistingUser([&](const auto& e) { answer = e.value_or("none"); });
    g.engine.Step();
    EXPECT_EQ(answer, "the user is not in the consent region");
}

TEST(AdsSdkThreadTest, RevenueArrivesOnTheWorkerWithItsOwnCopy) {
    AdsFixture f(true);
    f.StartAndLoad();
    f.ads().Script().revenues = {0.034};
    f.ads().ShowRewardedAd(f.unit());
    f.engine.Step();
    // Waits for the worker to finish the callback, so revenue and revenueThread can be read
    // without a race.
    f.host().Core().Worker().WaitIdle();
    EXPECT_EQ(f.Take(), (Journal{"displayed", "revenue"}));
    EXPECT_NE(f.revenueThread, std::this_thread::get_id());
    // A default id stands for no thread. This rules out the case where the callback never ran,
    // which the check above alone would let through.
    EXPECT_NE(f.revenueThread, std::thread::id());
    EXPECT_DOUBLE_EQ(f.revenue, 0.034);
    const auto paid = f.host().Recorder().Calls("ads", "OnRewardedAdRevenuePaid");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_FALSE(paid[0].onMainThread);
    f.engine.Advance(2.0);
    // The rest of the show goes on as usual, and the main thread does not report the revenue a
    // second time.
    EXPECT_EQ(f.Take(), (Journal{"reward", "hidden"}));
}

TEST(AdsSdkThreadTest, OtherSdksTakeCallsFromTheWorker) {
    engine::testing::HeadlessEngine engine;
    SdkHost& host = engine.GetEngine().GetSdk();
    // Started first and checked, so that the calls from the worker below reach an initialised SDK.
    host.Social().Init();
    engine.Advance(0.5);
    ASSERT_TRUE(host.Social().IsInitialized());
    std::atomic<int> done{0};
    for (int i = 0; i < 20; ++i)
        host.Core().OnWorker([&host, &done] {
            AdRevenueRecord r;
            r.Revenue = 0.01;
            host.Attribution().TrackAdRevenue(r);
            host.Social().LogAppEvent("AdImpression", 0.01f, {{"fb_currency", "USD"}});
            // Counted last in the job, so a total of 20 means that both SDK calls returned in
            // every job.
            ++done;
        });
    // Main-thread calls at the same time.
    for (int i = 0; i < 20; ++i) host.Analytics().LogEvent("main");
    host.Core().Worker().WaitIdle();
    EXPECT_EQ(done.load(), 20);
    // The recorder was filled from two threads at once; full counts of 20 for each SDK show that
    // no entry was lost.
    EXPECT_EQ(host.Recorder().Count("attribution", "TrackAdRevenue"), 20u);
    EXPECT_EQ(host.Recorder().Count("social", "LogAppEvent"), 20u);
    EXPECT_EQ(host.Recorder().Count("analytics", "LogEvent"), 20u);
}

}  // namespace
}  // namespace engine::sdk

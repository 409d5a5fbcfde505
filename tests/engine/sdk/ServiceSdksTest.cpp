// Attribution, analytics with remote configuration, and social stand-ins on the headless frame loop.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/sdk/SdkHost.h"
#include "tests/support/HeadlessEngine.h"

namespace engine::sdk {
namespace {

TEST(AttributionSdkTest, SessionsReportInScriptOrderOnLaterFrames) {
    engine::testing::HeadlessEngine engine;
    AttributionSdk& sdk = engine.GetEngine().GetSdk().Attribution();
    ScopedLogCapture log;
    // The event is lost, not kept for later, and the warning is the only sign of it.
    sdk.TrackEvent("abc123");  // before the start: dropped
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "before the start"));

    std::vector<std::string> reports;
    // Outcomes are used from the front, so the first session fails and the second succeeds. Once
    // the list is used up, the settings decide.
    sdk.ScriptedSessions() = {false, true};
    AttributionConfig config;
    // Takes the token from the settings so that the last check searches the log for the value
    // really in use.
    config.AppToken = engine.GetEngine().GetSdk().Settings().Attribution.AppToken;
    config.OnSessionSuccess = [&] { reports.push_back("success"); };
    config.OnSessionFailure = [&] { reports.push_back("failure"); };
    sdk.Start(config);
    // A second start is allowed: it warns, but is still recorded as a call.
    sdk.Start(config);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "started again"));
    // Start only schedules the report. Callbacks run while frames advance, so script code is not
    // entered from inside its own call.
    EXPECT_TRUE(reports.empty());
    engine.Advance(1.05);
    EXPECT_EQ(reports, std::vector<std::string>{"failure"});
    engine.Advance(1.0);
    EXPECT_EQ(reports, (std::vector<std::string>{"failure", "success"}));
    // Both scripted outcomes are spent by now, so this third report shows the fallback.
    sdk.ReportSession();  // from the settings: success
    engine.Advance(1.1);
    EXPECT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports.back(), "success");

    sdk.TrackEvent("abc123");
    const auto calls = engine.GetEngine().GetSdk().Recorder().Calls("attribution", "Start");
    // An assertion that stops the test, because calls[0] is read next.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Text("environment"), "production");
    // The capture covers both starts, so neither they nor the repeat warning may print the token.
    EXPECT_FALSE(log.Contains(config.AppToken));
}

TEST(AnalyticsSdkTest, RemoteConfigChainAnswersOnTheMainThreadWithSources) {
    engine::testing::HeadlessEngine engine;
    SdkHost& host = engine.GetEngine().GetSdk();
    // The settings are copied, changed and set as a whole. Editing s alone would not change what
    // the host uses.
    SdkSettings s = host.Settings();
    // revenueAdTH also gets a default of 0.1 below, so reading 0.1 or 0.25 tells which source
    // answered. only_remote has no default, and reached_rank_delay has no remote value.
    s.Analytics.RemoteValues = {{"revenueAdTH", "0.25"}, {"only_remote", "x"}};
    host.Core().SetSettings(s);
    AnalyticsSdk& sdk = host.Analytics();
    RemoteConfig& rc = sdk.GetRemoteConfig();

    std::vector<std::string> steps;
    auto check = sdk.CheckAndFixDependenciesAsync();
    // Each step starts inside the continuation of the one before, so the order in steps follows
    // from the chain and not from timing. The lambdas capture locals by reference, which works
    // because they run within Advance below.
    check.ContinueWith([&](const Task<DependencyStatus>& t) {
        steps.push_back("dependencies " + std::string(ToString(t.Result())));
        rc.SetDefaultsAsync({{"revenueAdTH", 0.1}, {"reached_rank_delay", std::int64_t{60}}})
            .ContinueWith([&](const Task<void>&) {
                steps.push_back("defaults");
                EXPECT_EQ(rc.GetValue("revenueAdTH").Source(), ValueSource::DefaultValue);
                EXPECT_DOUBLE_EQ(rc.GetValue("revenueAdTH").DoubleValue(), 0.1);
                rc.FetchAsync(0).ContinueWith([&](const Task<void>& fetch) {
                    steps.push_back(fetch.IsCompletedSuccessfully() ? "fetched" : "fetch failed");
                    EXPECT_EQ(rc.Info().LastFetchStatus, FetchStatus::Success);
                    // A successful fetch only stores the new values. Reads keep answering 0.1
                    // until ActivateAsync has finished, so values do not change under a running
                    // game.
                    EXPECT_EQ(rc.GetValue("revenueAdTH").Source(),
                              ValueSource::DefaultValue);  // not active yet
                    // The result tells whether activation brought in something new; false would
                    // add "unchanged".
                    rc.ActivateAsync().ContinueWith([&](const Task<bool>& a) {
                        steps.push_back(a.Result() ? "activated" : "unchanged");
                    });
                });
            });
    });
    // Nothing has run before the first frame, and the default instance stays null until the
    // dependency check comes back available.
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(sdk.DefaultInstance(), nullptr);
    engine.Advance(2.0);
    EXPECT_EQ(steps,
              (std::vector<std::string>{"dependencies available", "defaults", "fetched", "activated"}));
    EXPECT_NE(sdk.DefaultInstance(), nullptr);
    EXPECT_EQ(rc.GetValue("revenueAdTH").Source(), ValueSource::RemoteValue);
    EXPECT_DOUBLE_EQ(rc.GetValue("revenueAdTH").DoubleValue(), 0.25);
    EXPECT_EQ(rc.GetValue("reached_rank_delay").LongValue(), 60);
    // A key known to neither source is no error: it reads as an empty static value.
    EXPECT_EQ(rc.GetValue("missing").Source(), ValueSource::StaticValue);
    EXPECT_EQ(rc.GetValue("missing").StringValue(), "");
    // The keys are the sorted union of defaults and remote values, with revenueAdTH listed once
    // though both hold it.
    EXPECT_EQ(rc.Keys(), (std::vector<std::string>{"only_remote", "reached_rank_delay", "revenueAdTH"}));
}

TEST(AnalyticsSdkTest, FailuresEndTheirTasksAndSayWhy) {
    engine::testing::HeadlessEngine engine;
    SdkHost& host = engine.GetEngine().GetSdk();
    SdkSettings s = host.Settings();
    // The settings script both failures, so no real network or device state is involved.
    s.Analytics.FetchSucceeds = false;
    s.Analytics.DependencyStatus = "unavailable_missing";
    host.Core().SetSettings(s);
    auto check = host.Analytics().CheckAndFixDependenciesAsync();
    auto fetch = host.Analytics().GetRemoteConfig().FetchAsync(0);
    engine.Advance(1.0);
    // An unavailable dependency is an ordinary result of a finished task, while the failed fetch
    // below faults its task. Callers have to check the two in different ways.
    EXPECT_EQ(check.Result(), DependencyStatus::UnavailableMissing);
    EXPECT_EQ(host.Analytics().DefaultInstance(), nullptr);
    EXPECT_TRUE(fetch.IsFaulted());
    EXPECT_EQ(host.Analytics().GetRemoteConfig().Info().LastFetchStatus, FetchStatus::Failure);
    (void)fetch.Exception();
}

TEST(AnalyticsSdkTest, TypedReadsOfRemoteText) {
    // One remote text with the answer expected from each typed read. Text that does not fit a type
    // gives zero or false instead of an error.
    struct Case {
        const char* text;
        double asDouble;
        std::int64_t asLong;
        bool asBool;
    };
    // Whole numbers are cut toward zero, so -7.9 gives -7 and not -8. 1e20 is above the 64-bit
    // maximum of about 9.22e18 and is held at that limit. 9007199254740993 is 2^53 + 1, which a
    // double cannot hold, so the integer read must not go through one. " true " counts despite its
    // spaces, and "1" is true while "42" is not.
    const Case cases[] = {
        {"7.9", 7.9, 7, false},
        {"-7.9", -7.9, -7, false},
        {"abc", 0.0, 0, false},
        {"nan", 0.0, 0, false},
        {"1e20", 1e20, std::numeric_limits<std::int64_t>::max(), false},
        {"-1e300", -1e300, std::numeric_limits<std::int64_t>::min(), false},
        {"42", 42.0, 42, false},
        {"9007199254740993", 9007199254740992.0, 9007199254740993, false},
        {" true ", 0.0, 0, true},
        {"1", 1.0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ConfigValue v(c.text, ValueSource::RemoteValue);
        EXPECT_DOUBLE_EQ(v.DoubleValue(), c.asDouble);
        EXPECT_EQ(v.LongValue(), c.asLong);
        EXPECT_EQ(v.BooleanValue(), c.asBool);
    }
}

TEST(AnalyticsSdkTest, EventsKeepTheirParameterOrder) {
    engine::testing::HeadlessEngine engine;
    SdkHost& host = engine.GetEngine().GetSdk();
    host.Analytics().LogEvent("purchase", {{"adUnitIdentifier", std::string("u")},
                                           {"currency", std::string("USD")},
                                           {"value", 0.5},
                                           {"count", std::int64_t{3}}});
    host.Analytics().SetConsent({{ConsentType::AdStorage, ConsentStatus::Granted}});
    const auto calls = host.Recorder().Calls("analytics", "LogEvent");
    ASSERT_EQ(calls.size(), 1u);
    // The event's own name is recorded as the first field, followed by the parameters as passed.
    // Sorting would put count before currency and fail the comparison.
    std::vector<std::string> names;
    for (const auto& f : calls[0].fields) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"name", "adUnitIdentifier", "currency", "value", "count"}));
    EXPECT_EQ(calls[0].Text("value"), "0.5");
    // The enum values are recorded as lower-case text, with the consent type as the field's name.
    EXPECT_EQ(host.Recorder().Calls("analytics", "SetConsent")[0].Text("ad_storage"), "granted");
}

TEST(SocialSdkTest, InitCompletesLaterAndEventsBeforeItAreDropped) {
    engine::testing::HeadlessEngine engine;
    SocialSdk& sdk = engine.GetEngine().GetSdk().Social();
    ScopedLogCapture log;
    // Dropped for good: the recorder holds only one LogAppEvent at the end, although two are made.
    sdk.LogAppEvent("early");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "before Init"));
    int completions = 0;
    // A counter, not a flag, so a completion that ran twice would show.
    sdk.Init([&] { ++completions; });
    // Neither the callback nor the initialized state may come inside Init itself; both wait for a
    // later frame.
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(sdk.IsInitialized());
    engine.Advance(0.5);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(sdk.IsInitialized());
    sdk.ActivateApp();
    // 0.5 is exact as a float, so its recorded text is "0.5" without stray digits.
    sdk.LogAppEvent("AdImpression", 0.5f, {{"fb_currency", "USD"}});
    const auto events = engine.GetEngine().GetSdk().Recorder().Calls("social", "LogAppEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Text("fb_currency"), "USD");
    EXPECT_EQ(events[0].Text("valueToSum"), "0.5");
}

}  // namespace
}  // namespace engine::sdk

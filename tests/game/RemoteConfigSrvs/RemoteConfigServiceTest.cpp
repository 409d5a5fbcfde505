// The remote configuration through its start-up chain on the analytics stand-in: which source answers
// in each phase, and remote text that is no usable number.

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.h"
#include "engine/sdk/SdkHost.h"
#include "game/RemoteConfigSrvs/RemoteConfigService.h"
#include "tests/game/Boot/BootFixture.h"

namespace {

// Fixture over a local copy of the SDK settings. A test edits the copy, hands it over with Apply
// and then boots, so the start-up chain runs under it. An edit without Apply does not reach the
// SDK.
class RemoteConfigTest : public testing_game::BootedGame {
  protected:
    engine::sdk::SdkHost& Host() { return engine.GetEngine().GetSdk(); }
    // A reference into the local copy, not into the SDK.
    engine::sdk::AnalyticsSettings& Analytics() { return settings.Analytics; }
    void Apply() { Host().Core().SetSettings(settings); }

    // The local defaults differ from the remote values in SetUp (45 against 90, 0.05 against
    // 0.25), so a value read back tells which source answered.
    static std::shared_ptr<GameMeta> Meta() {
        auto meta = testing_game::TestMeta();
        meta->DefaultConfigKeys.integerValues = {{"reached_rank_delay", 45}};
        meta->DefaultConfigKeys.doubleValues = {{"revenueAdTH", 0.05}};
        return meta;
    }
    // The delays put the phases at known times: the dependency check ends at 0.2 s and the fetch,
    // 0.5 s long, at about 0.7 s. Booting is left to the tests, which first change these settings.
    void SetUp() override {
        settings = Host().Settings();
        Analytics().DependencyDelaySeconds = 0.2;
        Analytics().TaskDelaySeconds = 0.0;
        Analytics().FetchDelaySeconds = 0.5;
        Analytics().RemoteValues = {{"revenueAdTH", "0.25"}, {"reached_rank_delay", "90"}};
    }
    // Looked up at each call, because a test may shut the services down and boot them again.
    RemoteConfigService& Remote() { return *Services::RemoteConfigService; }

    engine::sdk::SdkSettings settings;
};

// Boots anew for each row and stops the clock inside one phase. Until the remote values are
// activated, both keys answer with the local defaults, whether the chain is waiting or has failed.
TEST_F(RemoteConfigTest, EachPhaseAnswersFromItsSource) {
    struct Row {
        const char* phase;
        const char* dependency;
        bool fetchSucceeds;
        double taskDelay;
        double advance;
        double revenueAdTH;
        int rankDelay;
    };
    // The third row stops at 0.3 s, after the check but with the next task held back for 5 s. The
    // fourth stops at 0.4 s, between the check at 0.2 s and the end of the fetch near 0.7 s.
    const Row rows[] = {
        {"before the dependency check", "available", true, 0.0, 0.0, 0.05, 45},
        {"dependency failed", "unavailable_missing", true, 0.0, 2.0, 0.05, 45},
        {"ready, defaults not registered yet", "available", true, 5.0, 0.3, 0.05, 45},
        {"defaults registered, fetch under way", "available", true, 0.0, 0.4, 0.05, 45},
        {"fetch failed", "available", false, 0.0, 2.0, 0.05, 45},
        // Last: the SDK keeps what it activated, as a device keeps it between runs.
        {"activated", "available", true, 0.0, 2.0, 0.25, 90},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.phase);
        Analytics().DependencyStatus = row.dependency;
        Analytics().FetchSucceeds = row.fetchSucceeds;
        Analytics().TaskDelaySeconds = row.taskDelay;
        // Settings first, then the shutdown, then the boot: the new chain must start under this
        // row's values.
        Apply();
        Services::Shutdown();
        // Opened before Boot, so messages from the start of the chain are caught too.
        engine::ScopedLogCapture log;
        Boot(Meta());
        if (row.advance > 0) engine.Advance(row.advance);
        EXPECT_DOUBLE_EQ(Remote().GetDoubleValue("revenueAdTH"), row.revenueAdTH);
        EXPECT_EQ(Remote().GetIntValue("reached_rank_delay"), row.rankDelay);
        const bool dependencyFailed = std::string(row.dependency) != "available";
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "unavailable_missing"), dependencyFailed);
        // Ready means that the dependency check has passed, not that remote values are there: the
        // rows with a fetch under way or failed are ready as well.
        EXPECT_EQ(Remote().IsReady(), !dependencyFailed && row.advance > 0.2);
        // A failed fetch logs nothing after "Fetching data...".
        if (!row.fetchSucceeds) {
            EXPECT_TRUE(log.Contains("Fetching data..."));
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
            EXPECT_FALSE(log.Contains("Remote data loaded"));
        }
        if (std::string(row.phase) == "activated") {
            EXPECT_TRUE(log.Contains("Remote data loaded and ready"));
        }
    }
}

// Fractions are cut towards zero, so -7.9 gives -7. 1e400 is too large for a double and counts as
// infinite, which gives the default, while 1e20 is finite and is clamped.
TEST_F(RemoteConfigTest, RemoteIntegersAreTruncatedSafely) {
    struct Row {
        const char* text;
        int expected;
    };
    // Not finite: the local default (45); out of the int range: clamped; no number: the SDK's 0.
    const Row rows[] = {{"7.9", 7},        {"-7.9", -7},       {"abc", 0},  {"nan", 45},
                        {"1e20", INT_MAX}, {"-1e20", INT_MIN}, {"inf", 45}, {"1e400", 45}};
    Apply();
    Boot(Meta());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        Analytics().RemoteValues = {{"reached_rank_delay", row.text}, {"revenueAdTH", row.text}};
        Apply();
        // A new service for each text, started after Apply, so it goes through its own fetch and
        // reads this row's value.
        RemoteConfigService service;
        service.Initialize();
        // Twice the 0.7 s or so that the chain needs.
        engine.Advance(1.5);
        ASSERT_TRUE(service.IsReady());
        EXPECT_EQ(service.GetIntValue("reached_rank_delay"), row.expected);
        const double asDouble = service.GetDoubleValue("revenueAdTH");
        // The same text is read as a double, where no row may let nan or infinity through to the
        // caller.
        EXPECT_TRUE(std::isfinite(asDouble));
    }
}

// Remote text that is no number used to read as 0 unreported, and a non-finite one warned at every read.
TEST_F(RemoteConfigTest, UnusableRemoteTextIsReportedOnceForItsKey) {
    Analytics().RemoteValues = {{"reached_rank_delay", "soon"}, {"revenueAdTH", "inf"}};
    Apply();
    // Captures from before the boot, so a report made at activation counts as well as one made at
    // a read.
    engine::ScopedLogCapture log;
    Boot(Meta());
    engine.Advance(1.5);
    ASSERT_TRUE(Remote().IsReady());
    // Three reads of each key, against one expected warning for each below.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Remote().GetIntValue("reached_rank_delay"), 0) << "no number reads as 0";
        EXPECT_DOUBLE_EQ(Remote().GetDoubleValue("revenueAdTH"), 0.05) << "not finite: the local default";
    }
    // Counts by level and text, since the total of warnings would mix the two keys.
    auto warnings = [&](std::string_view text) {
        std::size_t n = 0;
        for (const auto& record : log.Sink().Records())
            if (record.level == engine::LogLevel::Warning && record.text.find(text) != std::string::npos) ++n;
        return n;
    };
    EXPECT_EQ(warnings("\"reached_rank_delay\" is no number: \"soon\""), 1u);
    EXPECT_EQ(warnings("\"revenueAdTH\" is not a finite number"), 1u);
}

TEST_F(RemoteConfigTest, AMissingKeyBeforeReadyIsZeroWithAWarning) {
    Apply();
    Boot(Meta());
    // Opened after the boot, so the count of 3 holds only the three reads. The clock has not
    // moved, so the dependency check is still pending.
    engine::ScopedLogCapture log;
    EXPECT_EQ(Remote().GetIntValue("no_such_key"), 0);
    EXPECT_EQ(Remote().GetDoubleValue("no_such_key"), 0.0);
    EXPECT_EQ(Remote().GetStringValue("no_such_key"), "");
    // One warning for each read here, even though the key is the same.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no_such_key"));
}

// Two kinds of duplicate: "dup" stands in both the integer and the double list, "revenueAdTH"
// twice among the doubles. The first entry wins, and the integers count as earlier, so "dup" stays
// 5.
TEST_F(RemoteConfigTest, ADuplicateDefaultIsLoggedAndTheFirstKept) {
    auto meta = Meta();
    meta->DefaultConfigKeys.integerValues.push_back({"dup", 5});
    meta->DefaultConfigKeys.doubleValues.push_back({"dup", 9.5});
    meta->DefaultConfigKeys.doubleValues.push_back({"revenueAdTH", 0.7});
    // Far beyond the 0.5 s the test runs, so no remote value can hide which default was kept.
    Analytics().FetchDelaySeconds = 30.0;
    Apply();
    engine::ScopedLogCapture log;
    Boot(meta);
    engine.Advance(0.5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"dup\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"revenueAdTH\""));
    // The chain goes on: the defaults are registered and the fetch is asked for.
    EXPECT_TRUE(log.Contains("Fetching data..."));
    EXPECT_EQ(Remote().GetIntValue("dup"), 5);
    EXPECT_DOUBLE_EQ(Remote().GetDoubleValue("revenueAdTH"), 0.05);
}

}  // namespace

// The shared core: settings and their shape checks, the delivery queue, the event log.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/sdk/SdkHost.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/HeadlessEngine.h"

namespace engine::sdk {
namespace {

// CUBE_SOURCE_DIR must be defined by the build as the source root. The tests thus read the
// settings file in the source tree, whatever the working directory is.
std::filesystem::path ShippedSettings() {
    return std::filesystem::path(CUBE_SOURCE_DIR) / "content/config/sdk.json";
}

// Replaces a file that exists. The stream is a temporary, so the text is flushed and the file
// closed when the statement ends. The folder must exist already.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// A file that cannot be opened reads as an empty string, so a caller learns of it by what it fails
// to find in the text.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SdkSettingsTest, ShippedFileHasEveryAccountValueInShape) {
    ScopedLogCapture log;
    // The empty second path means no user override, so the values checked are the file's own.
    SdkSettings s = SdkSettings::Load(ShippedSettings(), {});
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(IsSdkKeyShape(s.Ads.SdkKey));
    EXPECT_TRUE(IsLowerHex(s.Ads.RewardedAdUnitId, 16));
    EXPECT_TRUE(IsLowerAlnum(s.Attribution.AppToken, 12));
    // Every token the game reads is there, and the code defaults have the same names.
    const SdkSettings defaults = SdkSettings::Defaults();
    EXPECT_EQ(defaults.Validate(), 0);
    for (const auto& [name, token] : defaults.Attribution.EventTokens)
        EXPECT_TRUE(s.Attribution.EventTokens.count(name)) << name;
    // The loop finds every default name in the file; equal sizes then rule out extra names, so the
    // two sets are the same.
    EXPECT_EQ(s.Attribution.EventTokens.size(), defaults.Attribution.EventTokens.size());
}

TEST(SdkSettingsTest, WronglyShapedValuesWarnWithoutTheirValue) {
    struct Case {
        const char* setting;
        // A plain function pointer is enough because the lambdas capture nothing; the value is
        // passed in so that the test can also search the log for it.
        void (*spoil)(SdkSettings&, const std::string&);
        std::string value;
    };
    const Case cases[] = {
        {"Ads.SdkKey", [](SdkSettings& s, const std::string& v) { s.Ads.SdkKey = v; },
         std::string(86, 'k') + "-"},  // 87 chars
        {"Ads.SdkKey", [](SdkSettings& s, const std::string& v) { s.Ads.SdkKey = v; },
         std::string(86, 'k')},  // no dash
        {"Ads.RewardedAdUnitId", [](SdkSettings& s, const std::string& v) { s.Ads.RewardedAdUnitId = v; },
         "0123456789ABCDEF"},  // upper case
        {"Attribution.AppToken", [](SdkSettings& s, const std::string& v) { s.Attribution.AppToken = v; },
         "secretsecre"},  // 11 chars
        {"Attribution.EventTokens.rewarded5",
         [](SdkSettings& s, const std::string& v) { s.Attribution.EventTokens["rewarded5"] = v; }, "sec_et"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting + std::string(" = ") + c.value);
        SdkSettings s = SdkSettings::Defaults();
        c.spoil(s, c.value);
        ScopedLogCapture log;
        // Validate() returns how many values are badly shaped. Each case starts from fresh
        // defaults, which give 0, so 1 means the spoilt value and no other.
        EXPECT_EQ(s.Validate(), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.setting));
        // Searches every level: the warning may name the setting, but the value itself must not
        // reach the log.
        EXPECT_FALSE(log.Contains(c.value));
    }
}

TEST(SdkSettingsTest, UserOverrideReplacesOnlyTheMembersItHolds) {
    engine::testing::TempDir dir;
    WriteFile(dir.Path() / "sdk.json",
              R"({"Ads": {"FillRate": 0.25}, "Attribution": {"EventTokens": {"rewarded5": "zz99zz"}}})");
    ScopedLogCapture log;
    const SdkSettings shipped = SdkSettings::Load(ShippedSettings(), {});
    const SdkSettings s = SdkSettings::Load(ShippedSettings(), dir.Path() / "sdk.json");
    EXPECT_DOUBLE_EQ(s.Ads.FillRate, 0.25);
    EXPECT_EQ(s.Ads.SdkKey, shipped.Ads.SdkKey);
    EXPECT_EQ(s.Attribution.EventToken("rewarded5"), "zz99zz");
    // "rewarded5" and "rewarded15" sit in the same JSON object and the override holds just the
    // first, so this shows the merge goes down to single members and does not swap whole objects.
    EXPECT_EQ(s.Attribution.EventToken("rewarded15"), shipped.Attribution.EventToken("rewarded15"));
}

TEST(SdkSettingsTest, BadFilesAreNamedAndTheRestStands) {
    engine::testing::TempDir dir;
    WriteFile(dir.Path() / "sdk.json", R"({"Ads": {"FillRate": "lots"}, "Analytics": )");  // not JSON
    ScopedLogCapture log;
    // Neither file can be used, the first being absent and the second cut off, so the result rests
    // on the defaults and both names must be in the log.
    const SdkSettings s = SdkSettings::Load(dir.Path() / "missing.json", dir.Path() / "sdk.json");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sdk.json"));
    EXPECT_EQ(s.Ads.SdkKey, SdkSettings::Defaults().Ads.SdkKey);

    SdkSettings odd = SdkSettings::Defaults();
    odd.Ads.FillRate = 3.0;
    odd.Ads.LoadDelaySeconds = -1.0;
    // Out-of-range numbers are pulled to the nearest bound and warned about: a fill rate of 3.0
    // becomes 1.0, a delay of -1.0 becomes 0.0.
    odd.ClampBehaviour();
    EXPECT_DOUBLE_EQ(odd.Ads.FillRate, 1.0);
    EXPECT_DOUBLE_EQ(odd.Ads.LoadDelaySeconds, 0.0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ads.FillRate"));
}

TEST(SdkDeliveryQueueTest, DeliversOnALaterPumpAfterTheDelay) {
    DeliveryQueue q;
    std::vector<std::string> got;
    // Gives the queue its clock: the delays of the posts below count from 10.0, so the one with
    // 0.5 is due at 10.5.
    q.Pump(10.0);
    q.Post([&] {
        got.push_back("a");
        q.Post([&] { got.push_back("posted inside a pump"); });
    });
    q.Post([&] { got.push_back("late"); }, 0.5);
    q.Post([&] { got.push_back("b"); });
    EXPECT_TRUE(got.empty());  // never inside Post
    q.Pump(10.1);
    // "a" and "b" keep their posting order. The entry that "a" posts while the pump runs is left
    // for the next one, so a callback that keeps posting cannot hold a pump for ever.
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b"}));
    q.Pump(10.2);
    EXPECT_EQ(got.back(), "posted inside a pump");
    // 10.49 is still before 10.5, so the size stays at 3; the pump at exactly 10.5 delivers.
    q.Pump(10.49);
    EXPECT_EQ(got.size(), 3u);
    q.Pump(10.5);
    EXPECT_EQ(got.back(), "late");
    EXPECT_EQ(q.Pending(), 0u);
}

// A long run makes tens of calls a level for ever: the record keeps the latest ones and counts them all.
TEST(SdkRecorderTest, KeepsTheLatestCallsOfALongRunAndCountsEveryOne) {
    SdkCore core;
    constexpr int kCalls = 20000;
    // Every fourth call is SetUserProperty, so 20000 calls make 5000 of those and 15000 LogEvent.
    for (int i = 0; i < kCalls; ++i)
        core.RecordCall("analytics", i % 4 == 0 ? "SetUserProperty" : "LogEvent",
                        {SdkField::Integer("i", i), SdkField::Text("name", "level_start")});
    const auto kept = core.Recorder().Calls();
    ASSERT_FALSE(kept.empty());
    EXPECT_LE(kept.size(), 5000u);
    EXPECT_EQ(kept.back().Text("i"), std::to_string(kCalls - 1));
    // The kept calls are an unbroken run up to the newest: if 5000 are kept, the first of them is
    // number 15000.
    EXPECT_EQ(kept.front().Text("i"), std::to_string(kCalls - static_cast<int>(kept.size())));
    // 15000 is more than the record may keep, so the counts must be held apart from the kept
    // calls.
    EXPECT_EQ(core.Recorder().Count("analytics", "LogEvent"), static_cast<std::size_t>(kCalls * 3 / 4));
    EXPECT_EQ(core.Recorder().Count("analytics", "SetUserProperty"), static_cast<std::size_t>(kCalls / 4));
    const auto latestLogs = core.Recorder().Calls("analytics", "LogEvent");
    ASSERT_FALSE(latestLogs.empty());
    // The last call, 19999, leaves 3 when divided by 4, so it was a LogEvent and must also be the
    // newest in the filtered list.
    EXPECT_EQ(latestLogs.back().Text("i"), std::to_string(kCalls - 1));
    core.Recorder().Clear();
    EXPECT_EQ(core.Recorder().Count("analytics", "LogEvent"), 0u);
    EXPECT_TRUE(core.Recorder().Calls().empty());
}

TEST(SdkEventLogTest, OneJsonLinePerCallWithSecretsMasked) {
    engine::testing::TempDir dir;
    // The "sub" folder does not exist yet; the log has to create it.
    const auto file = dir.Path() / "sub" / "sdk-events.jsonl";
    SdkCoreOptions options;
    options.eventLogFile = file;
    // Copied now, because `options` is moved into the host below.
    const std::string key = options.settings.Ads.SdkKey;
    {
        SdkHost host(std::move(options));
        host.Ads().SetSdkKey(key);
        AttributionConfig config;
        config.AppToken = "appsecret123";
        host.Attribution().Start(config);
        AdRevenueRecord revenue;
        revenue.Source = "src";
        revenue.Revenue = 0.5;
        host.Attribution().TrackAdRevenue(revenue);
        host.Analytics().LogEvent("purchase", {{"value", 0.25}, {"currency", std::string("USD")}});
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "never"));
    }
    const std::string text = ReadFile(file);
    EXPECT_EQ(text.find(key), std::string::npos);
    EXPECT_EQ(text.find("appsecret123"), std::string::npos);
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    // A line that is not whole JSON makes parse() throw and fails the test, so this also checks
    // that there is one record per line.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    // One line for each of the four SDK calls above, in call order.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["call"], "SetSdkKey");
    EXPECT_EQ(lines[0]["fields"]["sdkKey"], MaskSecret(key));
    EXPECT_EQ(lines[1]["fields"]["appToken"], "<secret, 12 chars>");
    EXPECT_EQ(lines[2]["fields"]["revenue"], 0.5);
    EXPECT_EQ(lines[3]["fields"]["name"], "purchase");
    // The event's parameters stand beside its name in "fields", not in an object of their own.
    EXPECT_EQ(lines[3]["fields"]["value"], 0.25);

    // Appends across runs.
    {
        SdkCoreOptions again;
        again.eventLogFile = file;
        SdkHost host(std::move(again));
        host.Analytics().LogEvent("second_run");
    }
    EXPECT_NE(ReadFile(file).find("second_run"), std::string::npos);
    // The first run's record is still at the same offset, so the second run added to the file and
    // did not rewrite it.
    EXPECT_EQ(ReadFile(file).find("purchase"), text.find("purchase"));
}

TEST(SdkEventLogTest, AFailedAppendIsOneWarningNotSilence) {
    // /dev/full opens like a file and fails every write as a full disk does.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    ScopedLogCapture log;
    SdkEventLog eventLog("/dev/full");
    SdkCall call;
    call.sdk = "ads";
    call.name = "Load";
    // Three failed appends in a row and one warning: a lasting fault must not fill the log with a
    // line per call.
    for (int i = 0; i < 3; ++i) eventLog.Append(call, 1700000000);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SDK event log: cannot write to /dev/full"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// A full disk may take only the start of a record: that start is taken back, so the file holds whole
// lines only and the next record, once there is room, starts its own line.
TEST(SdkEventLogTest, ARecordCutByAFullDiskIsTakenBackAndWritingResumesWithWholeLines) {
    engine::testing::TempDir dir;
    const auto file = dir.Path() / "sdk-events.jsonl";
    ScopedLogCapture log;
    // One log object serves the whole test, because it has to remember the failure in order to
    // report the recovery.
    SdkEventLog eventLog(file);
    SdkCall call;
    call.sdk = "ads";
    call.name = "LoadRewardedAd";
    call.fields = {SdkField::Text("adUnitId", "0123456789abcdef")};
    eventLog.Append(call, 1700000000);
    // The size after one complete record is the length the file must return to.
    const auto whole = std::filesystem::file_size(file);
    {
        // The record cut here is longer than 30 bytes, so its write starts and cannot finish. The
        // limit is lifted at the end of the block.
        engine::testing::FileSizeLimit full(whole + 30);  // room for a part of the next record only
        if (!full.Ok()) GTEST_SKIP() << "cannot limit the file size here";
        call.name = "Cut";
        eventLog.Append(call, 1700000001);
        // A second failure under the same limit: it must neither leave bytes behind nor add a
        // second warning.
        eventLog.Append(call, 1700000002);
    }
    EXPECT_EQ(std::filesystem::file_size(file), whole);
    call.name = "AfterTheDiskHasRoom";
    eventLog.Append(call, 1700000003);

    std::vector<nlohmann::json> lines;
    std::istringstream in(ReadFile(file));
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    // The two cut records are lost, not written later; what remains is the record before the limit
    // and the one after it.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["call"], "LoadRewardedAd");
    EXPECT_EQ(lines[1]["call"], "AfterTheDiskHasRoom");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "SDK event log: writing to " + file.string() + " works again"));
}

TEST(SdkEventLogTest, TheEngineWritesItsLogInTheDataFolder) {
    engine::testing::HeadlessEngine engine;
    AdsSdk::Current()->ShowMediationDebugger();
    // Read while the engine is still running, so the record has to be in the file soon after the
    // call and not just at shutdown.
    EXPECT_NE(ReadFile(engine.DataDir() / "sdk-events.jsonl").find("ShowMediationDebugger"),
              std::string::npos);
}

}  // namespace
}  // namespace engine::sdk

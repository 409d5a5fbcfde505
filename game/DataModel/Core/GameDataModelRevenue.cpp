// The revenue and retention bookkeeping of the progress model: the stored all-time total with its
// first-day and day 2-4 milestone tokens, the day-1 and day-3 retention tokens, and the two revenue
// windows behind "ad10view" and "revenueTH". Main thread only: the revenue report hands its amount over
// through the Dispatcher.

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/SdkHost.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/Boot/Utils.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/RemoteConfigSrvs/RemoteConfigService.h"
#include "game/Statistics/Signals/TrackAdjustEventSignal.h"

namespace DataModel {

namespace {

// In seconds, the unit of SecondsSinceFirstLaunch.
constexpr std::int64_t Day = 86400;
constexpr int FirstDayRevenueLevel = 7;
constexpr float FirstDayRevenue = 0.05f;
constexpr int ReportsPerAd10View = 10;

struct Milestone {
    float threshold;
    const char* prefix;
};
// Must stay in ascending order, with new entries at the end: lastRevenueEventIndex stores a
// 1-based position in this list, so reordering would change what a stored index means, and a lower
// threshold placed later would block the ones before it.
constexpr std::array<Milestone, 6> Milestones = {{
    {0.5f, "usd05"},
    {1.0f, "usd1"},
    {2.0f, "usd2"},
    {3.0f, "usd3"},
    {4.0f, "usd4"},
    {5.0f, "usd5"},
}};

// Read anew at each call, with the defaults used while no host exists.
engine::sdk::SdkSettings CurrentSettings() {
    if (auto* host = engine::sdk::SdkHost::Current()) return host->Settings();
    return engine::sdk::SdkSettings::Defaults();
}

void FireToken(const std::string& token) {
    if (auto* bus = Services::SignalBus.get()) bus->Fire(TrackAdjustEventSignal(token));
}

// Looks the token up at the moment of firing, unlike the eventNames map built at construction. A
// name without a token fires nothing.
void FireConfiguredToken(const char* name) {
    const std::string token = CurrentSettings().Attribution.EventToken(name);
    if (!token.empty()) FireToken(token);
}

void SendValueEvent(const char* name, double value) {
    if (auto* analytics = engine::sdk::AnalyticsSdk::Current())
        analytics->LogEvent(name, {{"value", value}, {"currency", std::string("USD")}});
}

}  // namespace

std::map<std::string, std::string> GameDataModel::MilestoneTokens() {
    const auto settings = CurrentSettings();
    std::map<std::string, std::string> tokens;
    for (const auto& milestone : Milestones)
        for (int day = 2; day <= 4; ++day) {
            // Six prefixes and three days give 18 possible keys, from "usd05_Day2" to "usd5_Day4".
            // CheckRevenueEvents builds the same strings, so the two formats must match.
            const std::string key = std::string(milestone.prefix) + "_Day" + std::to_string(day);
            const auto it = settings.Attribution.EventTokens.find(key);
            // A milestone without a token fires nothing; its threshold still counts as passed.
            if (it != settings.Attribution.EventTokens.end() && !it->second.empty()) tokens[key] = it->second;
        }
    // The settings call this token "newPlayer", while the map holds it under NewPlayerEvent.
    const auto np = settings.Attribution.EventTokens.find("newPlayer");
    if (np != settings.Attribution.EventTokens.end()) tokens[NewPlayerEvent] = np->second;
    return tokens;
}

std::int64_t GameDataModel::SecondsSinceFirstLaunch() const {
    // The stored first launch may be anything; a difference out of range is far past (or far ahead).
    std::int64_t elapsed = 0;
    // A stored first launch near INT64_MIN makes the subtraction overflow; the result becomes
    // INT64_MAX, which lies past the day windows. A first launch ahead of the clock gives a
    // negative result.
    if (__builtin_sub_overflow(engine::Clock::UnixSeconds(), firstLaunch, &elapsed))
        elapsed = firstLaunch < 0 ? INT64_MAX : INT64_MIN;
    return elapsed;
}

void GameDataModel::AddRevenue(double value) {
    // A NaN or infinity added once would stay in the stored total for good, and a negative amount
    // would lower it. Zero is accepted.
    if (!std::isfinite(value) || value < 0.0) {
        engine::Log::Warning("GameDataModel: ad revenue " + std::to_string(value) + " skipped in the totals");
        return;
    }
    engine::PrefsTransaction revenue;  // the total and the milestones it passed together
    revenueAllTime += static_cast<float>(value);
    Utils::SetPrefsFloatValue("revenueAllTime", revenueAllTime);
    CheckRevenueEvents();
}

void GameDataModel::AddVideoAdRevenue(double value) {
    if (!std::isfinite(value) || value < 0.0) {
        engine::Log::Warning("GameDataModel: ad revenue " + std::to_string(value) +
                             " skipped in the windows");
        return;
    }
    engine::PrefsTransaction windows;  // the two windows' counts and sums as one
    ++counter10VideoAds;
    revenue10VideoAds += value;
    ++counterVideoAdsTH;
    revenueVideoAdsTH += value;
    // Runs before the writes so that a window it closes is stored already emptied: at the tenth
    // report the counter reaches 10, the event goes out, and 0 is saved.
    CheckSendEvents();
    Utils::SetPrefsDoubleValue("revenue10VideoAds", revenue10VideoAds);
    Utils::SetPrefsIntValue("counter10VideoAds", counter10VideoAds);
    Utils::SetPrefsDoubleValue("revenueVideoAdsTH", revenueVideoAdsTH);
    Utils::SetPrefsIntValue("counterVideoAdsTH", counterVideoAdsTH);
}

void GameDataModel::CheckRevenueEvents() {
    const std::int64_t elapsed = SecondsSinceFirstLaunch();
    const float total = revenueAllTime;
    // While this branch applies, the day 2-4 milestones are not looked at, even if the total is
    // above them; they wait for a later report. The last second it covers is 86399, and a negative
    // elapsed time counts as the first day too.
    if (level >= FirstDayRevenueLevel && !usd005_Day0 && elapsed <= Day - 1) {
        if (total > FirstDayRevenue) {
            FireConfiguredToken("usd005_Day0");
            usd005_Day0 = true;
            Utils::SetPrefsBoolValue("usd005_Day0", true);
        }
        return;
    }
    if (elapsed < Day || elapsed > 4 * Day) return;
    // The upper bounds are inclusive: 172800 seconds is still day 2 and 172801 is day 3.
    const int day = elapsed <= 2 * Day ? 2 : elapsed <= 3 * Day ? 3 : 4;
    // Fires each newly passed milestone under the current day's name, once over all the days. With
    // a total of 2.5 on day 3 and a last index of 1, it skips k = 1, fires usd1_Day3 and
    // usd2_Day3, and stops at index 3 because 2.5 is not above 3.
    for (int k = 1; k <= static_cast<int>(Milestones.size()); ++k) {
        const Milestone& milestone = Milestones[static_cast<std::size_t>(k - 1)];
        if (!(total > milestone.threshold) || lastRevenueEventIndex >= k) continue;
        const auto it = eventNames.find(std::string(milestone.prefix) + "_Day" + std::to_string(day));
        if (it != eventNames.end()) FireToken(it->second);
        lastRevenueEventIndex = k;
        Utils::SetPrefsIntValue("lastRevenueEventIndex", lastRevenueEventIndex);
    }
}

void GameDataModel::CheckRetEvents() {
    const std::int64_t elapsed = SecondsSinceFirstLaunch();
    // Both ends count, so the window is 86400 to 172800 seconds; the day-3 window below is 259200
    // to 345600. A player for whom no check runs inside a window gets no token for it.
    if (!r1Sended && elapsed >= Day && elapsed <= 2 * Day) {
        // The flag is set and stored before the token is fired, and also when no token is
        // configured.
        r1Sended = true;
        Utils::SetPrefsBoolValue("r1Sended", true);
        FireConfiguredToken("retentionDay1");
    }
    if (!r3Sended && elapsed >= 3 * Day && elapsed <= 4 * Day) {
        r3Sended = true;
        Utils::SetPrefsBoolValue("r3Sended", true);
        FireConfiguredToken("retentionDay3");
    }
}

void GameDataModel::CheckSendEvents() {
    if (counter10VideoAds >= ReportsPerAd10View) {
        SendValueEvent("ad10view", revenue10VideoAds);
        counter10VideoAds = 0;
        revenue10VideoAds = 0.0;
    }
    const auto* remote = Services::RemoteConfigService.get();
    // Without the remote configuration the threshold is 0, which the sum always reaches, so
    // "revenueTH" then goes out with each report.
    const double threshold = remote ? remote->GetDoubleValue("revenueAdTH") : 0.0;
    // Sends the whole sum, not the threshold, and carries nothing over: with a threshold of 0.02,
    // reports of 0.015 and 0.01 send 0.025 and the window restarts at 0. The ten-report window
    // above is not affected.
    if (revenueVideoAdsTH >= threshold) {
        SendValueEvent("revenueTH", revenueVideoAdsTH);
        revenueVideoAdsTH = 0.0;
        counterVideoAdsTH = 0;
    }
}

}  // namespace DataModel

/*
 * Simulates analytics calls, the dependency check and remote configuration on top of the shared
 * SdkCore. Each request is recorded at once, while its result is produced in a callback handed to
 * core.Later, which completes the task the caller already holds. Remote values move in steps: the
 * settings fill the fetched map, activation copies that into the active map, and reads look in
 * active before defaults. The deferred callbacks capture this, so the SDK objects must still exist
 * when they run.
 */
#include "engine/sdk/AnalyticsSdk.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/sdk/SdkHost.h"

namespace engine::sdk {

namespace {

struct StatusName {
    DependencyStatus status;
    std::string_view name;
};
// Used in both directions, by ToString and ParseDependencyStatus, so a new status needs a row here
// or it turns into the "other" fallback.
constexpr StatusName kStatusNames[] = {
    {DependencyStatus::Available, "available"},
    {DependencyStatus::UnavailableDisabled, "unavailable_disabled"},
    {DependencyStatus::UnavailableInvalid, "unavailable_invalid"},
    {DependencyStatus::UnavailableMissing, "unavailable_missing"},
    {DependencyStatus::UnavailablePermission, "unavailable_permission"},
    {DependencyStatus::UnavailableUpdating, "unavailable_updating"},
    {DependencyStatus::UnavailableUpdaterequired, "unavailable_updaterequired"},
    {DependencyStatus::UnavailableOther, "unavailable_other"},
};

// Returns a view into the caller's characters, so it is valid only as long as they are. The
// unsigned char casts matter because isspace is undefined for negative values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The whole text as a double, invariantly; nullopt otherwise.
std::optional<double> ParseDouble(std::string_view text) {
    text = Trim(text);
    // from_chars does not accept a leading plus sign, so "+5" has to lose it first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Parsing must consume everything: "12abc" stops at the "a" and gives nullopt, as does a
    // number outside the double range.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::string DefaultText(const ConfigDefault& value) {
    return ScalarText(value);
}

SdkField ParameterField(const AnalyticsParameter& p) {
    // Dispatches on the type held in the variant; the last branch takes the remaining alternative,
    // int64, so whole numbers are not passed through a double.
    return std::visit(
        [&](const auto& v) -> SdkField {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                return SdkField::Text(p.Name, v);
            else if constexpr (std::is_same_v<T, double>)
                return SdkField::Number(p.Name, v);
            else
                return SdkField::Integer(p.Name, v);
        },
        p.Value);
}

}  // namespace

std::string_view ToString(DependencyStatus status) {
    for (const auto& s : kStatusNames)
        if (s.status == status) return s.name;
    return "unavailable_other";
}

// The match is exact and case sensitive: "Available" gives UnavailableOther, which leaves
// DefaultInstance null.
DependencyStatus ParseDependencyStatus(std::string_view name) {
    for (const auto& s : kStatusNames)
        if (s.name == name) return s.status;
    return DependencyStatus::UnavailableOther;
}

double ConfigValue::DoubleValue() const {
    auto v = ParseDouble(text);
    // from_chars also reads "inf" and "nan" as numbers, hence the finite check.
    return v && std::isfinite(*v) ? *v : 0.0;
}

std::int64_t ConfigValue::LongValue() const {
    std::string_view t = Trim(text);
    std::int64_t whole = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), whole);
    // Whole numbers are returned from here because a double cannot hold every integer above 2^53:
    // 9007199254740993 would lose its last digit. Text such as "7.9", "+5" or an integer too large
    // for int64 falls through to the double path.
    if (ec == std::errc() && end == t.data() + t.size() && !t.empty()) return whole;
    auto v = ParseDouble(t);
    // NaN fails both comparisons below and would reach the cast, so it is answered here.
    if (!v || std::isnan(*v)) return 0;
    // Out of range would be undefined in a cast: clamp first.
    constexpr double kMax = 9223372036854774784.0;  // the largest double below 2^63
    if (*v >= kMax) return std::numeric_limits<std::int64_t>::max();
    if (*v <= -kMax) return std::numeric_limits<std::int64_t>::min();
    // "7.9" gives 7 and "-7.9" gives -7.
    return static_cast<std::int64_t>(std::trunc(*v));
}

// Ignores surrounding spaces and case, so " Yes " is true; any text outside the four words,
// including empty text, is false.
bool ConfigValue::BooleanValue() const {
    std::string t(Trim(text));
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    return t == "true" || t == "1" || t == "yes" || t == "on";
}

RemoteConfig::RemoteConfig(SdkCore& core) : core(core) {}

Task<void> RemoteConfig::SetDefaultsAsync(const std::map<std::string, ConfigDefault>& values) {
    std::vector<SdkField> fields;
    for (const auto& [key, value] : values) fields.push_back(SdkField::Text(key, DefaultText(value)));
    core.RecordCall("analytics", "SetDefaultsAsync", std::move(fields));
    TaskCompletionSource<void> source;
    // Converted to text now and owned by the callback, since the caller's map may be gone when it
    // runs.
    std::map<std::string, std::string, std::less<>> texts;
    for (const auto& [key, value] : values) texts[key] = DefaultText(value);
    core.Later(
        [this, source, texts = std::move(texts)]() mutable {
            // Replaces the whole set instead of merging, so keys from an earlier call disappear
            // unless they are passed again.
            defaults = texts;
            source.TrySetResult();
        },
        core.Settings().Analytics.TaskDelaySeconds);
    return source.Task();
}

Task<void> RemoteConfig::FetchAsync(double cacheExpirySeconds) {
    core.RecordCall("analytics", "FetchAsync", {SdkField::Number("cacheExpirySeconds", cacheExpirySeconds)});
    TaskCompletionSource<void> source;
    core.Later(
        [this, source]() mutable {
            // Success and values are read from the settings when the callback runs, not when the
            // fetch was requested; only the delay is fixed at the call.
            const AnalyticsSettings& s = core.Settings().Analytics;
            if (!s.FetchSucceeds) {
                // A failed fetch leaves the fetched values and FetchTime of the last success in
                // place, so they can still be activated.
                info.LastFetchStatus = FetchStatus::Failure;
                core.RecordCall("analytics", "OnFetchFailed");
                source.TrySetException("the remote configuration server is unreachable");
                return;
            }
            fetched.clear();
            for (const auto& [key, value] : s.RemoteValues) fetched[key] = value;
            hasFetched = true;
            info.LastFetchStatus = FetchStatus::Success;
            info.FetchTime = Clock::UnixSeconds();
            core.RecordCall("analytics", "OnFetchCompleted",
                            {SdkField::Integer("values", static_cast<std::int64_t>(fetched.size()))});
            source.TrySetResult();
        },
        core.Settings().Analytics.FetchDelaySeconds);
    return source.Task();
}

Task<bool> RemoteConfig::ActivateAsync() {
    core.RecordCall("analytics", "ActivateAsync");
    TaskCompletionSource<bool> source;
    core.Later(
        [this, source]() mutable {
            // Must be compared before the assignment below. With active {} and fetched {a: 1} the
            // first activation gives true and a repeat gives false. hasFetched separates "nothing
            // fetched yet", which keeps active as it is, from a fetch that returned no values,
            // which empties it.
            const bool changed = hasFetched && active != fetched;
            if (hasFetched) active = fetched;
            source.TrySetResult(changed);
        },
        core.Settings().Analytics.TaskDelaySeconds);
    return source.Task();
}

// A key found in neither map gives empty text with StaticValue, which the typed reads turn into 0
// or false.
ConfigValue RemoteConfig::GetValue(std::string_view key) const {
    if (auto it = active.find(key); it != active.end()) return {it->second, ValueSource::RemoteValue};
    if (auto it = defaults.find(key); it != defaults.end()) return {it->second, ValueSource::DefaultValue};
    return {};
}

std::vector<std::string> RemoteConfig::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : defaults) keys.push_back(key);
    for (const auto& [key, value] : active)
        if (!defaults.count(key)) keys.push_back(key);
    // Two sorted runs were appended, so the result needs sorting again: defaults {b} and active
    // {a, b} give b, a before this line.
    std::sort(keys.begin(), keys.end());
    return keys;
}

AnalyticsSdk::AnalyticsSdk(SdkCore& core) : core(core), remoteConfig(core) {}

AnalyticsSdk* AnalyticsSdk::Current() {
    SdkHost* host = SdkHost::Current();
    return host ? &host->Analytics() : nullptr;
}

Task<DependencyStatus> AnalyticsSdk::CheckAndFixDependenciesAsync() {
    core.RecordCall("analytics", "CheckAndFixDependenciesAsync");
    TaskCompletionSource<DependencyStatus> source;
    core.Later(
        [this, source]() mutable {
            const DependencyStatus status = ParseDependencyStatus(core.Settings().Analytics.DependencyStatus);
            // Set but never cleared: a later check with another status does not take the app away
            // again.
            if (status == DependencyStatus::Available) available = true;
            core.RecordCall("analytics", "OnDependencyStatus",
                            {SdkField::Text("status", std::string(ToString(status)))});
            source.TrySetResult(status);
        },
        core.Settings().Analytics.DependencyDelaySeconds);
    return source.Task();
}

const AnalyticsApp* AnalyticsSdk::DefaultInstance() const {
    return available ? &app : nullptr;
}

void AnalyticsSdk::SetConsent(const std::map<ConsentType, ConsentStatus>& consent) {
    // Indexed by the numeric value of ConsentType, so the order must match the enum, and a new
    // enumerator needs a name here to keep the index in range.
    static constexpr std::string_view kNames[] = {"ad_personalization", "ad_storage", "analytics_storage",
                                                  "ad_user_data"};
    std::vector<SdkField> fields;
    for (const auto& [type, status] : consent)
        fields.push_back(SdkField::Text(std::string(kNames[static_cast<int>(type)]),
                                        status == ConsentStatus::Granted ? "granted" : "denied"));
    core.RecordCall("analytics", "SetConsent", std::move(fields));
}

void AnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    // The event name goes in as the first field, followed by the parameters in the caller's order.
    std::vector<SdkField> fields{SdkField::Text("name", name)};
    for (const auto& p : parameters) fields.push_back(ParameterField(p));
    core.RecordCall("analytics", "LogEvent", std::move(fields));
}

}  // namespace engine::sdk

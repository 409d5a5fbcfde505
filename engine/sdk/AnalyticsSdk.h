#pragma once
// Stand-in for the analytics and remote-configuration SDK.
//
// Async calls return engine::Task (engine/routine/Task.h): the task ends on a later frame (after the
// delays of the settings), and `task.ContinueWith(fn)` runs `fn` on the main thread in the routine tick
// after that - never inside the call.
//
// Remote values: the simulated server holds text per key (settings Analytics.RemoteValues). FetchAsync
// copies them (or fails when the server is set unreachable, with LastFetchStatus Failure); ActivateAsync
// makes the fetched values the active ones. GetValue resolves active remote value > registered default >
// static (0, "", false), and says which one answered.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/routine/Task.h"
#include "engine/sdk/SdkCore.h"

namespace engine::sdk {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
std::string_view ToString(DependencyStatus status);
// "available", "unavailable_missing", ... (unknown names: UnavailableOther).
DependencyStatus ParseDependencyStatus(std::string_view name);

enum class ConsentType { AdPersonalization, AdStorage, AnalyticsStorage, AdUserData };
enum class ConsentStatus { Granted, Denied };

// An ordered event parameter.
struct AnalyticsParameter {
    using ValueType = std::variant<std::string, std::int64_t, double>;
    std::string Name;
    ValueType Value;
};

enum class ValueSource { StaticValue, DefaultValue, RemoteValue };
enum class FetchStatus { Pending, Success, Failure };

// A remote value; the typed reads parse its text invariantly ("7.9" is 7.9 whatever the locale).
class ConfigValue {
  public:
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : text(std::move(text)), source(source) {}

    const std::string& StringValue() const { return text; }
    // 0 when the text is not a finite number.
    double DoubleValue() const;
    // Whole numbers as written; other numbers truncated toward zero, clamped to the int64 range; 0 for
    // text that is no number.
    std::int64_t LongValue() const;
    // "true", "1", "yes", "on" (any case) are true.
    bool BooleanValue() const;
    ValueSource Source() const { return source; }

  private:
    std::string text;
    ValueSource source = ValueSource::StaticValue;
};

// A default value as the game registers it.
using ConfigDefault = std::variant<std::string, std::int64_t, double, bool>;

struct ConfigInfo {
    FetchStatus LastFetchStatus = FetchStatus::Pending;
    std::int64_t FetchTime = 0;  // Unix seconds of the last successful fetch (0: none)
};

class RemoteConfig {
  public:
    explicit RemoteConfig(SdkCore& core);

    Task<void> SetDefaultsAsync(const std::map<std::string, ConfigDefault>& defaults);
    // Fails (faulted task, LastFetchStatus Failure) when the simulated server is unreachable.
    Task<void> FetchAsync(double cacheExpirySeconds = 0.0);
    // True when the active values changed.
    Task<bool> ActivateAsync();
    const ConfigInfo& Info() const { return info; }
    ConfigValue GetValue(std::string_view key) const;
    // Every key with a default or an active remote value, sorted.
    std::vector<std::string> Keys() const;

  private:
    SdkCore& core;
    std::map<std::string, std::string, std::less<>> defaults;
    std::map<std::string, std::string, std::less<>> fetched;
    std::map<std::string, std::string, std::less<>> active;
    bool hasFetched = false;
    ConfigInfo info;
};

struct AnalyticsApp {
    std::string Name = "[DEFAULT]";
};

class AnalyticsSdk {
  public:
    explicit AnalyticsSdk(SdkCore& core);

    static AnalyticsSdk* Current();

    // Ends with the settings' dependency status after the dependency delay.
    Task<DependencyStatus> CheckAndFixDependenciesAsync();
    // The app once a dependency check has reported Available; null before.
    const AnalyticsApp* DefaultInstance() const;

    void SetConsent(const std::map<ConsentType, ConsentStatus>& consent);
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {});

    RemoteConfig& GetRemoteConfig() { return remoteConfig; }

  private:
    SdkCore& core;
    bool available = false;
    AnalyticsApp app;
    RemoteConfig remoteConfig;
};

}  // namespace engine::sdk

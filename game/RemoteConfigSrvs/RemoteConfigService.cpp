/*
 * Answers typed configuration values from the SDK's remote configuration, with the game's own
 * default lists behind it. Initialize starts a chain in which each step begins when the one before
 * reports back: dependency check, registration of the defaults, fetch, activation. The
 * continuations hold a weak token instead of the service, so one that arrives after destruction
 * does nothing. The getters do not wait for the chain; SdkText decides on each call whether the
 * SDK or the local list answers.
 */
#include "game/RemoteConfigSrvs/RemoteConfigService.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/services/Application.h"
#include "game/Boot/Services.h"
#include "game/DataModel/Meta/GameMeta.h"

namespace {

using engine::sdk::ConfigDefault;

// The first entry with the key wins, in line with AddDefault, which also keeps the first. An
// unknown key logs a warning on each call and gives the type's empty value.
template <class T>
T FromAsset(const std::vector<DefaultConfigKeys::ConfigKey<T>>& list, std::string_view key) {
    for (const auto& entry : list)
        if (entry.Key == key) return entry.value;
    engine::Log::Warning("RemoteConfigService: no local default for \"" + std::string(key) + "\"; using " +
                         (std::is_same_v<T, std::string> ? std::string("\"\"") : std::string("0")));
    return T{};
}

// The remote text as a number: nullopt when it is no number at all (the SDK reads that as 0), NaN or an
// infinity when it is one but not finite.
std::optional<double> RemoteNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // std::from_chars does not accept a leading plus, so " +12 " would otherwise be no number.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up: "12abc" stops at the a and is no number.
    if (end != text.data() + text.size() || text.empty()) return std::nullopt;
    // A text such as "1e999" has the form of a number but does not fit a double. Infinity lets
    // UsableNumber tell it from plain text and take the local default.
    if (ec == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
    if (ec != std::errc()) return std::nullopt;
    return v;
}

void AddDefault(std::map<std::string, ConfigDefault>& map, const std::string& key, ConfigDefault value) {
    // A key twice would fail the whole registration: keep the first and go on.
    if (!map.emplace(key, std::move(value)).second)
        engine::Log::Error("RemoteConfigService: the default \"" + key +
                           "\" is listed more than once; the first one is kept");
}

}  // namespace

// The token carries a bare pointer back to the service. Continuations keep weak references to it,
// so a pending task does not keep the service alive.
RemoteConfigService::RemoteConfigService() : life(std::make_shared<Life>(Life{this})) {}

RemoteConfigService::~RemoteConfigService() {
    // Needed besides the weak references: a continuation may have locked the token already, and it
    // then sees null here.
    life->self = nullptr;
}

void RemoteConfigService::Initialize() {
    GameMeta = Services::GameMeta;
    // Taken before the SDK is looked up, so the lists can answer even when there is none.
    if (GameMeta) defaults = GameMeta->DefaultConfigKeys;
    sdk = engine::sdk::AnalyticsSdk::Current();
    if (!sdk) {
        engine::Log::Error("RemoteConfigService: no analytics SDK; the local defaults answer for this run");
        return;
    }
    sdk->CheckAndFixDependenciesAsync().ContinueWith(
        [weak = std::weak_ptr<Life>(life)](const engine::Task<engine::sdk::DependencyStatus>& task) {
            auto token = weak.lock();
            if (!token || !token->self) return;
            // A check that failed has no status to read, so its error message is passed on in
            // place of one.
            if (!task.IsCompletedSuccessfully()) {
                token->self->OnDependencies(false, task.ErrorMessage());
                return;
            }
            const auto status = task.Result();
            token->self->OnDependencies(status == engine::sdk::DependencyStatus::Available,
                                        engine::sdk::ToString(status));
        });
}

// Each early return ends the chain without registering or fetching anything, and the getters go on
// with the local lists.
void RemoteConfigService::OnDependencies(bool available, std::string_view status) {
    if (!available) {
        engine::Log::Error("Could not resolve all remote config dependencies: " + std::string(status));
        return;
    }
    // From here on SdkText asks the SDK, but values still marked static are turned away until the
    // defaults are registered.
    app = sdk->DefaultInstance();
    if (!app) {
        engine::Log::Error("RemoteConfigService: the SDK reported available but has no app");
        return;
    }
    SetDefaults();
}

void RemoteConfigService::SetDefaults() {
    std::map<std::string, ConfigDefault> map;
    // The three lists share one key space, and their order settles a clash: a key in both the
    // string and the integer list is registered as the string.
    for (const auto& e : defaults.stringValues) AddDefault(map, e.Key, e.value);
    for (const auto& e : defaults.integerValues) AddDefault(map, e.Key, std::int64_t{e.value});
    for (const auto& e : defaults.doubleValues) AddDefault(map, e.Key, e.value);
    // The result of the registration is not examined, so the fetch follows a failed one too.
    sdk->GetRemoteConfig().SetDefaultsAsync(map).ContinueWith(
        [weak = std::weak_ptr<Life>(life)](const engine::Task<void>&) {
            auto token = weak.lock();
            if (token && token->self) token->self->Fetch();
        });
}

void RemoteConfigService::Fetch() {
    if (!app) {
        engine::Log::Error("RemoteConfigService: initialise the remote configuration before fetching");
        return;
    }
    engine::Log::Info("Fetching data...");
    sdk->GetRemoteConfig().FetchAsync(0.0).ContinueWith(
        [weak = std::weak_ptr<Life>(life)](const engine::Task<void>& task) {
            // A failed fetch is told by the fetch status; nothing more is logged for it.
            if (task.IsFaulted()) (void)task.Exception();
            auto token = weak.lock();
            if (!token || !token->self) return;
            if (!task.IsCompleted()) {
                engine::Log::Error("FetchAsync incomplete: Status '" +
                                   std::string(engine::ToString(task.Status())) + "'");
                return;
            }
            token->self->OnFetched();
        });
}

void RemoteConfigService::OnFetched() {
    auto& config = sdk->GetRemoteConfig();
    // Any status but success ends the chain here, without activating anything.
    if (config.Info().LastFetchStatus != engine::sdk::FetchStatus::Success) return;
    // The bool result is not read; OnActivated just logs, and the getters do not depend on it.
    config.ActivateAsync().ContinueWith([weak = std::weak_ptr<Life>(life)](const engine::Task<bool>&) {
        auto token = weak.lock();
        if (token && token->self) token->self->OnActivated();
    });
}

void RemoteConfigService::OnActivated() {
    auto& config = sdk->GetRemoteConfig();
    engine::Log::Info("Remote data loaded and ready (last fetch time " +
                      std::to_string(config.Info().FetchTime) + ").");
    // The values are listed in debug builds alone.
    if (!engine::Application::IsDebugBuild()) return;
    engine::Log::Info("====================");
    engine::Log::Info("Remote config values");
    engine::Log::Info("====================");
    for (const auto& key : config.Keys())
        engine::Log::Info("Key: " + key + ", value: " + config.GetValue(key).StringValue());
}

// False tells the getter to use its local list, and `text` is then left untouched.
bool RemoteConfigService::SdkText(std::string_view key, std::string& text) const {
    if (!app || !sdk) return false;
    const auto value = sdk->GetRemoteConfig().GetValue(key);
    // Static: the defaults are not registered yet; the SDK would answer 0.
    if (value.Source() == engine::sdk::ValueSource::StaticValue) return false;
    text = value.StringValue();
    return true;
}

// Separates two kinds of bad text. "abc" gives 0, as the SDK would read it, while "inf" gives
// nullopt, which sends the caller to the local default.
std::optional<double> RemoteConfigService::UsableNumber(std::string_view key, const std::string& text) const {
    // Read on every check of the game: each key is reported once in a run.
    const auto warnOnce = [&](const std::string& message) {
        // The insert reports true just the first time a key is seen, which is what keeps the
        // warning to one.
        if (warnedKeys.insert(std::string(key)).second) engine::Log::Warning(message);
    };
    const auto number = RemoteNumber(text);
    if (!number) {
        warnOnce("RemoteConfigService: \"" + std::string(key) + "\" is no number: \"" + text +
                 "\"; it reads as 0");
        return 0.0;
    }
    if (!std::isfinite(*number)) {
        warnOnce("RemoteConfigService: \"" + std::string(key) + "\" is not a finite number: \"" + text +
                 "\"; using the local default");
        return std::nullopt;
    }
    return number;
}

int RemoteConfigService::GetIntValue(std::string_view key) const {
    std::string text;
    if (!SdkText(key, text)) return FromAsset(defaults.integerValues, key);
    const auto number = UsableNumber(key, text);
    if (!number) return FromAsset(defaults.integerValues, key);
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    // The clamp must come before the cast, since converting a double outside the range of int is
    // undefined. "2.9" gives 2, "-2.9" gives -2, and with a 32-bit int "3000000000" gives
    // 2147483647.
    return static_cast<int>(std::trunc(std::clamp(*number, lo, hi)));
}

// Same path as the integer getter, but the number keeps its fraction and needs no clamp.
double RemoteConfigService::GetDoubleValue(std::string_view key) const {
    std::string text;
    if (!SdkText(key, text)) return FromAsset(defaults.doubleValues, key);
    const auto number = UsableNumber(key, text);
    return number ? *number : FromAsset(defaults.doubleValues, key);
}

// The SDK's text is passed on unchecked; even an empty one does not fall back to the local list.
std::string RemoteConfigService::GetStringValue(std::string_view key) const {
    std::string text;
    if (!SdkText(key, text)) return FromAsset(defaults.stringValues, key);
    return text;
}

#pragma once
// Two tuning values ("revenueAdTH", "reached_rank_delay") from the remote configuration, with local
// defaults from GameMeta.DefaultConfigKeys. At start: dependency check, defaults registered, one fetch
// without cache, activation when the fetch succeeded. Getters answer from the asset until the SDK has the
// value (not ready, or ready but the defaults not yet registered), from the SDK afterwards.
//
// Remote text is outside input: text that is no number reads as 0 (as the SDK reads it), a number that is
// not finite falls back to the asset's default, each warned once per key; an int read clamps to the int
// range before truncating.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "game/RemoteConfigSrvs/DefaultConfigKeys.h"

class GameMeta;
namespace engine::sdk {
struct AnalyticsApp;
class AnalyticsSdk;
}  // namespace engine::sdk

class RemoteConfigService {
  public:
    RemoteConfigService();
    ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    void Initialize();
    int GetIntValue(std::string_view key) const;
    double GetDoubleValue(std::string_view key) const;
    std::string GetStringValue(std::string_view key) const;

    // The dependency check passed.
    bool IsReady() const { return app != nullptr; }

  private:
    struct Life {
        RemoteConfigService* self;
    };
    void OnDependencies(bool available, std::string_view status);
    void SetDefaults();
    void Fetch();
    void OnFetched();
    void OnActivated();
    // The SDK's text for the key, when it has one of its own (remote or registered default).
    bool SdkText(std::string_view key, std::string& text) const;
    // The SDK's text as a number, 0 for no number; none when it is not finite.
    std::optional<double> UsableNumber(std::string_view key, const std::string& text) const;

    std::shared_ptr<const ::GameMeta> GameMeta;
    ::DefaultConfigKeys defaults;  // the asset's lists, as read at Initialize
    const engine::sdk::AnalyticsApp* app = nullptr;
    engine::sdk::AnalyticsSdk* sdk = nullptr;
    std::shared_ptr<Life> life;
    mutable std::set<std::string, std::less<>> warnedKeys;  // unusable remote text already reported
};

#pragma once
// Two tuning values ("revenueAdTH", "reached_rank_delay") from the remote configuration, with local
// defaults from GameMeta.DefaultConfigKeys. At start: dependency check, defaults registered, one fetch
// without cache, activation when the fetch succeeded. Getters answer from the asset until the SDK has the
// value (not ready, or ready but the defaults not yet registered), from the SDK afterwards.
//
// Remote text is outside input: a value that is not a finite number falls back to the asset's default,
// and an int read clamps to the int range before truncating.

#include <memory>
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

    std::shared_ptr<const ::GameMeta> GameMeta;
    ::DefaultConfigKeys defaults;  // the asset's lists, as read at Initialize
    const engine::sdk::AnalyticsApp* app = nullptr;
    engine::sdk::AnalyticsSdk* sdk = nullptr;
    std::shared_ptr<Life> life;
};

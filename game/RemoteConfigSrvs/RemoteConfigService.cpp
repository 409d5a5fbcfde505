#include "game/RemoteConfigSrvs/RemoteConfigService.h"

#include "game/Boot/Services.h"
#include "game/DataModel/Meta/GameMeta.h"

namespace {

template <class T>
T Find(const std::vector<DefaultConfigKeys::ConfigKey<T>>& list, std::string_view key) {
    for (const auto& entry : list)
        if (entry.Key == key) return entry.value;
    return T{};
}

}  // namespace

void RemoteConfigService::Initialize() {
    GameMeta = Services::GameMeta;
}

int RemoteConfigService::GetIntValue(std::string_view key) const {
    return GameMeta ? Find(GameMeta->DefaultConfigKeys.integerValues, key) : 0;
}

double RemoteConfigService::GetDoubleValue(std::string_view key) const {
    return GameMeta ? Find(GameMeta->DefaultConfigKeys.doubleValues, key) : 0.0;
}

std::string RemoteConfigService::GetStringValue(std::string_view key) const {
    return GameMeta ? Find(GameMeta->DefaultConfigKeys.stringValues, key) : std::string();
}

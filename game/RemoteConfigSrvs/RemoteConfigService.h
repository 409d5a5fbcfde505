#pragma once
// STAND-IN for the remote configuration: it never becomes ready, so every getter answers with the local
// default of GameMeta.DefaultConfigKeys (0 or "" for a key that has none). The remote configuration's own
// work replaces this file.

#include <memory>
#include <string>
#include <string_view>

class GameMeta;

class RemoteConfigService {
  public:
    void Initialize();
    int GetIntValue(std::string_view key) const;
    double GetDoubleValue(std::string_view key) const;
    std::string GetStringValue(std::string_view key) const;

  private:
    std::shared_ptr<const ::GameMeta> GameMeta;
};

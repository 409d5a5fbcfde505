#pragma once
// Stars gathered toward a chest whose target comes from the configured stars chests.

#include <memory>

class GameMeta;
struct StarsChestSettings;

namespace DataModel {

class StarsChestModel {
  public:
    static constexpr const char* STARS_CHEST_VALUE = "STARS_CHEST_VALUE";
    static constexpr const char* STARS_CHEST_SETTINGS_ID = "STARS_CHEST_SETTINGS_ID";

    StarsChestModel() = default;
    void Initialize();
    void Load();

    int GetValue() const { return Value; }
    // The current chest's target; 0 when no stars chest is configured.
    int GetMaxValue() const;
    void AddStars(int count);
    // True when `count` more stars would complete the chest.
    bool IsChestComplete(int count) const;
    void ResetChest();
    void Save();

    int Value = 0;
    int ChestSettingsID = -1;
    const ::StarsChestSettings* StarsChestSettings = nullptr;

  private:
    std::shared_ptr<const ::GameMeta> GameMeta;
};

}  // namespace DataModel

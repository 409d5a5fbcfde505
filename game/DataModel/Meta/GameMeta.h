#pragma once
// The game's read-only configuration: start values, prices, thresholds, the level lists and the other
// configuration assets. The member defaults are the code defaults; the files of content/config override
// them (GameMetaLoader). Loaded once at boot, never changed at run time.

#include <string>
#include <vector>

#include "game/CoreRoom/Settings/RoomSettings.h"
#include "game/DataModel/Levels/GameLevel.h"
#include "game/DataModel/Meta/RatingSettings.h"
#include "game/DataModel/Meta/StickersSettings.h"
#include "game/DataModel/Meta/TextColors.h"
#include "game/Notification/NotificationSettings.h"
#include "game/Popups/Chest/ChestSettings.h"
#include "game/RemoteConfigSrvs/DefaultConfigKeys.h"

// The star target of one stars chest.
struct StarsChestSettings {
    int Stars = 0;
    // Unique per settings entry within a run; the loader numbers the entries from 1 in file order.
    int InstanceID = 0;
    int GetInstanceID() const { return InstanceID; }
};

class GameMeta {
  public:
    int StartHintsValue = 0;
    int StartShuffleValue = 0;
    std::vector<GameLevel> GameLevels;
    GameInfinityLevel InfinityLevelSettings;
    std::vector<LevelThemeSettings> LevelThemes;
    std::vector<GameLevel> SpecialGameLevels;
    std::string BonusLevelBackground;  // sprite name; empty: bonus levels use their theme's background
    TextColorSettings TextColors;      // of the texts over the background pictures
    std::vector<StarsChestSettings> StarsChests;
    std::vector<Cube::Popups::Gift::ChestSettings> ChestSettings;
    std::vector<Room::RoomSettings> RoomsSettings;
    int LevelsWithoutVisitRoom = 3;
    int StartQTELevel = 4;
    int HomeButtonStartLevel = 4;
    int StartStars = 100;
    float LoadingFadeDuration = 0.5f;  // seconds
    int StartCoins = 100;
    int CoinsByAds = 100;
    int CountOfBuyingHints = 3;
    int CostOfBuyingHints = 900;
    int CostOfRevive = 1000;
    int CostOfTime = 1000;
    int AddTimeSec = 60;
    int SoftSeedLevels = 5;
    int FreeChestCooldown = 900;  // seconds
    int CubesPerSpecial = 50;
    int SpecialCubesStartLevel = 7;
    DataModel::Stickers Stickers;
    float Box1Chance = 0.0f;
    float Box2Chance = 0.0f;
    float Box3Chance = 0.0f;
    int InterstitialTimeOut = 60;
    int RewardedTimeOut = 30;
    int StartInterstitialLevel = 5;
    int BannerShowLevel = 5;
    int CubesForRatingUp = 35;
    int UnlockRatingLevel = 9;
    DataModel::RatingSettings RatingSettings;
    ::DefaultConfigKeys DefaultConfigKeys;
    Notification::NotificationSettings NotificationSettings;
    std::string PolicyLink;

    // The first chest of that type in list order; nullptr when none has it.
    const Cube::Popups::Gift::ChestSettings* GetChestByType(Cube::Popups::Gift::ChestType type) const;
    // The stars chest with that instance id, else the first one; nullptr only when the list is empty.
    const StarsChestSettings* GetStarsChestSettingsByID(int instanceId) const;
};

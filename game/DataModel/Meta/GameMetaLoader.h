#pragma once
// Reads GameMeta and the configuration assets it refers to from the JSON files of a configuration folder
// (content/config; the layout is in content/config/README.md). Missing members keep the code defaults; a
// missing or malformed file is an error naming it and leaves that asset on its defaults. After reading,
// the configuration is checked for what the game cannot run on (empty lists where one entry is needed,
// zero divisors, duplicate ids, values out of range), and each problem is logged as an error at load.

#include <filesystem>
#include <string>
#include <vector>

#include "game/DataModel/Meta/GameMeta.h"

class GameMetaLoader {
  public:
    // The files, relative to the configuration folder.
    static constexpr const char* GameMetaFile = "GameMeta.json";
    static constexpr const char* LevelsFile = "levels.json";
    static constexpr const char* StickersFile = "Stickers.json";
    static constexpr const char* RatingFile = "RatingSettings.json";
    static constexpr const char* ChestsFile = "ChestSettings.json";
    static constexpr const char* RoomsFile = "RoomsSettings.json";
    static constexpr const char* RemoteDefaultsFile = "DefaultConfigKeys.json";
    static constexpr const char* NotificationsFile = "NotificationSettings.json";
    static constexpr const char* TextColorsFile = "TextColors.json";

    struct Result {
        std::vector<std::string> fileErrors;  // files missing or malformed
        std::vector<std::string> problems;    // what Validate found
        bool Ok() const { return fileErrors.empty() && problems.empty(); }
    };

    // Fills `meta` from the folder (every asset that reads stays read, the others keep their defaults),
    // numbers the stars chests, then validates. Every error is logged.
    static Result Load(const std::filesystem::path& configFolder, GameMeta& meta);

    // Reads one GameMeta.json text (the scalar fields and the stars chests); false on malformed text.
    static bool ReadGameMetaText(std::string_view text, std::string_view source, GameMeta& meta);

    // The configuration problems the game would crash or misbehave on; empty when there are none. Those
    // that RefuseOutOfRange mends are among them.
    static std::vector<std::string> Validate(const GameMeta& meta);

    // Puts each value the game cannot be played with back to its code default and returns one problem per
    // value, naming the file, the field and the value: a negative StartCoins or room object Price, a
    // LoadingFadeDuration outside 0 to 5 s, a level Scale outside (0, 10], sticker odds below 0 or above
    // 100 together. Load runs it before Validate.
    static std::vector<std::string> RefuseOutOfRange(GameMeta& meta);
};

#pragma once
// The level lists of the configuration (content/config/levels.json): the authored levels, the infinity
// template pool, the level themes, the bonus levels and the bonus background. GameMeta holds these.
//
// Layout:
//   {"GameLevels": [{"Scale": 1.0, "Seconds": 0, "LevelShapeName": "box_3.json", "HardSeed": 7,
//                    "SoftSeed": 3}, ...],
//    "InfinityLevelSettings": {"GameLevels": [...]},
//    "LevelThemes": [{"CubeMaterial": "...", "BgTexturePath": "bg_sky"}, ...],
//    "SpecialGameLevels": [...],
//    "BonusLevelBackground": "bg_bonus"}
// Missing members keep their defaults; a member of the wrong type is a warning naming the file and member.

#include <string>
#include <string_view>
#include <vector>

#include "game/DataModel/Levels/GameLevel.h"

struct LevelsConfig {
    std::vector<GameLevel> GameLevels;
    GameInfinityLevel InfinityLevelSettings;
    std::vector<LevelThemeSettings> LevelThemes;
    std::vector<GameLevel> SpecialGameLevels;
    std::string BonusLevelBackground;  // a sprite name; empty when bonus levels use their theme's background

    // Fills `out` from the text. Malformed JSON (or a document that is not an object) is an error naming the
    // file; `out` is then left as it was and the result is false.
    static bool Parse(std::string_view text, std::string_view fileName, LevelsConfig& out);
    // Reads the file at `path` (an error naming it when it can't be read) and parses it.
    static bool Load(const std::string& path, LevelsConfig& out);
};

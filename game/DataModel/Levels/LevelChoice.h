#pragma once
// The reproducible choices of which level data and which theme a level number gets. GameDataModel's
// GetCurrentLevelData / GetLevel / GetRandomLevel / GetLevelTheme forward here with the configured lists.

#include <memory>
#include <vector>

#include "game/DataModel/Levels/GameLevel.h"
#include "game/DataModel/Levels/IGameLevel.h"
#include "game/DataModel/Levels/RandomLevel.h"

namespace DataModel {

// Level `level` (1-based): authored entry level - 1 while level <= authored.size(), otherwise a RandomLevel
// seeded with level - 1. A level below 1 (corrupt progress) is logged and read as level 1.
std::unique_ptr<IGameLevel> ChooseLevel(int level, const std::vector<GameLevel>& authored,
                                        const GameInfinityLevel& infinity);

// The theme of level `level`: the first draw of a generator seeded with the level number itself. Null, with
// an error logged, when no theme is configured.
const LevelThemeSettings* ChooseLevelTheme(int level, const std::vector<LevelThemeSettings>& themes);

}  // namespace DataModel

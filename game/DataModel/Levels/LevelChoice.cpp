/*
 * Maps a level number to its data and its theme, keeping no state between calls. The level is a
 * new object owned by the caller, while the theme points into the caller's list and holds only
 * while that list is unchanged.
 */
#include "game/DataModel/Levels/LevelChoice.h"

#include <string>

#include "engine/core/Log.h"
#include "game/DataModel/SeededRandom.h"

namespace DataModel {

std::unique_ptr<IGameLevel> ChooseLevel(int level, const std::vector<GameLevel>& authored,
                                        const GameInfinityLevel& infinity) {
    if (level < 1) {
        engine::Log::Error("Level " + std::to_string(level) + " is below 1; using level 1");
        level = 1;
    }
    // With 50 authored levels, level 50 copies entry 49 and level 51 becomes a RandomLevel with
    // seed 50.
    if (static_cast<std::size_t>(level) <= authored.size())
        return std::make_unique<GameLevel>(authored[static_cast<std::size_t>(level) - 1]);
    return std::make_unique<RandomLevel>(level - 1, infinity);
}

const LevelThemeSettings* ChooseLevelTheme(int level, const std::vector<LevelThemeSettings>& themes) {
    SeededRandom random(level);
    const int index = random.Next(0, static_cast<int>(themes.size()));
    if (themes.empty()) {
        engine::Log::Error("No level themes are configured");
        return nullptr;
    }
    return &themes[static_cast<std::size_t>(index)];
}

}  // namespace DataModel

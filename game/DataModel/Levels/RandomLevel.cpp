/*
 * Draws one template when constructed and copies its values into the level's own fields, so the
 * getters just return them and never draw again.
 */
#include "game/DataModel/Levels/RandomLevel.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/DataModel/SeededRandom.h"

namespace DataModel {

RandomLevel::RandomLevel(int level, GameInfinityLevel infinityLevelSettings)
    : Level(level), InfinityLevelSettings(std::move(infinityLevelSettings)) {
    SeededRandom random(level);
    // Refers to the member, since the parameter has already been moved from.
    const auto& pool = InfinityLevelSettings.GameLevels;
    const int index = random.Next(0, static_cast<int>(pool.size()));
    if (pool.empty()) {
        // Adding 1 restores the level number; the wider type keeps the sum from overflowing.
        engine::Log::Error("RandomLevel: the infinity level pool is empty; level " +
                           std::to_string(static_cast<long long>(level) + 1) + " has no template");
        return;
    }
    const GameLevel& source = pool[static_cast<std::size_t>(index)];
    Scale = source.Scale;
    Seconds = source.Seconds;
    LevelShapePath = source.LevelShapeName;
    HardSeed = source.HardSeed;
    SoftSeed = source.SoftSeed;
    RequiredToysCount = 0;
}

}  // namespace DataModel

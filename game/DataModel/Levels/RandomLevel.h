#pragma once
// A level past the authored list: its values come from a template of the infinity pool, chosen by the first
// draw of a generator seeded with the level's number, so the same level always gets the same template.

#include <string>

#include "game/DataModel/Levels/GameLevel.h"
#include "game/DataModel/Levels/IGameLevel.h"

namespace DataModel {

class RandomLevel : public IGameLevel {
  public:
    float Scale = 1.0f;
    int Seconds = 0;
    int HardSeed = 0;
    int SoftSeed = 0;
    int RequiredToysCount = 0;  // nothing reads it
    std::string LevelShapePath;
    int Level = 0;  // the seed of the template draw: the level number minus 1
    GameInfinityLevel InfinityLevelSettings;

    // An empty pool is a configuration error: it is logged and the level keeps no shape, so its set-up fails
    // at the shape load instead of reading past an empty list.
    RandomLevel(int level, GameInfinityLevel infinityLevelSettings);

    float GetScale() const override { return Scale; }
    int GetSeconds() const override { return Seconds; }
    int GetHardSeed() const override { return HardSeed; }
    int GetSoftSeed() const override { return SoftSeed; }
    std::string GetShapePath() const override { return LevelShapePath; }
};

}  // namespace DataModel

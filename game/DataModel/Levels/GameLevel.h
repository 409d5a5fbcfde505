#pragma once
// An authored level (configuration), the infinity template pool and a level theme.

#include <string>
#include <vector>

#include "game/DataModel/Levels/IGameLevel.h"

class GameLevel : public IGameLevel {
  public:
    float Scale = 1.0f;
    int Seconds = 0;  // a time limit nothing reads
    std::string LevelShapeName;
    int HardSeed = 0;
    int SoftSeed = 0;

    float GetScale() const override { return Scale; }
    int GetSeconds() const override { return Seconds; }
    int GetHardSeed() const override { return HardSeed; }
    int GetSoftSeed() const override { return SoftSeed; }
    std::string GetShapePath() const override { return LevelShapeName; }
};

// The pool from which every level past the authored list takes its template.
struct GameInfinityLevel {
    std::vector<GameLevel> GameLevels;
};

struct LevelThemeSettings {
    std::string CubeMaterial;   // a material name; nothing reads it
    std::string BgTexturePath;  // the background sprite's name (a sprite, not a file path)
};

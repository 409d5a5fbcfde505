#pragma once
// What level set-up and generation ask of a level: its scale, time, seeds and shape file.

#include <string>

class IGameLevel {
  public:
    virtual ~IGameLevel() = default;
    virtual float GetScale() const = 0;
    virtual int GetSeconds() const = 0;
    virtual int GetHardSeed() const = 0;
    virtual int GetSoftSeed() const = 0;
    // The shape's file name under the streamed-assets folder "LevelShapes", extension included.
    virtual std::string GetShapePath() const = 0;
};

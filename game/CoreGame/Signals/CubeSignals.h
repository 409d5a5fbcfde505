#pragma once
// The signals the puzzle and the popups around it talk through. Most are fired without a record; their
// handlers then receive nullptr and read nothing.

#include <memory>
#include <utility>

#include "engine/scene/Object.h"

namespace engine {
class Material;
}

namespace CoreGame::Cube {
class CubeObject;
}

namespace Cube::Signals {

// A piece was tapped and accepted. The piece may be destroyed before a late reader looks, hence the Ref.
class CubeSelectedSignal {
  public:
    explicit CubeSelectedSignal(engine::Ref<CoreGame::Cube::CubeObject> cube) : cube_(std::move(cube)) {}
    const engine::Ref<CoreGame::Cube::CubeObject>& cube() const { return cube_; }

  private:
    engine::Ref<CoreGame::Cube::CubeObject> cube_;
};

// A piece's fly-out ended.
class CubeKilledSignal {};

class AddStarSignal {
  public:
    explicit AddStarSignal(int count) : count_(count) {}
    int Count() const { return count_; }

  private:
    int count_;
};

class IncrementStarSignal {};
// The shape of a level is built.
class CoreGameStartedSignal {};
class HintSignal {};
class UndoSignal {};

// True for every popup opened, false when the last open popup closes.
class ChangePauseSignal {
  public:
    explicit ChangePauseSignal(bool value) : value_(value) {}
    bool value() const { return value_; }

  private:
    bool value_;
};

// Set up the level the data model now holds.
class StartGameSignal {};
// Restart the level, reported as a loss.
class RestartGameSignal {};
// Restart the level, reported as a restart.
class RestartGameFromMenuSignal {};
// The level was won: the stored level goes up by one.
class LevelCompleteSignal {};
class AddTimeSignal {};
class TimeIsOverSignal {};
class ReviveGameSignal {};

class DarkThemeChangeSignal {
  public:
    DarkThemeChangeSignal(bool darkTheme, std::shared_ptr<engine::Material> material)
        : darkTheme_(darkTheme), material_(std::move(material)) {}
    bool DarkTheme() const { return darkTheme_; }
    const std::shared_ptr<engine::Material>& Material() const { return material_; }

  private:
    bool darkTheme_;
    std::shared_ptr<engine::Material> material_;
};

class TurnOnPauseSignal {};
class TurnOffPauseSignal {};

}  // namespace Cube::Signals

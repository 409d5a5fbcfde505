#pragma once
// On a hand-made shape container: the pieces a lesson points at, in order (level 1: the tap lesson's
// order; level 5: the hint lesson's piece first).

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/CoreGame/Cube/CubeObject.h"

namespace Tutorial {

class TutorialCubes : public engine::Component {
  public:
    std::vector<engine::Ref<CoreGame::Cube::CubeObject>> Cubes;  // scene data

    const std::vector<engine::Ref<CoreGame::Cube::CubeObject>>& GetCubes() const { return Cubes; }
};

}  // namespace Tutorial

#pragma once
// The puzzle's own objects in "GameScene": the camera that sees and picks the shape, the light, the
// background, the shape container, the top bar, the message shown when a level can not be loaded, and the
// GameController wired to them, and the puzzle's popups. The scene builder calls this after the boot
// objects and the overlays.

#include "engine/scene/Scene.h"

namespace Cube {
class GameController;
}

namespace game {

struct SceneOverlays;

// `overlays` (BuildSceneOverlays) take the puzzle's popups.
Cube::GameController* BuildPuzzleObjects(engine::Scene& scene, const SceneOverlays& overlays);

}  // namespace game

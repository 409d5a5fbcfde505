#pragma once
// The puzzle's own objects in "GameScene": its popups, the stage (camera, light, background, shape
// container), the heads-up display, the load-failure panel, and the GameController wired to them. Each
// prepared object has its own builder; this puts them together. The scene builder calls it after the boot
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

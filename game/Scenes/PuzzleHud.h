#pragma once
// The puzzle's heads-up display in "GameScene": a canvas with the top bar (stars and time of the level),
// the level title at the top and the STAND-IN hint button at the bottom right.

namespace engine {
class Scene;
}
namespace engine::ui {
class Canvas;
class Text;
}  // namespace engine::ui
namespace Cube {
class TopBar;
}
namespace Quillo {
class HintButtonStandIn;
}

namespace game {

struct PuzzleHud {
    engine::ui::Canvas* canvas = nullptr;
    Cube::TopBar* topBar = nullptr;
    engine::ui::Text* levelTitle = nullptr;
    Quillo::HintButtonStandIn* hintButton = nullptr;
};

PuzzleHud BuildPuzzleHud(engine::Scene& scene);

}  // namespace game

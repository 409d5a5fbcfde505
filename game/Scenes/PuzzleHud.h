#pragma once
// The puzzle's heads-up display in "GameScene": a canvas with the top bar (stars of the level, the pause
// button), the level title, the combo bar under the title, and the undo, home and hint buttons along the
// bottom.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace engine::ui {
class Button;
class Canvas;
class Text;
}  // namespace engine::ui
namespace Cube {
class TopBar;
class UndoButton;
}  // namespace Cube
namespace CoreGame {
class HomeButton;
}
namespace CoreGame::ComboBar {
class ComboBar;
}
namespace Quillo {
class HintButton;
}

namespace game {

struct PuzzleHud {
    engine::ui::Canvas* canvas = nullptr;
    Cube::TopBar* topBar = nullptr;
    engine::ui::Button* pauseButton = nullptr;
    engine::ui::Text* levelTitle = nullptr;
    engine::GameObject* hintCombo = nullptr;  // the group of the combo bar and the hint button
    CoreGame::ComboBar::ComboBar* comboBar = nullptr;
    Quillo::HintButton* hintButton = nullptr;
    Cube::UndoButton* undoButton = nullptr;
    CoreGame::HomeButton* homeButton = nullptr;
};

PuzzleHud BuildPuzzleHud(engine::Scene& scene);

}  // namespace game

#pragma once
// The core tutorial's scene data in "GameScene": the tutorial layer with the finger and the drag surface,
// linked to the heads-up display's hint button.

namespace Tutorial {
class CoreTutorialController;
}

namespace game {

struct PuzzleHud;

Tutorial::CoreTutorialController* BuildPuzzleTutorial(const PuzzleHud& hud);

}  // namespace game

#pragma once
// The pause popup of "GameScene": its panel with the switches, the privacy and consent buttons, Continue,
// Restart and Home, under the popup layer and listed with its manager.

namespace engine::ui {
class Button;
}
namespace Cube::Popups::Pause {
class PausePopup;
}

namespace game {

class PopupKit;
struct SceneOverlays;

struct PausePopupObjects {
    Cube::Popups::Pause::PausePopup* popup = nullptr;
    engine::ui::Button* continueButton = nullptr;
    engine::ui::Button* restart = nullptr;
    engine::ui::Button* home = nullptr;
};

// Nothing (all null) without the popup layer.
PausePopupObjects BuildPausePopup(const SceneOverlays& overlays, const PopupKit& kit);

}  // namespace game

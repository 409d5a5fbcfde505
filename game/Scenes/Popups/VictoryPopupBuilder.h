#pragma once
// The STAND-IN victory popup: a panel with the title and a Next button, under the popup layer and listed
// with its manager.

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
namespace Popups {
class VictoryPopupStandIn;
}

namespace game {

struct SceneOverlays;

struct VictoryPopupObjects {
    Popups::VictoryPopupStandIn* popup = nullptr;
    engine::ui::Text* title = nullptr;
    engine::ui::Button* next = nullptr;
};

// Nothing (all null) without the popup layer.
VictoryPopupObjects BuildVictoryPopup(const SceneOverlays& overlays);

}  // namespace game

#pragma once
// The settings popup of "SceneRooms": the switches, the privacy and consent buttons and Close, under the
// popup layer and listed with its manager.

namespace engine::ui {
class Button;
}
namespace Popups {
class SettingsPopup;
}

namespace game {

class PopupKit;
struct SceneOverlays;

struct SettingsPopupObjects {
    Popups::SettingsPopup* popup = nullptr;
    engine::ui::Button* close = nullptr;
};

// Nothing (all null) without the popup layer.
SettingsPopupObjects BuildSettingsPopup(const SceneOverlays& overlays, const PopupKit& kit);

}  // namespace game

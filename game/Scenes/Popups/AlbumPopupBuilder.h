#pragma once
// The sticker album popup under the popup layer, listed with its manager: the page container with one
// prepared page per album (registered here from the page files under content/Resources/Albums), the Next
// and Prev buttons with their unread badges, the reward and its caption, the coin bank with its flights
// and balance, the video container with its player and replay button, the chest and close buttons, and the
// blocker over the controls.

namespace engine::ui {
class Button;
}
namespace Cube::Popups {
class StickersAlbumPopup;
}

namespace game {

class PopupKit;
struct SceneOverlays;

struct AlbumPopupObjects {
    Cube::Popups::StickersAlbumPopup* popup = nullptr;
    engine::ui::Button* close = nullptr;
    engine::ui::Button* next = nullptr;
    engine::ui::Button* prev = nullptr;
    engine::ui::Button* chest = nullptr;
    engine::ui::Button* playVideo = nullptr;
};

// Nothing (all null) without the popup layer.
AlbumPopupObjects BuildAlbumPopup(const SceneOverlays& overlays, const PopupKit& kit);

}  // namespace game

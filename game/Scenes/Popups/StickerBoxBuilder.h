#pragma once
// The sticker box popup: the closed and the opened box, one sticker place with its "new" stamp, a tap area
// over the box and a close button, and the animator that shows the empty box, brings it in and opens it.

#include <memory>

namespace engine {
class AnimatorController;
}
namespace engine::ui {
class Button;
}
namespace Cube::Popups {
class StickersGettingPopup;
}

namespace game {

class PopupKit;
struct SceneOverlays;

struct StickerBoxObjects {
    Cube::Popups::StickersGettingPopup* popup = nullptr;
    engine::ui::Button* tapToOpen = nullptr;
    engine::ui::Button* close = nullptr;
};

// States: "StickersBoxEmptyAnimation" (the default: no box), "StickersBoxShow" (the box comes in, on
// "show"), "StickersBoxOpen" (on "open" with "stickers_count" above 0: the box opens on its sticker) and
// "StickersBoxOpenEmpty" (on "open" with nothing inside).
std::shared_ptr<engine::AnimatorController> StickerBoxAnimator();

StickerBoxObjects BuildStickerBoxPopup(const SceneOverlays& overlays, const PopupKit& kit);

}  // namespace game

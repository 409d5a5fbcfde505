#pragma once
// The chest shop (three chests with their pictures, prices, the free chest's countdown and the coin bar,
// the coin flight, the chests' 3D spawn points, the sticker cards and the reveal's effects) and the sticker
// box with its animator, under the puzzle scene's popup layer.

namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
}
namespace Cube::Popups {
class StickersGettingPopup;
namespace Shop {
class ShopChestPopup;
}
}  // namespace Cube::Popups

namespace game {

class PopupKit;
struct SceneOverlays;

struct ShopPopupObjects {
    Cube::Popups::Shop::ShopChestPopup* shop = nullptr;
    engine::ui::Button* close = nullptr;
    Cube::Popups::StickersGettingPopup* box = nullptr;
    engine::ui::Button* tapToOpen = nullptr;
    engine::ui::Button* boxClose = nullptr;
};

// Empty without the popup layer.
ShopPopupObjects BuildShopPopups(const SceneOverlays& overlays, const PopupKit& kit);

}  // namespace game

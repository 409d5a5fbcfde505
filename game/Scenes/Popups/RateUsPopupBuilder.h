#pragma once
// The rate-us popup under the popup layer, listed with its manager: the card with its question, five star
// buttons (each bound to its index), the tip, Rate and the corner close button.

namespace engine::ui {
class Button;
}
namespace Cube::Popups::RateUs {
class RateUsPopup;
}

namespace game {

class PopupKit;
struct PopupIcons;
struct SceneOverlays;

struct RateUsPopupObjects {
    Cube::Popups::RateUs::RateUsPopup* popup = nullptr;
    engine::ui::Button* stars[5] = {};
    engine::ui::Button* rate = nullptr;
    engine::ui::Button* close = nullptr;
};

// Nothing (all null) without the popup layer.
RateUsPopupObjects BuildRateUsPopup(const SceneOverlays& overlays, const PopupKit& kit,
                                    const PopupIcons& icons);

}  // namespace game

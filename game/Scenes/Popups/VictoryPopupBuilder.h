#pragma once
// The victory popup under the popup layer, listed with its manager: the kit's card with the level title,
// the reward and the bank, the multiplier band with its arrow, the multiply, Next and Home buttons, the
// two coin flights and the confetti; and the spinner popup it opens over a video.

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
namespace Popups {
class EmptyPopup;
class VictoryPopup;
namespace Victory {
class MultiplyContainer;
struct VictorySettings;
}  // namespace Victory
}  // namespace Popups

namespace game {

class PopupKit;
struct SceneOverlays;

struct VictoryPopupObjects {
    Popups::VictoryPopup* popup = nullptr;
    Popups::Victory::MultiplyContainer* gauge = nullptr;
    Popups::EmptyPopup* spinner = nullptr;
    engine::ui::Text* title = nullptr;
    engine::ui::Button* next = nullptr;  // the small one
    engine::ui::Button* bigNext = nullptr;
    engine::ui::Button* multiply = nullptr;
    engine::ui::Button* home = nullptr;
};

// Nothing (all null) without the popup layer.
VictoryPopupObjects BuildVictoryPopup(const SceneOverlays& overlays, const PopupKit& kit,
                                      const Popups::Victory::VictorySettings& settings);

}  // namespace game

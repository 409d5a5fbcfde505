#pragma once
// The gift chest popup of the room scene: the light wheel, the closed and the opened chest, the award with
// its count, the x2 (video) and Receive buttons, confetti, and the opening animation that swaps the chest
// open, bursts the confetti and calls ShowButtons.

#include <memory>

namespace engine {
class AnimatorController;
}
namespace Cube::Popups::Gift {
class ChestPopup;
}

namespace game {

class PopupKit;
struct SceneOverlays;

inline constexpr const char* kChestOpeningState = "ChestOpening";
inline constexpr float kChestButtonsAt = 1.0f;  // seconds into the opening

// The opening animation as authored (its events call PlayConfetti and ShowButtons on the popup).
std::shared_ptr<const engine::AnimatorController> ChestOpeningAnimation();

// Null without the popup layer; the popup is listed with the scene's manager.
Cube::Popups::Gift::ChestPopup* BuildChestPopup(const SceneOverlays& overlays, const PopupKit& kit);

}  // namespace game

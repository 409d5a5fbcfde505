#pragma once
// The rating ladder's three popups under the popup layer, listed with its manager: the ladder (its masked
// viewport of six slots, the rival rows, the player's row, the timer and the prize panel with its award
// tile made outside the container it fills), the rank-reached popup and the ladder-unlocked popup.

#include <vector>

namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui
namespace Cube::Popups::Rating {
class RatingPopup;
class ReachedRankPopup;
class RatingUnlockedPopup;
}  // namespace Cube::Popups::Rating

namespace game {

class PopupKit;
struct SceneOverlays;

struct RatingPopupsObjects {
    Cube::Popups::Rating::RatingPopup* ladder = nullptr;
    Cube::Popups::Rating::ReachedRankPopup* reachedRank = nullptr;
    Cube::Popups::Rating::RatingUnlockedPopup* unlocked = nullptr;
    engine::ui::RectTransform* viewport = nullptr;  // the masked window of the ladder
    engine::ui::Button* ladderContinue = nullptr;
    engine::ui::Button* prizeContinue = nullptr;
    engine::ui::Button* reachedRankContinue = nullptr;
    engine::ui::Button* unlockedContinue = nullptr;
};

inline constexpr int RatingRivalRows = 10;

// Nothing (all null) without the popup layer.
// The ladder takes its rivals' names from the configuration the rating model reads, when it wakes.
RatingPopupsObjects BuildRatingPopups(const SceneOverlays& overlays, const PopupKit& kit);

}  // namespace game

/*
 * Stores the player's place and writes it into the row's text; the ladder reads the stored number
 * after its scroll to see whether the player is first.
 */
#include "game/Popups/Rating/SelfRatingListItem.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Cube::Popups::Rating {

void SelfRatingListItem::SetupRatingPlace(int value) {
    place = value;
    if (UserPlace) UserPlace->SetText(std::to_string(value));
}

engine::ui::RectTransform* SelfRatingListItem::Rect() const {
    return GetGameObject()->GetComponent<engine::ui::RectTransform>();
}

}  // namespace Cube::Popups::Rating

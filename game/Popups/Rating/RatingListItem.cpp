/*
 * Writes a rival's place, flag and name into the row's widgets and reads the last two back. Flag
 * and name live only in the widgets, while the place is also kept as a number for the ladder's
 * scroll to compute with. Absent widgets are skipped.
 */
#include "game/Popups/Rating/RatingListItem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Cube::Popups::Rating {

void RatingListItem::SetupRatingPlace(int value) {
    place = value;
    if (UserPlace) UserPlace->SetText(std::to_string(value));
}

void RatingListItem::SetupUser(std::shared_ptr<engine::Sprite> icon, const std::string& userName) {
    if (FlagIcon) FlagIcon->SetSprite(std::move(icon));
    if (UserName) UserName->SetText(userName);
}

std::shared_ptr<engine::Sprite> RatingListItem::GetFlag() const {
    return FlagIcon ? FlagIcon->GetSprite() : nullptr;
}

std::string RatingListItem::GetName() const {
    return UserName ? UserName->GetText() : std::string();
}

engine::ui::RectTransform* RatingListItem::Rect() const {
    return GetGameObject()->GetComponent<engine::ui::RectTransform>();
}

}  // namespace Cube::Popups::Rating

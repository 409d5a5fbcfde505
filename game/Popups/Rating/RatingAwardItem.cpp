/*
 * Fills one prize tile: it keeps a copy of the award and shows its count times a multiplier beside
 * the matching sprite. SetupAward has to come first, since MultiplyAward reads the stored award.
 */
#include "game/Popups/Rating/RatingAwardItem.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scenes/PopupKit.h"

namespace Popups::Victory {

void RatingAwardItem::SetupAward(const DataModel::RatingSettings::RatingAward& awardItem) {
    AwardItem = awardItem;
    Multiplier = 1;
    MultiplyAward(1);
}

// Works from the stored count, not from the shown amount, so calls don't compound: with a count of
// 3, multiplier 2 shows 6 and a later 3 shows 9.
void RatingAwardItem::MultiplyAward(int multiplier) {
    Multiplier = multiplier;
    const int amount = multiplier * AwardItem.Count;
    std::shared_ptr<engine::Sprite> sprite;
    std::string text;
    switch (AwardItem.Type) {
        case DataModel::AwardType::UNDO:
            sprite = UncoverSprite;
            text = "+" + std::to_string(amount);
            break;
        case DataModel::AwardType::HINT:
            sprite = HintSprite;
            text = "+" + std::to_string(amount);
            break;
        case DataModel::AwardType::COIN:
            sprite = CoinSprite;
            text = std::to_string(amount);
            break;
        default:
            // Other types leave the icon and text as they were, though Multiplier is already
            // updated.
            return;
    }
    if (Icon) {
        Icon->SetSprite(std::move(sprite));
        Icon->SetNativeSize();
    }
    game::SetKitText(Count.Get(), text);
}

}  // namespace Popups::Victory

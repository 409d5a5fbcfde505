#pragma once
// One award tile of the rating prize panel: the award's icon and its amount.

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/DataModel/Meta/RatingSettings.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Popups::Victory {

class RatingAwardItem final : public engine::Component {
  public:
    // Scene data.
    engine::Ref<engine::ui::Image> Icon;
    engine::Ref<engine::ui::Text> Count;
    std::shared_ptr<engine::Sprite> CoinSprite, HintSprite, UncoverSprite;

    DataModel::RatingSettings::RatingAward AwardItem;
    int Multiplier = 1;

    void SetupAward(const DataModel::RatingSettings::RatingAward& awardItem);
    void MultiplyAward(int multiplier);
};

}  // namespace Popups::Victory

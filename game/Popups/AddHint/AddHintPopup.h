#pragma once
// Sells a pack of hints or of undos for coins, gives one for a rewarded video, and earns coins by video.
// Setup (after the show) says which of the two it sells.

#include <memory>

#include "engine/scene/Object.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Popups/Offer/OfferPopup.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Cube::Popups::AddHint {

class AddHintPopup final : public OfferPopup {
  public:
    // Scene data.
    engine::Ref<engine::ui::Image> HintIcon;
    engine::Ref<engine::ui::Text> HintCount;
    std::shared_ptr<engine::Sprite> HintSprite, UndoSprite;
    engine::Ref<engine::ui::Image> WatchHintIcon;
    std::shared_ptr<engine::Sprite> WatchHintSprite, WatchUndoSprite;

    ::DataModel::HintType Type = ::DataModel::HintType::HINT;

    void Setup(::DataModel::HintType type);
    void Show() override;
    void OnBuyPressed() override;
    void OnWatchPressed() override;
    void OnGetMoneyPressed() override;
    void OnHidePressed() override;

  protected:
    int Price() const override;
};

}  // namespace Cube::Popups::AddHint

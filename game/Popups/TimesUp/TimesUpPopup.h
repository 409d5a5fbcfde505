#pragma once
// The level's time has run out: buy more time with coins, get it for a video, earn coins by video, or give
// up and restart the level.

#include "engine/scene/Object.h"
#include "game/Popups/Offer/OfferPopup.h"

namespace engine::ui {
class Text;
}

namespace Cube::Popups::TimesUp {

class TimesUpPopup final : public OfferPopup {
  public:
    engine::Ref<engine::ui::Text> Description;  // scene data

    void Show() override;
    void OnBuyPressed() override;
    void OnWatchPressed() override;
    void OnGetMoneyPressed() override;
    void OnHidePressed() override;

  protected:
    int Price() const override;
};

}  // namespace Cube::Popups::TimesUp

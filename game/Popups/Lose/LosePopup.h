#pragma once
// The level is lost: buy a revive with coins, get one for a video, earn coins by video, or restart.

#include "engine/scene/Object.h"
#include "game/Popups/Offer/OfferPopup.h"

namespace Cube::Popups::Lose {

class LosePopup final : public OfferPopup {
  public:
    void Show() override;
    void OnBuyPressed() override;
    void OnWatchPressed() override;
    void OnGetMoneyPressed() override;
    void OnHidePressed() override;

  protected:
    int Price() const override;
};

}  // namespace Cube::Popups::Lose

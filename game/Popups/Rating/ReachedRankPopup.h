#pragma once
// A rank was reached during the level: Continue pays a few coins, asks for the `reached_rank` interstitial
// and, when it is over, opens the ladder.

#include "game/Popups/Popup.h"

class SignalBus;
namespace DataModel {
class GameDataModel;
}

namespace Cube::Popups::Rating {

class ReachedRankPopup final : public Popup {
  public:
    static constexpr int RewardCoins = 5;

    void OnContinuePressed();

  protected:
    void Awake() override;

  private:
    DataModel::GameDataModel* GameDataModel = nullptr;
    ::SignalBus* SignalBus = nullptr;
};

}  // namespace Cube::Popups::Rating

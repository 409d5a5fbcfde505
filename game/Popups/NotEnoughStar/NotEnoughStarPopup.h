#pragma once
// Tells the player in the room scene that the coins do not suffice, and offers to go and play.

#include "game/Popups/Popup.h"

class SignalBus;
namespace DataModel {
class GameDataModel;
}

namespace Popups {

class NotEnoughStarPopup final : public Cube::Popups::Popup {
  public:
    void OnPlayPressed();
    void OnClosePressed();

  protected:
    void Awake() override;

  private:
    ::SignalBus* SignalBus = nullptr;
    ::DataModel::GameDataModel* GameDataModel = nullptr;
};

}  // namespace Popups

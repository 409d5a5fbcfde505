#pragma once
// The room scene's developer screen, which only closes.

#include "game/Popups/Popup.h"

class SignalBus;
namespace DataModel {
class GameDataModel;
}

namespace Popups {

class RoomsDeveloperPopup final : public Cube::Popups::Popup {
  public:
    void HidePressed();

  protected:
    void Awake() override;

  private:
    ::SignalBus* SignalBus = nullptr;
    ::DataModel::GameDataModel* GameDataModel = nullptr;
};

}  // namespace Popups

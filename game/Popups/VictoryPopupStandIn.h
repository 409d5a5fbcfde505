#pragma once
// STAND-IN for the victory popup until its own work lands: opened by the puzzle controller on a win, it
// names the level just won, counts it as complete (the stored level goes up) and offers Next, which sets
// up the following level and closes it. The reward, the multiplier offer, the coin flight, the
// interstitial and the way home come with the real popup.

#include "engine/scene/Object.h"
#include "game/Popups/Popup.h"

class SignalBus;
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
namespace DataModel {
class GameDataModel;
}

namespace Popups {

class VictoryPopupStandIn final : public Cube::Popups::Popup {
  public:
    // Scene data.
    engine::Ref<engine::ui::Text> Title;
    engine::Ref<engine::ui::Button> NextButton;

    void Show() override;
    // The Next button's click handler.
    void OnNextLevelPressed();

  protected:
    void Awake() override;

  private:
    ::SignalBus* SignalBus = nullptr;
    DataModel::GameDataModel* GameDataModel = nullptr;
};

}  // namespace Popups

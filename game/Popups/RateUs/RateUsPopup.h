#pragma once
// Asks for a rating of one to five stars. Any rating is reported and marks the player as rated; five stars
// also open the game's store page. Closing reports 0 and leaves the player unmarked, so it is asked again.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "game/Popups/Popup.h"

class SignalBus;
namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Image;
}
namespace DataModel {
class GameDataModel;
}

namespace Cube::Popups::RateUs {

class RateUsPopup final : public Popup {
  public:
    static constexpr int StarCount = 5;

    // Scene data.
    std::vector<engine::Ref<engine::ui::Image>> Stars;  // left to right
    engine::Ref<engine::GameObject> Tip;
    std::shared_ptr<engine::Sprite> SelectedStar, UnselectedStar;

    int SelectedIndex = -1;

    void Show() override;
    // `index`: the star's 0-based position as decimal text, bound on each star in scene data.
    void OnStarSelected(const std::string& index);
    void OnRatePressed();
    void OnClosePressed();

  protected:
    void Awake() override;

  private:
    void LightStars();
    void Close();

    ::SignalBus* SignalBus = nullptr;
    DataModel::GameDataModel* GameDataModel = nullptr;
};

}  // namespace Cube::Popups::RateUs

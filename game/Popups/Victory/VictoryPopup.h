#pragma once
// The end of every normal level: it names the level won, pays the stars as coins at once, offers the
// swinging-arrow multiplier for a rewarded video when one is ready, flies the reward into the bank, shows
// the `win` interstitial and leads on to the next level or to the room scene.

#include <string>

#include "engine/scene/Object.h"
#include "game/Popups/Popup.h"

class GameMeta;
class SignalBus;
namespace engine {
class ParticleSystem;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
namespace Helps {
class ThrowObjects;
}
namespace DataModel {
class GameDataModel;
class RoomsDataModel;
}  // namespace DataModel
namespace Ads {
class AdsService;
}

namespace Popups {

namespace Victory {
class MultiplyContainer;
}

class VictoryPopup final : public Cube::Popups::Popup {
  public:
    // Scene data.
    engine::Ref<engine::ui::Text> Title;
    engine::Ref<engine::ParticleSystem> confetti1, confetti2;
    engine::Ref<engine::ui::Button> GoToHomeButton;
    engine::Ref<engine::ui::Button> NextButton;        // the small one, from 2 s into an offer
    engine::Ref<engine::ui::Button> NextSecondButton;  // the big one
    engine::Ref<engine::ui::Button> MultiplyButton;
    engine::Ref<engine::ui::Text> StarsCountText;      // the reward
    engine::Ref<engine::ui::Text> StarsBankCountText;  // the balance
    engine::Ref<Victory::MultiplyContainer> MultiplyContainer;
    engine::Ref<Helps::ThrowObjects> AllCoins;  // reward -> bank; the multiplied flight is on this object
    std::string Level5Token, Level15Token;

    void Show() override;
    // Pays `stars` and sets the buttons up; called by the win check right after Show.
    void Setup(int stars);

    void OnMultiplyPressed();
    void OnNextLevelPressed();
    void OnGoToHomePressed();

    int StarsCount() const { return starsCount; }
    int Multiplier() const { return multiplier; }

  protected:
    void Awake() override;

  private:
    void StartMultiplyArrow();
    void ShowSmallNextButton();
    void ShowBigNextButton();
    void OnVideoSuccess();
    void OnVideoFail();
    void GoOn(bool home);
    // The `win` interstitial, then the room scene (Home, or Next when a visit is due) or the next level.
    void Leave(bool home);
    void SetButtonsEnabled(bool value, bool multiply);
    bool GoesToRoom() const;

    ::SignalBus* SignalBus = nullptr;
    DataModel::GameDataModel* GameDataModel = nullptr;
    DataModel::RoomsDataModel* RoomsDataModel = nullptr;
    Ads::AdsService* AdsService = nullptr;
    const ::GameMeta* GameMeta = nullptr;
    int starsCount = 0;
    int starsBankCount = 0;
    int multiplier = 0;
};

}  // namespace Popups

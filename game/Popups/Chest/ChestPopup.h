#pragma once
// The gift chest: a light wheel turns behind the chest, which shows one award (hints or coins) and offers
// to double it by a rewarded video (x2) or to take it as it is (Receive). The player's very first chest
// gives the chest's first award, later ones a random award of its list. The buttons come up only when the
// opening animation (scene data) calls ShowButtons.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Popups/Chest/ChestSettings.h"
#include "game/Popups/Popup.h"

class GameMeta;
class SignalBus;
namespace engine {
class ParticleSystem;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
namespace DataModel {
class GameDataModel;
}
namespace Ads {
class AdsService;
}

namespace Cube::Popups::Gift {

class ChestPopup final : public Cube::Popups::Popup {
  public:
    static constexpr float WheelTurnSeconds = 6.0f;
    static constexpr float ReceiveDelaySeconds = 2.0f;

    // Scene data.
    engine::Ref<engine::ui::Image> OpenedChest;
    engine::Ref<engine::ui::Image> ClosedChest;
    engine::Ref<engine::ui::Image> AwardIcon;
    engine::Ref<engine::ui::Text> AwardCount;
    engine::Ref<engine::ui::Button> x2Btn;
    engine::Ref<engine::ui::Button> ReceiveBtn;
    engine::Ref<engine::ui::Image> Wheel;
    engine::Ref<engine::ParticleSystem> Confetti;

    // The chest shown (null before SetupChest, or when the configuration has none of the kind).
    const ChestSettings* CurrentChestSettings = nullptr;
    ChestSettings::ChestAward ChestAward;

    void Show() override;
    void Hide() override;
    void SetupChest(ChestType type);
    // Steps of the opening animation.
    void ShowButtons();
    void PlayConfetti();
    void On2XPressed();
    void OnReceivePressed();
    void GetPrize(int multiplier);

  protected:
    void Awake() override;

  private:
    void EnableButtons(bool enabled);
    void OnDoubleVideoSucceeded();
    void OnDoubleVideoFailed();
    void PayDoubled();
    void RequestWinInterstitial();

    bool firstAwardShown = false;  // the award shown is the first award, not yet paid
    void Close();

    ::SignalBus* SignalBus = nullptr;
    DataModel::GameDataModel* DataModel = nullptr;
    Ads::AdsService* AdsService = nullptr;
    const ::GameMeta* GameMeta = nullptr;
};

}  // namespace Cube::Popups::Gift

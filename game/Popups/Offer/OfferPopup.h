#pragma once
// What the times-up, lose and add-hint popups share: a Buy button for coins, a Watch button and a
// get-money button for rewarded videos, and a close button that appears 2 s after the first show. While
// enabled the buttons follow the coin balance: Buy is interactable exactly when the coins reach the price,
// Watch and get-money show only while a video is ready, and Buy stands alone in the middle without them.

#include "engine/scene/Object.h"
#include "game/Popups/Popup.h"

class GameMeta;
class SignalBus;
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
namespace DataModel {
class GameDataModel;
}
namespace Ads {
class AdsService;
}

namespace Cube::Popups {

class OfferPopup : public Popup {
  public:
    static constexpr float BuyY = -332.0f;
    static constexpr float BuyBesideWatchX = -220.0f;

    // Scene data.
    engine::Ref<engine::ui::Button> CloseButton, BuyButton, WatchButton, GetMoneyButton;
    // The price on Buy (the lose popup's BuyButtonPrice; the others show theirs the same way), kept in step
    // with the configuration at every update.
    engine::Ref<engine::ui::Text> BuyButtonPrice;

    void UpdateButtons();
    void ShowCloseButton();

    virtual void OnBuyPressed() = 0;
    virtual void OnWatchPressed() = 0;
    virtual void OnGetMoneyPressed() = 0;
    virtual void OnHidePressed() = 0;

  protected:
    // The coins Buy asks for.
    virtual int Price() const = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // After the base show: the buttons, and the close button 2 s later.
    void ShowOfferButtons();
    void Click();
    void Close();
    // Coins by video; the popup stays open.
    void GetMoney();
    // The `restart` interstitial, then the level restarts and the popup closes.
    void GiveUp();

    Ads::AdsService* AdsService = nullptr;
    DataModel::GameDataModel* GameDataModel = nullptr;
    ::SignalBus* SignalBus = nullptr;
    const ::GameMeta* GameMeta = nullptr;

  private:
    bool listening = false;
};

}  // namespace Cube::Popups

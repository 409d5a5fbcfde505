/*
 * Supplies the revive price to the shared offer logic and turns the buttons into signals. Buying
 * and watching close the popup right after their signal, while earning coins leaves it open.
 */
#include "game/Popups/Lose/LosePopup.h"

#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Commands/BuyRevive/BuyReviveCommand.h"
#include "game/CoreGame/Commands/BuyReviveAds/BuyReviveAdsCommand.h"
#include "game/DataModel/Meta/GameMeta.h"

namespace Cube::Popups::Lose {

int LosePopup::Price() const {
    return GameMeta ? GameMeta->CostOfRevive : 0;
}

void LosePopup::Show() {
    Popup::Show();
    ShowOfferButtons();
}

// The coins are not checked here: UpdateButtons keeps Buy uninteractable while the balance is
// below Price.
void LosePopup::OnBuyPressed() {
    Click();
    if (SignalBus) SignalBus->Fire<::CoreGame::Commands::BuyRevive::BuyReviveSignal>();
    Close();
}

void LosePopup::OnWatchPressed() {
    Click();
    if (SignalBus) SignalBus->Fire<::CoreGame::Commands::BuyReviveAds::BuyReviveAdsSignal>();
    Close();
}

void LosePopup::OnGetMoneyPressed() {
    Click();
    GetMoney();
}

void LosePopup::OnHidePressed() {
    Click();
    GiveUp();
}

}  // namespace Cube::Popups::Lose

/*
 * Turns each button of the out-of-time offer into a signal or a call to the shared offer code.
 * Buying and watching fire their signal and then close the popup at once, without waiting for an
 * outcome. Added time and the restart after a video therefore travel over the signal bus, not
 * through this object.
 */
#include "game/Popups/TimesUp/TimesUpPopup.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/Ads/InterstitialAds/ShowInterstitialAdsSignal.h"
#include "game/Ads/RewardedAds/ShowRewardedAdsSignal.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Commands/BuyTime/BuyTimeCommand.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/DataModel/Meta/GameMeta.h"

namespace Cube::Popups::TimesUp {

int TimesUpPopup::Price() const {
    // The time command charges CostOfTime: a lower gate would let Buy close the popup and add nothing.
    return GameMeta ? GameMeta->CostOfTime : 0;
}

void TimesUpPopup::Show() {
    Popup::Show();
    if (Description && GameMeta) Description->SetText("Add " + std::to_string(GameMeta->AddTimeSec) + " sec");
    ShowOfferButtons();
}

void TimesUpPopup::OnBuyPressed() {
    Click();
    if (SignalBus) SignalBus->Fire<::CoreGame::Commands::BuyTime::BuyTimeSignal>();
    Close();
}

void TimesUpPopup::OnWatchPressed() {
    Click();
    // The popup closes while the video may still be pending, so both callbacks capture nothing and
    // look the bus up again when they run. The first adds the time, the second restarts the game.
    if (SignalBus)
        SignalBus->Fire(Ads::ShowRewardedAdsSignal(Ads::VideoAds::RewardedAdsAction(
            Ads::RewardedAdsPlacement::add_time,
            [] {
                if (auto* bus = Services::SignalBus.get()) bus->Fire<Signals::AddTimeSignal>();
            },
            [] {
                if (auto* bus = Services::SignalBus.get()) bus->Fire<Signals::RestartGameSignal>();
            })));
    Close();
}

void TimesUpPopup::OnGetMoneyPressed() {
    Click();
    GetMoney();
}

void TimesUpPopup::OnHidePressed() {
    Click();
    GiveUp();
}

}  // namespace Cube::Popups::TimesUp

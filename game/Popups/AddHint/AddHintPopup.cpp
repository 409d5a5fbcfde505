/*
 * Turns the popup's buttons into purchases or rewarded videos for one of two goods, hints or
 * undos. Setup stores the chosen type and swaps the pictures to match; the press handlers later
 * read that type to choose which signal to fire on the bus. The handlers change no balance here:
 * they fire the signal and close.
 */
#include "game/Popups/AddHint/AddHintPopup.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Boot/SignalBus.h"
#include "game/DataModel/Commands/AddHintByAds/AddHintByAdsCommand.h"
#include "game/DataModel/Commands/AddShuffleByAds/AddUndoByAdsCommand.h"
#include "game/DataModel/Commands/BuyHints/BuyHintsCommand.h"
#include "game/DataModel/Commands/BuyShuffles/BuyUndosCommand.h"
#include "game/DataModel/Meta/GameMeta.h"

namespace Cube::Popups::AddHint {

using ::DataModel::HintType;

int AddHintPopup::Price() const {
    // Without the meta the price reads as zero.
    return GameMeta ? GameMeta->CostOfBuyingHints : 0;
}

void AddHintPopup::Setup(HintType type) {
    Type = type;
    const bool undo = type == HintType::UNDO;
    if (HintIcon) HintIcon->SetSprite(undo ? UndoSprite : HintSprite);
    if (WatchHintIcon) {
        WatchHintIcon->SetSprite(undo ? WatchUndoSprite : WatchHintSprite);
        WatchHintIcon->SetNativeSize();
    }
    // The pack size comes from the hint settings for both types, so a count of 3 reads "x3" for
    // undos too.
    if (HintCount && GameMeta) HintCount->SetText("x" + std::to_string(GameMeta->CountOfBuyingHints));
}

void AddHintPopup::Show() {
    Popup::Show();
    ShowOfferButtons();
}

void AddHintPopup::OnBuyPressed() {
    if (SignalBus) {
        if (Type == HintType::UNDO)
            SignalBus->Fire<::DataModel::Commands::BuyShuffles::BuyUndosSignal>();
        else
            SignalBus->Fire<::DataModel::Commands::BuyHintsSignal>();
    }
    // The popup closes even when there is no bus and so nothing was fired.
    Close();
}

void AddHintPopup::OnWatchPressed() {
    if (SignalBus) {
        if (Type == HintType::UNDO)
            SignalBus->Fire<::DataModel::Commands::AddShuffleByAds::AddUndoByAdsSignal>();
        else
            SignalBus->Fire<::DataModel::Commands::AddHintByAds::AddHintByAdsSignal>();
    }
    Close();
}

void AddHintPopup::OnGetMoneyPressed() {
    GetMoney();
}

void AddHintPopup::OnHidePressed() {
    Close();
}

}  // namespace Cube::Popups::AddHint

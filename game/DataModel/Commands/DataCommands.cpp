// The five data commands. Each reads the services from Services at every Execute; the video callbacks may
// run frames later, so they too reach the model through the locator and hold nothing of the call.

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsTransaction.h"
#include "game/Ads/RewardedAds/ShowRewardedAdsSignal.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/DataModel/Commands/AddCoinsByAds/AddCoinsByAdsCommand.h"
#include "game/DataModel/Commands/AddHintByAds/AddHintByAdsCommand.h"
#include "game/DataModel/Commands/AddShuffleByAds/AddUndoByAdsCommand.h"
#include "game/DataModel/Commands/BuyHints/BuyHintsCommand.h"
#include "game/DataModel/Commands/BuyShuffles/BuyUndosCommand.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Meta/GameMeta.h"

namespace {

bool Booted(const char* command, bool needMeta) {
    if (Services::GameDataModel && Services::SignalBus && (!needMeta || Services::GameMeta)) return true;
    engine::Log::Error(std::string(command) + ": the services are not booted");
    return false;
}

// Adds first and charges afterwards, so a successful buy reports the goods before the coins. The balance
// is checked before anything changes: without the price nothing is granted.
template <class Grant>
void Buy(const char* command, Grant grant) {
    if (!Booted(command, true)) return;
    auto& model = *Services::GameDataModel;
    const int cost = Services::GameMeta->CostOfBuyingHints;
    const int count = Services::GameMeta->CountOfBuyingHints;
    // A negative price would pay the player and a negative count would take goods for coins.
    if (cost < 0 || count < 0) {
        engine::Log::Error(std::string(command) + ": the configured purchase (" + std::to_string(count) +
                           " for " + std::to_string(cost) + " coins) is negative; nothing is bought");
        return;
    }
    if (!model.HasCoins(cost)) {
        engine::Log::Warning(std::string(command) + ": " + std::to_string(model.coins) +
                             " coins do not pay " + std::to_string(cost));
        return;
    }
    engine::PrefsTransaction purchase;  // the goods and their price are saved together
    grant(model, count);
    model.UseCoins(cost);
}

template <class Pay>
void RequestVideo(const char* command, Ads::RewardedAdsPlacement placement, const char* failLine, Pay pay) {
    if (!Booted(command, false)) return;
    Ads::VideoAds::RewardedAdsAction action(
        placement,
        [pay] {
            if (Services::GameDataModel) pay(*Services::GameDataModel);
        },
        [failLine] { engine::Log::Info(failLine); });
    Services::SignalBus->Fire(Ads::ShowRewardedAdsSignal(std::move(action)));
}

}  // namespace

namespace DataModel::Commands {

void BuyHintsCommand::Execute(const BuyHintsSignal*) {
    Buy("BuyHintsCommand", [](GameDataModel& model, int count) { model.AddHints(count); });
}

}  // namespace DataModel::Commands

namespace DataModel::Commands::BuyShuffles {

void BuyUndosCommand::Execute(const BuyUndosSignal*) {
    Buy("BuyUndosCommand", [](GameDataModel& model, int count) { model.AddUndos(count); });
}

}  // namespace DataModel::Commands::BuyShuffles

namespace DataModel::Commands::AddHintByAds {

void AddHintByAdsCommand::Execute(const AddHintByAdsSignal*) {
    RequestVideo("AddHintByAdsCommand", Ads::RewardedAdsPlacement::add_hint, "Fail to add Hint",
                 [](GameDataModel& model) { model.AddHints(1); });
}

}  // namespace DataModel::Commands::AddHintByAds

namespace DataModel::Commands::AddShuffleByAds {

void AddUndoByAdsCommand::Execute(const AddUndoByAdsSignal*) {
    RequestVideo("AddUndoByAdsCommand", Ads::RewardedAdsPlacement::add_undo, "Fail to add Undo",
                 [](GameDataModel& model) { model.AddUndos(1); });
}

}  // namespace DataModel::Commands::AddShuffleByAds

namespace DataModel::Commands::AddCoinsByAds {

void AddCoinsByAdsCommand::Execute(const AddCoinsByAdsSignal*) {
    RequestVideo("AddCoinsByAdsCommand", Ads::RewardedAdsPlacement::add_coins, "Fail to add Coins",
                 [](GameDataModel& model) {
                     // The amount of the configuration as it is when the video pays.
                     if (Services::GameMeta) model.AddCoins(Services::GameMeta->CoinsByAds);
                 });
}

}  // namespace DataModel::Commands::AddCoinsByAds

#include <string>

#include "engine/core/Log.h"
#include "game/Ads/RewardedAds/ShowRewardedAdsSignal.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Commands/BuyRevive/BuyReviveCommand.h"
#include "game/CoreGame/Commands/BuyReviveAds/BuyReviveAdsCommand.h"
#include "game/CoreGame/Commands/BuyTime/BuyTimeCommand.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Meta/GameMeta.h"

namespace {

// The services every puzzle command needs; false (logged) when boot has not made them.
bool Ready(const char* command) {
    if (Services::GameDataModel && Services::SignalBus && Services::GameMeta) return true;
    engine::Log::Error(std::string(command) + ": the services are not booted");
    return false;
}

// Pays a configured price; a negative one (which would pay the player) buys nothing.
bool Pay(const char* command, int price) {
    if (price < 0) {
        engine::Log::Error(std::string(command) + ": the configured price " + std::to_string(price) +
                           " is negative; nothing is bought");
        return false;
    }
    return Services::GameDataModel->UseCoins(price);
}

}  // namespace

namespace CoreGame::Commands::BuyTime {

void BuyTimeCommand::Execute(const BuyTimeSignal*) {
    if (!Ready("BuyTimeCommand")) return;
    if (Pay("BuyTimeCommand", Services::GameMeta->CostOfTime))
        Services::SignalBus->Fire<::Cube::Signals::AddTimeSignal>();
}

}  // namespace CoreGame::Commands::BuyTime

namespace CoreGame::Commands::BuyRevive {

void BuyReviveCommand::Execute(const BuyReviveSignal*) {
    if (!Ready("BuyReviveCommand")) return;
    if (Pay("BuyReviveCommand", Services::GameMeta->CostOfRevive))
        Services::SignalBus->Fire<::Cube::Signals::ReviveGameSignal>();
    else
        Services::SignalBus->Fire<::Cube::Signals::RestartGameSignal>();
}

}  // namespace CoreGame::Commands::BuyRevive

namespace CoreGame::Commands::BuyReviveAds {

void BuyReviveAdsCommand::Execute(const BuyReviveAdsSignal*) {
    if (!Services::SignalBus) {
        engine::Log::Error("BuyReviveAdsCommand: the services are not booted");
        return;
    }
    // The answer may come frames later; the lambdas hold nothing of this call and reach the bus, which lives
    // for the whole run, through the locator.
    Ads::VideoAds::RewardedAdsAction action(
        Ads::RewardedAdsPlacement::revive,
        [] {
            if (auto* bus = Services::SignalBus.get()) bus->Fire<::Cube::Signals::ReviveGameSignal>();
        },
        [] {
            if (auto* bus = Services::SignalBus.get()) bus->Fire<::Cube::Signals::RestartGameSignal>();
        });
    Services::SignalBus->Fire(Ads::ShowRewardedAdsSignal(std::move(action)));
}

}  // namespace CoreGame::Commands::BuyReviveAds

#pragma once
// Earns GameMeta.CoinsByAds coins with a rewarded video (placement add_coins), the amount read when the
// video pays; a failure logs "Fail to add Coins".

#include "game/Infrastructure/ICommand.h"

namespace DataModel::Commands::AddCoinsByAds {

class AddCoinsByAdsSignal {};

class AddCoinsByAdsCommand final : public Infrastructure::ICommand<AddCoinsByAdsSignal> {
  public:
    void Execute(const AddCoinsByAdsSignal* signal) override;
};

}  // namespace DataModel::Commands::AddCoinsByAds

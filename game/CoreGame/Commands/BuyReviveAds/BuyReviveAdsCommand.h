#pragma once
// Revives a lost level with a rewarded video: watched, ReviveGameSignal; failed, RestartGameSignal.

#include "game/Infrastructure/ICommand.h"

namespace CoreGame::Commands::BuyReviveAds {

class BuyReviveAdsSignal {};

class BuyReviveAdsCommand final : public Infrastructure::ICommand<BuyReviveAdsSignal> {
  public:
    void Execute(const BuyReviveAdsSignal* signal) override;
};

}  // namespace CoreGame::Commands::BuyReviveAds

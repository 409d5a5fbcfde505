#pragma once
// Revives a lost level with coins: paid, ReviveGameSignal; not enough coins, RestartGameSignal.

#include "game/Infrastructure/ICommand.h"

namespace CoreGame::Commands::BuyRevive {

class BuyReviveSignal {};

class BuyReviveCommand final : public Infrastructure::ICommand<BuyReviveSignal> {
  public:
    void Execute(const BuyReviveSignal* signal) override;
};

}  // namespace CoreGame::Commands::BuyRevive

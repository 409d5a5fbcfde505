#pragma once
// Buys more time with coins: paid, AddTimeSignal; not enough coins, nothing.

#include "game/Infrastructure/ICommand.h"

namespace CoreGame::Commands::BuyTime {

class BuyTimeSignal {};

class BuyTimeCommand final : public Infrastructure::ICommand<BuyTimeSignal> {
  public:
    void Execute(const BuyTimeSignal* signal) override;
};

}  // namespace CoreGame::Commands::BuyTime

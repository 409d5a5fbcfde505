#pragma once
// Buys GameMeta.CountOfBuyingHints hints for GameMeta.CostOfBuyingHints coins. A balance below the price
// buys nothing (warning logged): the hints are never given away.

#include "game/Infrastructure/ICommand.h"

namespace DataModel::Commands {

class BuyHintsSignal {};

class BuyHintsCommand final : public Infrastructure::ICommand<BuyHintsSignal> {
  public:
    void Execute(const BuyHintsSignal* signal) override;
};

}  // namespace DataModel::Commands

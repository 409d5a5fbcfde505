#pragma once
// Buys undos with coins; undos are sold in the hints' count and at the hints' price. A balance below the
// price buys nothing (warning logged).

#include "game/Infrastructure/ICommand.h"

namespace DataModel::Commands::BuyShuffles {

class BuyUndosSignal {};

class BuyUndosCommand final : public Infrastructure::ICommand<BuyUndosSignal> {
  public:
    void Execute(const BuyUndosSignal* signal) override;
};

}  // namespace DataModel::Commands::BuyShuffles

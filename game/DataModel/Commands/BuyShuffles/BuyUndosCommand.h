#pragma once
// STAND-IN: the signal and its command keep their place in the boot's bindings; the data commands' own work
// replaces this file with the real Execute.

#include "engine/core/Log.h"
#include "game/Infrastructure/ICommand.h"

namespace DataModel::Commands::BuyShuffles {

class BuyUndosSignal {};

class BuyUndosCommand final : public Infrastructure::ICommand<BuyUndosSignal> {
  public:
    void Execute(const BuyUndosSignal*) override { engine::Log::Warning("BuyUndosCommand is not built yet"); }
};

}  // namespace DataModel::Commands::BuyShuffles

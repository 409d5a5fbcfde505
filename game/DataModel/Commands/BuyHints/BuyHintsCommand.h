#pragma once
// STAND-IN: the signal and its command keep their place in the boot's bindings; the data commands' own work
// replaces this file with the real Execute.

#include "engine/core/Log.h"
#include "game/Infrastructure/ICommand.h"

namespace DataModel::Commands {

class BuyHintsSignal {};

class BuyHintsCommand final : public Infrastructure::ICommand<BuyHintsSignal> {
  public:
    void Execute(const BuyHintsSignal*) override { engine::Log::Warning("BuyHintsCommand is not built yet"); }
};

}  // namespace DataModel::Commands

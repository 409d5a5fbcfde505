#pragma once
// STAND-IN: the signal and its command keep their place in the boot's bindings; the data commands' own work
// replaces this file with the real Execute.

#include "engine/core/Log.h"
#include "game/Infrastructure/ICommand.h"

namespace DataModel::Commands::AddShuffleByAds {

class AddUndoByAdsSignal {};

class AddUndoByAdsCommand final : public Infrastructure::ICommand<AddUndoByAdsSignal> {
  public:
    void Execute(const AddUndoByAdsSignal*) override {
        engine::Log::Warning("AddUndoByAdsCommand is not built yet");
    }
};

}  // namespace DataModel::Commands::AddShuffleByAds

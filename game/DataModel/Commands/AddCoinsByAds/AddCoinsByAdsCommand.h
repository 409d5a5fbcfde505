#pragma once
// STAND-IN: the signal and its command keep their place in the boot's bindings; the data commands' own work
// replaces this file with the real Execute.

#include "engine/core/Log.h"
#include "game/Infrastructure/ICommand.h"

namespace DataModel::Commands::AddCoinsByAds {

class AddCoinsByAdsSignal {};

class AddCoinsByAdsCommand final : public Infrastructure::ICommand<AddCoinsByAdsSignal> {
  public:
    void Execute(const AddCoinsByAdsSignal*) override {
        engine::Log::Warning("AddCoinsByAdsCommand is not built yet");
    }
};

}  // namespace DataModel::Commands::AddCoinsByAds

#pragma once
// STAND-IN: the signal and its command keep their place in the boot's bindings; the data commands' own work
// replaces this file with the real Execute.

#include "engine/core/Log.h"
#include "game/Infrastructure/ICommand.h"

namespace DataModel::Commands::AddHintByAds {

class AddHintByAdsSignal {};

class AddHintByAdsCommand final : public Infrastructure::ICommand<AddHintByAdsSignal> {
  public:
    void Execute(const AddHintByAdsSignal*) override {
        engine::Log::Warning("AddHintByAdsCommand is not built yet");
    }
};

}  // namespace DataModel::Commands::AddHintByAds

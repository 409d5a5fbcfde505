#pragma once
// Earns one hint with a rewarded video (placement add_hint); a failed or missing video logs
// "Fail to add Hint" and grants nothing.

#include "game/Infrastructure/ICommand.h"

namespace DataModel::Commands::AddHintByAds {

class AddHintByAdsSignal {};

class AddHintByAdsCommand final : public Infrastructure::ICommand<AddHintByAdsSignal> {
  public:
    void Execute(const AddHintByAdsSignal* signal) override;
};

}  // namespace DataModel::Commands::AddHintByAds

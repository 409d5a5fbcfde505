#pragma once
// Earns one undo with a rewarded video (placement add_undo); a failure logs "Fail to add Undo".

#include "game/Infrastructure/ICommand.h"

namespace DataModel::Commands::AddShuffleByAds {

class AddUndoByAdsSignal {};

class AddUndoByAdsCommand final : public Infrastructure::ICommand<AddUndoByAdsSignal> {
  public:
    void Execute(const AddUndoByAdsSignal* signal) override;
};

}  // namespace DataModel::Commands::AddShuffleByAds

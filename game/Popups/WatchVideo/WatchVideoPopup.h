#pragma once
// Offers one hint for watching a rewarded video; closing it makes the `watch_video` interstitial request.
// One request at a time: presses while one is under way are ignored.

#include "game/Popups/Popup.h"

class SignalBus;
namespace DataModel {
class GameDataModel;
}

namespace Cube::Popups::WatchVideo {

class WatchVideoPopup final : public Popup {
  public:
    void Show() override;
    void OnWatchPressed();
    void OnClosePressed();

    bool Locked() const { return locked; }

  protected:
    void Awake() override;

  private:
    void Unlock(bool paid);

    ::SignalBus* SignalBus = nullptr;
    ::DataModel::GameDataModel* GameDataModel = nullptr;
    bool locked = false;
};

}  // namespace Cube::Popups::WatchVideo

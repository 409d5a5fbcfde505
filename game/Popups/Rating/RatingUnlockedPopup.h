#pragma once
// Tells the player the rating ladder is open; Continue closes it.

#include "game/Popups/Popup.h"

class SignalBus;

namespace Cube::Popups::Rating {

class RatingUnlockedPopup final : public Popup {
  public:
    void OnContinuePressed();

  protected:
    void Awake() override;

  private:
    ::SignalBus* SignalBus = nullptr;
};

}  // namespace Cube::Popups::Rating

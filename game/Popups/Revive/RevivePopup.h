#pragma once
// A countdown that offers a revive for a rewarded video; when it runs out or the video fails, the lose
// popup takes its place.

#include "engine/scene/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/Popups/Popup.h"

class SignalBus;
namespace engine::ui {
class Text;
}

namespace Cube::Popups::Revive {

class RevivePopup final : public Popup {
  public:
    // Scene data.
    engine::Ref<engine::ui::Text> Counter;
    int Time = 0;  // seconds; at least 1

    int CurrentTime = 0;

    void Show() override;
    void UpdateCounter();
    void WaitSecond();
    void OnRevivePressed();

  protected:
    void Awake() override;

  private:
    void CountDown();
    void GiveWayToLose();

    ::SignalBus* SignalBus = nullptr;
    engine::TweenHandle wait;
};

}  // namespace Cube::Popups::Revive

#pragma once
// The puzzle's top bar: the stars earned in the level, the seconds played in it (a one-second counter on
// scaled time, so it stands still while a popup pauses the game) and the pause button.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/Boot/SignalBus.h"

namespace engine::ui {
class Text;
}
namespace Cube::Signals {
class ChangePauseSignal;
}

namespace Cube {

class TopBar final : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> CoinsText;  // scene data: shows the star count

    // A new level: stars and seconds from 0, one counter running.
    void Setup();
    int AllTime() const { return allTime; }
    int GetStars() const { return stars; }
    // The pause button's click handler.
    void OnPausePressed();

    int stars = 0;

    bool IsPaused() const { return paused; }
    bool TutorialIsRunning() const { return tutorialIsRunning; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnPauseChanged(const Signals::ChangePauseSignal* signal);
    void OnTutorialStarted();
    void OnTutorialEnded();
    void AddStar();
    void OnTimer();
    void ShowStars();

    int allTime = 0;
    bool tutorialIsRunning = false;
    ::SignalBus* SignalBus = nullptr;
    bool paused = false;
    engine::TweenHandle loop;
    ::SignalBus::Subscriptions<TopBar> subscriptions{this};
};

}  // namespace Cube

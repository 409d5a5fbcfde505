#pragma once
// STAND-IN for the puzzle's top bar: the star count of the level and the seconds played in it, which the
// controller reads. The heads-up display's own work replaces this file (pause button, labels, tutorial).

#include "engine/scene/Component.h"
#include "game/Boot/SignalBus.h"

namespace Cube {

class TopBar final : public engine::Component {
  public:
    // A new level: stars and seconds from 0.
    void Setup();
    int AllTime() const { return static_cast<int>(seconds); }
    int GetStars() const { return stars; }

    int stars = 0;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void AddStar();
    double seconds = 0.0;  // scaled time: stands still while paused
    SignalBus::Subscriptions<TopBar> subscriptions{this};
};

}  // namespace Cube

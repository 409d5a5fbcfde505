#pragma once
// Lift an object above the fade layer's dim divider, and put it back. Fire the turn-off signal with the
// same object that was lifted.

namespace engine {
class Transform;
}

namespace Fade {

class TurnOnObjectFadeSignal {
  public:
    explicit TurnOnObjectFadeSignal(engine::Transform* object) : object(object) {}
    engine::Transform* Object() const { return object; }

  private:
    engine::Transform* object;
};

class TurnOffObjectFadeSignal {
  public:
    explicit TurnOffObjectFadeSignal(engine::Transform* object) : object(object) {}
    engine::Transform* Object() const { return object; }

  private:
    engine::Transform* object;
};

}  // namespace Fade

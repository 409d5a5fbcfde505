#pragma once
// A tutorial layer over the screen: a full-screen fade that catches every press (also at alpha 0), the
// objects lifted onto the layer so they draw and take presses above the fade, two arrows pointing at a
// lifted object, and tip pictures. The core and the room tutorials derive from it and drive it from their
// state machines.

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class SignalBus;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Image;
}
namespace Room::Tutorial {
class TutorialTip;
}

namespace Tutorial {

enum class ArrowType : int { Left = 0, Right = 1 };

class TutorialObjectSettings {
  public:
    engine::Ref<engine::Transform> parent;  // where the lifted object came from
};

class TutorialBase : public engine::Component {
  public:
    // Scene data.
    engine::Ref<engine::Transform> ArrowLeft;
    engine::Ref<engine::Transform> ArrowRight;
    engine::Ref<Room::Tutorial::TutorialTip> TutorialTip;
    engine::Ref<engine::ui::Image> Fade;
    ::SignalBus* SignalBus = nullptr;

    virtual void SetupTutorial();
    void Lock(float transparency);
    void Unlock();
    void BringToFront(engine::GameObject* object);
    void BringToBack(engine::GameObject* object);
    void ShowArrow(engine::GameObject* object, ArrowType arrowType);
    void HideArrow();
    void ShowTip(int value);
    void HideTip();

    // Whether the object is lifted onto the layer now.
    bool IsLifted(const engine::GameObject* object) const;
    std::size_t LiftedCount() const;
    // The tip of the arrow that shows, in screen pixels (origin bottom left); none when no arrow shows.
    std::optional<glm::vec2> ArrowTipScreenPoint() const;

  protected:
    void Awake() override;

  private:
    struct Lifted {
        engine::Ref<engine::GameObject> object;
        const void* key = nullptr;  // the object's life block: no other object shares it, even at one address
        TutorialObjectSettings settings;
    };
    std::vector<Lifted>::iterator Find(const engine::GameObject* object);
    std::vector<Lifted>::const_iterator Find(const engine::GameObject* object) const;
    void SetArrowsActive(bool active);

    std::vector<Lifted> settings;
};

}  // namespace Tutorial

#pragma once
// STAND-IN for the room scene until it is built: "SceneRooms" notes the visit (the rooms model's
// LastVisitLevel) and shows a card with a Play button that goes back to the puzzle scene.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Scene;
}
namespace engine::ui {
class Button;
}

namespace game {

struct SceneOverlays;

class RoomsStandIn final : public engine::Component {
  public:
    engine::Ref<engine::ui::Button> PlayButton;  // scene data
    void OnPlayPressed();

  protected:
    void Start() override;
};

// The stand-in's objects; returns the Play button.
engine::ui::Button* BuildRoomsStandIn(engine::Scene& scene, const SceneOverlays& overlays);

}  // namespace game

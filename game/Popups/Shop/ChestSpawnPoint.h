#pragma once
// A point in the world in front of the main camera, kept under a UI element of an overlay canvas: where a
// chest's 3D sticker and its effect start, so they rise from the chest's picture on any screen. It faces
// the camera.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine::ui {
class RectTransform;
}

namespace Cube::Popups::Shop {

class ChestSpawnPoint final : public engine::Component {
  public:
    // Scene data.
    engine::Ref<engine::ui::RectTransform> Target;
    float Depth = 12.0f;  // world units in front of the camera

    // Moves the point under the target now; nothing without a target, a canvas or a main camera.
    void Follow();

  protected:
    void LateUpdate() override { Follow(); }
};

}  // namespace Cube::Popups::Shop

#pragma once
// Scales the shape with a two-finger pinch or the mouse wheel, within fixed bounds per axis.

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

class PinchZoom : public engine::Component {
  public:
    engine::Ref<engine::GameObject> targetObject;  // set by the controller; nothing happens without it
    float zoomSpeed = 0.5f;
    glm::vec3 minScale{1.0f, 1.0f, 1.0f};
    glm::vec3 maxScale{5.0f, 5.0f, 5.0f};
    float scrollWheelZoomSpeed = 2.0f;

    // Per axis: below min gives min, else above max gives max (min wins when min > max).
    static glm::vec3 ClampVector3(glm::vec3 value, glm::vec3 min, glm::vec3 max);

  protected:
    void Update() override;

  private:
    float initialFingerDistance = 0.0f;
    glm::vec3 initialObjectScale{1.0f, 1.0f, 1.0f};
    bool pinchBegan = false;  // moved frames count only after a pinch began
};

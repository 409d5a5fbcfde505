#pragma once
// Hit-tests the pointer against BoxColliders through the Camera on the same object, nearest first. Put it
// next to the camera that shows the 3D objects the pointer may touch.

#include <limits>

#include "engine/input/Raycaster.h"

namespace engine {

class Camera;

class PhysicsRaycaster : public BaseRaycaster {
  public:
    int Priority() const override { return kPhysicsRaycastPriority; }
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const override;

    // The camera on this object (null without one: then nothing is hit).
    Camera* EventCamera() const;
    float MaxDistance() const { return maxDistance; }
    void SetMaxDistance(float value) { maxDistance = value; }

  private:
    float maxDistance = std::numeric_limits<float>::infinity();
};

}  // namespace engine

#pragma once
// What the event system hit-tests through. A raycaster is a component that registers with the current
// EventSystem while it is active and enabled and reports the objects under a screen point.
//
// Order between raycasters: higher Priority() first. The engine's kinds:
//   UI (engine/ui GraphicRaycaster)              kUIRaycastPriority (+ the canvas's own order if it likes)
//   3D colliders (engine/render PhysicsRaycaster) kPhysicsRaycastPriority, nearest first
//   BackgroundReceiver (below)                   kBackgroundRaycastPriority: catches what nothing else did
// Inside one priority see RaycastResult (sortingOrder, depth, distance).

#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace engine {

constexpr int kUIRaycastPriority = 200;
constexpr int kPhysicsRaycastPriority = 100;
constexpr int kBackgroundRaycastPriority = 0;

class BaseRaycaster : public Component {
  public:
    virtual int Priority() const = 0;
    // Appends the hits under eventData.position (screen pixels). Results carry this raycaster as module.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// A full-screen catch-all: its own object is hit everywhere on screen, below every other raycaster. Put it
// on the background drag area (or any object whose handlers should get the pointer when nothing else did).
class BackgroundReceiver : public BaseRaycaster {
  public:
    int Priority() const override { return kBackgroundRaycastPriority; }
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const override;
};

}  // namespace engine

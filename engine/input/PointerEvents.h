#pragma once
// Pointer events: the data each handler receives, the handler interfaces a component implements, and what a
// raycaster reports.
//
// A component receives an event by deriving from the handler interface as well as from Component:
//     class CubeObject : public engine::Component, public engine::IPointerClickHandler {
//         void OnPointerClick(const engine::PointerEventData& e) override;
//     };
// The event goes to the nearest object, from the hit object up its parent chain, that has an active and
// enabled component implementing that handler; every such component on that object is called.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {

class BaseRaycaster;

enum class PointerButton { Left, Right, Middle };

// Pointer ids: touches use their finger id; the mouse buttons use these.
constexpr int kMouseLeftPointerId = -1;
constexpr int kMouseRightPointerId = -2;
constexpr int kMouseMiddlePointerId = -3;

struct RaycastResult {
    Ref<GameObject> gameObject;
    const BaseRaycaster* module = nullptr;  // valid during the frame's dispatch only
    float distance = 0.0f;                  // world distance from the camera (3D); 0 for overlay UI
    glm::vec3 worldPosition{0.0f};
    glm::vec3 worldNormal{0.0f};
    glm::vec2 screenPosition{0.0f};
    // Ordering inside one raycaster priority: higher sortingOrder first, then higher depth (later drawn),
    // then nearer distance. UI raycasters put the canvas order in sortingOrder and the draw index in depth.
    int sortingOrder = 0;
    int depth = 0;

    bool IsValid() const { return gameObject.IsAlive(); }
};

struct PointerEventData {
    int pointerId = kMouseLeftPointerId;
    PointerButton button = PointerButton::Left;
    glm::vec2 position{0.0f};       // screen pixels now
    glm::vec2 delta{0.0f};          // moved since the previous frame
    glm::vec2 pressPosition{0.0f};  // where it went down
    double clickTime = 0.0;         // unscaled time of the last click
    int clickCount = 0;

    RaycastResult pointerCurrentRaycast;  // the topmost hit now
    RaycastResult pointerPressRaycast;    // the topmost hit at the press
    Ref<GameObject> pointerEnter;         // the object under the pointer now
    Ref<GameObject> pointerPress;         // the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;      // the object hit at the press, handler or not
    Ref<GameObject> pointerDrag;          // the object that takes drag events

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

// The nearest object from `start` up the parent chain with an active and enabled component implementing
// Handler (null when none).
template <class Handler>
GameObject* FindEventHandler(GameObject* start) {
    for (GameObject* go = start; go; go = go->Parent()) {
        for (std::size_t i = 0, n = go->ComponentCount(); i < n; ++i) {
            Component* c = go->ComponentAt(i);
            if (c && c->IsActiveAndEnabled() && !c->IsDestroying() && dynamic_cast<Handler*>(c)) return go;
        }
    }
    return nullptr;
}

}  // namespace engine

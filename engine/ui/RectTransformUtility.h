#pragma once
// Conversions between screen pixels (origin bottom-left) and UI rects. `camera` is the canvas camera of a
// ScreenSpaceCamera canvas and null for an overlay canvas (whose world space is screen pixels).

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
}

namespace engine::ui {

class RectTransform;

class RectTransformUtility {
  public:
    // The point of the rect's plane under the screen point, in the rect's local space (pivot = 0,0).
    // False (and `local` untouched) when there is no rect, or the plane is edge-on to the view or behind it.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, glm::vec2 screenPoint,
                                                   const Camera* camera, glm::vec2& local);
    // The same point in world space.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, glm::vec2 screenPoint,
                                                   const Camera* camera, glm::vec3& world);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, glm::vec2 screenPoint,
                                             const Camera* camera);
    // Screen pixels of a world point: through the camera, or (x, y) itself without one.
    static glm::vec2 WorldToScreenPoint(const Camera* camera, glm::vec3 world);
};

}  // namespace engine::ui

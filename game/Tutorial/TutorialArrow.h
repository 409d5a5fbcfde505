#pragma once
// An arrow of the tutorial layer. Its root stands on the pointed object's world point; its picture stands
// beside it, on `Side`, and its tip reaches just inside the object's rectangle (a fixed gap from the point
// would land on a neighbour of a small object, or short of a wide one).

#include <optional>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
}

namespace Tutorial {

class TutorialArrow : public engine::Component {
  public:
    // Scene data: the picture, its tip at the middle of the edge that faces the root.
    engine::Ref<engine::ui::RectTransform> Picture;
    float Side = -1.0f;   // -1: stands left of the object and points right; 1: the mirror
    float Gap = 110.0f;   // from the point to the tip, for an object without a rectangle
    float Reach = 14.0f;  // how far the tip goes inside the rectangle's edge, at most half its width

    // Places the picture for the object the root stands on.
    void PointAt(const engine::GameObject& object);
    // The tip in screen pixels (origin bottom left); none while the arrow does not show.
    std::optional<glm::vec2> TipScreenPoint() const;
};

}  // namespace Tutorial

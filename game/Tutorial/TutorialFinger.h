#pragma once
// The finger of a lesson: a picture on the tutorial layer's canvas placed over a piece.

#include <optional>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine::ui {
class RectTransform;
}
namespace CoreGame::Cube {
class CubeObject;
}

namespace Tutorial {

class TutorialPart1 : public engine::Component {
  public:
    // Scene data.
    engine::Ref<engine::ui::RectTransform> Indicator;   // the finger picture, its tip at its pivot
    engine::Ref<engine::ui::RectTransform> CanvasRect;  // the layer's canvas

    // Once per piece: turning is forbidden while the finger shows, so it needs no following.
    void PlaceIndicator(const CoreGame::Cube::CubeObject* cubeObject);
    // The fingertip in screen pixels (origin bottom left); none while the finger does not show.
    std::optional<glm::vec2> TipScreenPoint() const;
};

}  // namespace Tutorial

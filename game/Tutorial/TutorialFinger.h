#pragma once
// The finger of a lesson: a point on the tutorial layer's canvas placed over a piece, holding the finger
// picture. The picture is aimed from there: its tip onto a spot where the piece itself shows (the piece's
// centre can lie behind a neighbour nearer the camera), its hand turned to the side that covers the fewest
// other pieces.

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
    engine::Ref<engine::ui::RectTransform> Indicator;   // the point over the piece
    engine::Ref<engine::ui::RectTransform> CanvasRect;  // the layer's canvas
    engine::Ref<engine::ui::RectTransform> Finger;      // the picture under Indicator, its tip at its pivot

    // Once per piece: turning is forbidden while the finger shows, so it needs no following.
    void PlaceIndicator(const CoreGame::Cube::CubeObject* cubeObject);
    // The fingertip in screen pixels (origin bottom left); none while the finger does not show.
    std::optional<glm::vec2> TipScreenPoint() const;

  private:
    void AimFinger(const CoreGame::Cube::CubeObject& piece, glm::vec2 pieceScreenPoint);
};

}  // namespace Tutorial

#pragma once
// Where a tap on the screen reaches an object: a point on it that nothing (3D or UI) covers, and the
// centre of a button. Flow tests and the autoplay bot press through these, so the real hit-testing decides.

#include <optional>

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace engine::ui {

// A screen point where a tap hits `target` (or one of its children) before anything else: the centre of
// its box collider first, then points towards the box's corners. None when it does not show.
std::optional<glm::vec2> VisiblePoint(const engine::GameObject& target);

// The screen point of a button's centre; none when it is not active or not on a canvas.
std::optional<glm::vec2> ScreenPoint(const engine::ui::Button& button);

}  // namespace engine::ui

#pragma once
// Where a tap on the screen reaches an object, and a press made there as a player makes it. Flow tests,
// window tests and the autoplay bot press only through a checked press, so a point off the screen or under
// something else fails loudly instead of reaching the object by a way no player has.

#include <optional>
#include <string>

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

// The outcome of checking a press at one screen point for one object.
struct PressCheck {
    glm::vec2 point{0.0f};
    std::string error;  // empty: a press at `point` reaches the target first
    explicit operator bool() const { return error.empty(); }
};

// Whether a press at `point` lands on `target` (or under it): the point lies on the screen (and, for an
// object without a rect, inside the main camera's viewport), and the topmost object the event system's
// raycast finds there is the target or one of its children. The error names what went wrong.
PressCheck CheckPressAt(glm::vec2 point, const engine::GameObject& target);
// The same for a button at its centre.
PressCheck CheckPress(const engine::ui::Button& button);
// The same for a scene object (a piece) at its visible point.
PressCheck CheckPress(const engine::GameObject& target);
// A press meant for whatever is there (a tap anywhere, a drag's start): only that the point lies on the
// screen.
PressCheck CheckOnScreen(glm::vec2 point);

// A mouse down and up at the checked point, queued for the next frame; nothing when the check failed.
// The caller steps the frames that handle it.
bool InjectPress(const PressCheck& check);

// "(212, 640)": a screen point as the messages name it.
std::string PointText(glm::vec2 point);

// "Canvas/Popup/Button": the object's path from its root, for messages.
std::string PathOf(const engine::GameObject* object);

}  // namespace engine::ui

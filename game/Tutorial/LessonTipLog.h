#pragma once
// A debug line naming where a lesson's arrow or finger points, in window pixels from the top left, so a
// run by real mouse events (a script, a tester) can press where a player is shown to press.

#include <optional>

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
}

namespace Tutorial {

// "lesson tip: finger at 212,640 on Cube_3": `what` at the screen point (origin bottom left).
void LogLessonTip(const char* what, std::optional<glm::vec2> screenPoint, const engine::GameObject& target);

}  // namespace Tutorial

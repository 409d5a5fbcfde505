/*
 * Writes a debug line saying where on screen a lesson tip points and at which object; without a
 * point or a current input state it writes nothing.
 */
#include "game/Tutorial/LessonTipLog.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

namespace Tutorial {

void LogLessonTip(const char* what, std::optional<glm::vec2> screenPoint, const engine::GameObject& target) {
    const engine::InputState* input = engine::InputState::Current();
    if (!screenPoint || !input) return;
    const int x = static_cast<int>(std::lround(screenPoint->x));
    // Flips y to count from the opposite edge: height 1920 and y 500 log 1420.
    const int y = static_cast<int>(std::lround(input->ScreenSize().y - screenPoint->y));
    engine::Log::Debug(std::string("lesson tip: ") + what + " at " + std::to_string(x) + "," +
                       std::to_string(y) + " on " + target.GetName());
}

}  // namespace Tutorial

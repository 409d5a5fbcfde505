/*
 * Turns each kind of target into a PressCheck and passes it to the one Press that injects it. A
 * missing target becomes a check holding only an error, so it is refused and recorded just like a
 * covered button. A successful press advances the game by two frames, so pointers held across it
 * may need checking again.
 */
#include "autoplay/BotPress.h"

#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenTap.h"

namespace Cube {

bool BotPress::Press(const engine::ui::PressCheck& check) {
    if (engine::ui::InjectPress(check)) {
        frames(2);  // the press frame, then the release that clicks
        return true;
    }
    // Later refusals do not overwrite the first. A check without an error whose injection failed
    // reads "no input".
    if (refused.empty()) refused = "press refused: " + (check.error.empty() ? "no input" : check.error);
    return false;
}

bool BotPress::Press(const engine::ui::Button* button) {
    return Press(button ? engine::ui::CheckPress(*button)
                        : engine::ui::PressCheck{{}, "there is no button to press"});
}

bool BotPress::Press(const engine::GameObject* piece) {
    return Press(piece ? engine::ui::CheckPress(*piece)
                       : engine::ui::PressCheck{{}, "there is no piece to press"});
}

bool BotPress::PressAnywhere(glm::vec2 point) {
    return Press(engine::ui::CheckOnScreen(point));
}

bool BotPress::PressAt(std::optional<glm::vec2> point, const engine::GameObject* target,
                       const std::string& tip) {
    if (!target) return Press(engine::ui::PressCheck{{}, "there is nothing under " + tip + " to press"});
    if (!point)
        return Press(
            engine::ui::PressCheck{{}, tip + " for " + engine::ui::PathOf(target) + " does not show"});
    return Press(engine::ui::CheckPressAt(*point, *target));
}

}  // namespace Cube

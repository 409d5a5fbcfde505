#pragma once
// The bot's one way to press: a checked press (engine/ui/ScreenTap.h) at the point where the object shows,
// through the event system's raycast, then the two frames that handle it. A press the check refuses (off
// the screen, or something else on top) is not made; the first refusal is kept so the run ends naming it.

#include <functional>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
namespace ui {
class Button;
struct PressCheck;
}  // namespace ui
}  // namespace engine

namespace Cube {

class BotPress {
  public:
    // `frames` runs that many frames of the game.
    explicit BotPress(std::function<void(int)> frames) : frames(std::move(frames)) {}

    // A press at the checked point; false (and refused) when the check failed.
    bool Press(const engine::ui::PressCheck& check);
    // At the button's centre; at a piece where it shows; at a point meant for whatever is there.
    bool Press(const engine::ui::Button* button);
    bool Press(const engine::GameObject* piece);
    bool PressAnywhere(glm::vec2 point);
    // At the point a lesson's finger or arrow shows, checked to reach `target`; a lesson that shows no
    // tip is refused, naming `tip` ("the finger").
    bool PressAt(std::optional<glm::vec2> point, const engine::GameObject* target, const std::string& tip);

    // "press refused: the press at (540, 1800) for Canvas/Panel/ApplyButton lies outside the 1080x1920
    // screen"; empty while every press went through.
    const std::string& Refused() const { return refused; }
    void Frames(int count) { frames(count); }

  private:
    std::function<void(int)> frames;
    std::string refused;
};

}  // namespace Cube

#pragma once
// Turns SDL events into the engine's input: the mouse is pointer 0 (buttons 0 left, 1 right, 2 middle), the
// wheel feeds "Mouse ScrollWheel" (0.1 per notch), fingers become touches (two fingers pinch), typed text
// and editing keys go to the focused UI input field. Positions are converted from window points (origin
// top-left) to drawable pixels with the origin at the bottom-left. A gyroscope sensor, where the machine has
// one, feeds the rotation rate; desktops usually have none, and the engine then reports no gyroscope.

#include <cstdint>
#include <map>

#include <glm/vec2.hpp>

union SDL_Event;

namespace engine {
class InputState;
namespace ui {
class UISystem;
}
}  // namespace engine

namespace engine::sdl {

enum class EventResult { Handled, Quit };

class SdlInput {
  public:
    // `ui` may be null (no text input then).
    SdlInput(InputState& input, ui::UISystem* ui) : input(input), ui(ui) {}
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Opens the first gyroscope sensor; false when there is none.
    bool OpenGyroscope();

    // The window's size in points and its drawable size in pixels (they differ on high-DPI screens).
    void SetWindowSize(glm::ivec2 points, glm::ivec2 pixels);

    // Feeds one event. Quit for the window's close button, or Escape when no text field has the focus.
    EventResult Handle(const SDL_Event& event);

    glm::vec2 ToPixels(float pointX, float pointY) const;

  private:
    int FingerId(std::int64_t sdlFinger, bool create);

    InputState& input;
    ui::UISystem* ui;
    glm::vec2 windowPoints{1, 1};
    glm::vec2 drawablePixels{1, 1};
    std::map<std::int64_t, int> fingers;  // SDL finger -> engine finger id (lowest free)
    void* gyroscope = nullptr;            // SDL_Sensor
    std::int32_t gyroscopeId = -1;
};

}  // namespace engine::sdl

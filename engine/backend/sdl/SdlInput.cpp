/*
 * Translates SDL events into calls on the engine's input state, and typed text and editing keys
 * into calls on the UI. Handle takes one event at a time and answers whether the application
 * should quit. Pointer and finger positions are scaled by the sizes last given to SetWindowSize,
 * so that call belongs before the first event and after each resize. Sensor events are dropped
 * until OpenGyroscope has succeeded.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"

namespace engine::sdl {

SdlInput::~SdlInput() {
    if (gyroscope) SDL_SensorClose(static_cast<SDL_Sensor*>(gyroscope));
}

// A repeated call after success keeps the open sensor. Support is announced only once a sensor is
// really open, so a failed search leaves the input state untouched.
bool SdlInput::OpenGyroscope() {
    if (gyroscope) return true;
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return false;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_GYRO) continue;
        SDL_Sensor* sensor = SDL_SensorOpen(i);
        if (!sensor) continue;
        gyroscope = sensor;
        // Sensor events carry the instance id, not the device index i, so this is what Handle
        // compares with.
        gyroscopeId = SDL_SensorGetInstanceID(sensor);
        input.SetSupportsGyroscope(true);
        return true;
    }
    return false;
}

// Zero or negative sizes are ignored and the last good size stays. That keeps windowPoints above
// zero, which ToPixels divides by.
void SdlInput::SetWindowSize(glm::ivec2 points, glm::ivec2 pixels) {
    if (points.x > 0 && points.y > 0) windowPoints = points;
    if (pixels.x > 0 && pixels.y > 0) {
        drawablePixels = pixels;
        input.SetScreenSize(pixels);
    }
}

glm::vec2 SdlInput::ToPixels(float pointX, float pointY) const {
    // A 540x960 window with a 1080x1920 drawable scales by 2: point (100, 200) becomes pixel (200,
    // 1520), since y is flipped as 1920 - 400.
    glm::vec2 scale = drawablePixels / windowPoints;
    return {pointX * scale.x, drawablePixels.y - pointY * scale.y};
}

int SdlInput::FingerId(std::int64_t sdlFinger, bool create) {
    if (auto it = fingers.find(sdlFinger); it != fingers.end()) return it->second;
    if (!create) return -1;
    // Takes the lowest id no held finger uses: with 0 and 1 down, lifting 0 and touching again
    // gives 0, not 2.
    int id = 0;
    while (
        std::any_of(fingers.begin(), fingers.end(), [id](const auto& entry) { return entry.second == id; }))
        ++id;
    fingers[sdlFinger] = id;
    return id;
}

EventResult SdlInput::Handle(const SDL_Event& event) {
    auto button = [](Uint8 sdlButton) {
        switch (sdlButton) {
            case SDL_BUTTON_LEFT:
                return 0;
            case SDL_BUTTON_RIGHT:
                return 1;
            case SDL_BUTTON_MIDDLE:
                return 2;
            default:
                return -1;
        }
    };
    switch (event.type) {
        case SDL_QUIT:
            return EventResult::Quit;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return EventResult::Quit;
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as touches
            input.InjectMousePosition(
                ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            int b = button(event.button.button);
            if (b < 0) break;
            // The position goes in before the button, so a click lands where it happened even if
            // no motion event came first.
            input.InjectMousePosition(
                ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            input.InjectMouseButton(b, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            float notches = event.wheel.preciseY;
            // With flipped scrolling SDL reports the opposite sign; negating it restores the usual
            // direction.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches != 0) input.InjectScroll(notches);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 of the window, top-left origin.
            glm::vec2 pixels{event.tfinger.x * drawablePixels.x, (1.0f - event.tfinger.y) * drawablePixels.y};
            int id = FingerId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0) break;  // a finger that went down before the window had the focus
            if (event.type == SDL_FINGERDOWN) {
                input.InjectTouchDown(id, pixels);
            } else if (event.type == SDL_FINGERMOTION) {
                input.InjectTouchMove(id, pixels);
            } else {
                input.InjectTouchUp(id, pixels);
                // Frees the id for the next touch; without this, ids would climb with each new
                // finger.
                fingers.erase(event.tfinger.fingerId);
            }
            break;
        }
        case SDL_SENSORUPDATE:
            // Radians per second about x, y and z, as the engine's gyroscope reads.
            if (gyroscope && event.sensor.which == gyroscopeId)
                input.InjectGyroRotationRate(
                    {event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]});
            break;
        case SDL_TEXTINPUT:
            if (ui != nullptr) ui->InjectTextInput(event.text.text);
            break;
        case SDL_KEYDOWN: {
            // True only with a non-null ui, so the branches below call it without checking again.
            bool editing = ui != nullptr && ui->FocusedField() != nullptr;
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                    if (!editing) return EventResult::Quit;
                    ui->InjectKey(ui::UIKey::Cancel);
                    break;
                case SDLK_BACKSPACE:
                    if (editing) ui->InjectKey(ui::UIKey::Backspace);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    if (editing) ui->InjectKey(ui::UIKey::Submit);
                    break;
                default:
                    break;
            }
            break;
        }
        default:
            break;
    }
    return EventResult::Handled;
}

}  // namespace engine::sdl

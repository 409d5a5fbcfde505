#pragma once
// Polled input: touches, mouse, scroll wheel, gyroscope, screen size.
//
// Backends and tests feed an InputState through the Inject* calls at any time; the events queue up and are
// applied in order at the next BeginFrame (the engine's input stage), so a frame sees one consistent state.
// An event that would undo an edge of the same frame (a button released in the batch it was pressed, a touch
// ending in the batch it began) waits for the next frame, so every press and release is seen by one frame
// and taps never vanish between frames. Motion always coalesces.
//
// Coordinates are screen pixels, origin bottom-left, y up. Touches also drive the mouse (the first touch
// down moves the mouse position and holds button 0), as on a phone, unless a real mouse holds button 0.
//
// The running Engine owns one InputState and installs it as Current(); the static Input API reads it.

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // since the previous frame
    glm::vec2 startPosition{0.0f};  // where it began
    TouchPhase phase = TouchPhase::Began;
};

// Mouse buttons: 0 left, 1 right, 2 middle.
constexpr int kMouseButtonCount = 3;

class InputState {
  public:
    InputState();

    static InputState* Current();
    static void SetCurrent(InputState* state);

    // --- injection (queued; applied at the next BeginFrame)
    void InjectMousePosition(glm::vec2 pixels);
    void InjectMouseButton(int button, bool down);
    // Wheel notches, positive away from the user. The "Mouse ScrollWheel" axis reads 0.1 per notch.
    void InjectScroll(float notches);
    void InjectTouchDown(int fingerId, glm::vec2 pixels);
    void InjectTouchMove(int fingerId, glm::vec2 pixels);
    void InjectTouchUp(int fingerId, glm::vec2 pixels);
    void InjectTouchCancel(int fingerId);
    // Shorthands: a mouse move then the button change.
    void InjectMouseDown(glm::vec2 pixels, int button = 0);
    void InjectMouseUp(glm::vec2 pixels, int button = 0);
    bool HasQueuedEvents() const { return !queue.empty(); }

    // Device facts (applied at once).
    void SetSupportsGyroscope(bool value) { gyroSupported = value; }
    // Radians per second about x, y, z; reads zero while the gyroscope is not enabled.
    void InjectGyroRotationRate(glm::vec3 radiansPerSecond) { gyroRate = radiansPerSecond; }
    // Pixels of the window's drawable area (default 1080 x 1920). Non-positive sizes are refused.
    void SetScreenSize(glm::ivec2 pixels);
    glm::ivec2 ScreenSize() const { return screenSize; }
    bool SimulateMouseWithTouches() const { return simulateMouse; }
    void SetSimulateMouseWithTouches(bool value) { simulateMouse = value; }

    // --- frame boundary: ages the previous frame (ended touches leave, edges and deltas clear), then
    // applies the queued events.
    void BeginFrame();

    // --- polled state
    int TouchCount() const { return static_cast<int>(touches.size()); }
    // Touches in the order they began. Out of range: an error log and a default touch.
    Touch GetTouch(int index) const;
    const std::vector<Touch>& Touches() const { return touches; }
    glm::vec2 MousePosition() const { return mousePosition; }
    glm::vec2 MouseDelta() const { return mouseDelta; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Where the button went down last (pixels).
    glm::vec2 MousePressPosition(int button) const;
    // Notches this frame (y: the wheel).
    glm::vec2 MouseScrollDelta() const { return scroll; }
    // "Mouse ScrollWheel" (0.1 per notch this frame), "Mouse X" / "Mouse Y" (pixels moved * 0.1). Unknown
    // names log an error once and read 0.
    float GetAxis(std::string_view name) const;
    // True when this frame's mouse state came from a touch (the event system then reads only the touches).
    bool MouseFromTouches() const { return mouseFromTouch; }

    bool SupportsGyroscope() const { return gyroSupported; }
    bool GyroEnabled() const { return gyroEnabled; }
    // Enabling without a gyroscope stays off.
    void SetGyroEnabled(bool value) { gyroEnabled = value && gyroSupported; }
    glm::vec3 GyroRotationRate() const { return gyroEnabled ? gyroRate : glm::vec3(0.0f); }

    std::int64_t FramesBegun() const { return frames; }

  private:
    enum class Kind { MouseMove, MouseButton, Scroll, TouchDown, TouchMove, TouchUp, TouchCancel };
    struct Event {
        Kind kind;
        int id = 0;  // button or finger
        bool down = false;
        glm::vec2 value{0.0f};
    };
    bool Conflicts(const Event& e) const;
    void Apply(const Event& e);
    Touch* FindTouch(int fingerId);
    bool ValidButton(int button, const char* call) const;

    std::deque<Event> queue;
    std::vector<Touch> touches;
    std::vector<int> batchBegan, batchEnded;  // fingers that began / ended in the batch being applied
    glm::vec2 mousePosition{0.0f}, mouseDelta{0.0f}, scroll{0.0f};
    glm::vec2 pressPosition[kMouseButtonCount]{};
    bool held[kMouseButtonCount]{}, pressed[kMouseButtonCount]{}, released[kMouseButtonCount]{};
    int primaryFinger = -1;     // the touch driving the mouse
    bool primaryEnded = false;  // that touch ended in this frame's batch
    bool mouseFromTouch = false;
    bool simulateMouse = true;
    bool gyroSupported = false, gyroEnabled = false;
    glm::vec3 gyroRate{0.0f};
    glm::ivec2 screenSize{1080, 1920};
    mutable bool unknownAxisLogged = false;
    std::int64_t frames = 0;
};

// The game's static view of the current InputState. With none installed, everything reads as idle.
class Input {
  public:
    static int TouchCount();
    static Touch GetTouch(int index);
    static glm::vec2 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 MouseScrollDelta();
    static float GetAxis(std::string_view name);
    static bool SupportsGyroscope();
    static bool GyroEnabled();
    static void SetGyroEnabled(bool value);
    static glm::vec3 GyroRotationRate();
    // The screen size in pixels (1080 x 1920 without an InputState).
    static glm::ivec2 ScreenSize();
};

}  // namespace engine

/*
 * Queues input events and replays them at the frame boundary into one snapshot of touches, mouse
 * and wheel. BeginFrame clears what lasts one frame, then takes events off the queue while
 * Conflicts lets them through, and Apply turns each into state. A touch that drives the mouse does
 * so by Apply calling itself with mouse events, so real and simulated buttons share the same held,
 * pressed and released flags. Touch and mouse state changes only inside BeginFrame, and the static
 * Input functions forward to whichever state is current.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Not owned: a state must be replaced or cleared here before it is destroyed, or the static calls
// below would follow a dangling pointer.
InputState* current = nullptr;
}

InputState::InputState() = default;

InputState* InputState::Current() {
    return current;
}
void InputState::SetCurrent(InputState* state) {
    current = state;
}

void InputState::InjectMousePosition(glm::vec2 pixels) {
    queue.push_back({Kind::MouseMove, 0, false, pixels});
}

void InputState::InjectMouseButton(int button, bool down) {
    // Refused before queueing because Conflicts and Apply index the per-button arrays with this id
    // unchecked.
    if (!ValidButton(button, "InjectMouseButton")) return;
    queue.push_back({Kind::MouseButton, button, down, {}});
}

void InputState::InjectScroll(float notches) {
    queue.push_back({Kind::Scroll, 0, false, {0.0f, notches}});
}

void InputState::InjectTouchDown(int fingerId, glm::vec2 pixels) {
    queue.push_back({Kind::TouchDown, fingerId, true, pixels});
}
void InputState::InjectTouchMove(int fingerId, glm::vec2 pixels) {
    queue.push_back({Kind::TouchMove, fingerId, true, pixels});
}
void InputState::InjectTouchUp(int fingerId, glm::vec2 pixels) {
    queue.push_back({Kind::TouchUp, fingerId, false, pixels});
}
void InputState::InjectTouchCancel(int fingerId) {
    queue.push_back({Kind::TouchCancel, fingerId, false, {}});
}

// The move is queued first because Apply takes pressPosition from the mouse position at the moment
// the button goes down. With an unknown button the move is still queued and only the button change
// is dropped.
void InputState::InjectMouseDown(glm::vec2 pixels, int button) {
    InjectMousePosition(pixels);
    InjectMouseButton(button, true);
}
void InputState::InjectMouseUp(glm::vec2 pixels, int button) {
    InjectMousePosition(pixels);
    InjectMouseButton(button, false);
}

void InputState::SetScreenSize(glm::ivec2 pixels) {
    if (pixels.x <= 0 || pixels.y <= 0) {
        Log::Error("Input: screen size " + std::to_string(pixels.x) + "x" + std::to_string(pixels.y) +
                   " refused, keeping " + std::to_string(screenSize.x) + "x" + std::to_string(screenSize.y));
        return;
    }
    screenSize = pixels;
}

bool InputState::ValidButton(int button, const char* call) const {
    if (button >= 0 && button < kMouseButtonCount) return true;
    Log::Error(std::string("Input: ") + call + " with unknown mouse button " + std::to_string(button));
    return false;
}

// The pointer goes into the touches vector, so it holds only until a touch is added or erased.
Touch* InputState::FindTouch(int fingerId) {
    for (Touch& t : touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Judges e against the edge flags and batch lists Apply has filled so far this frame, so
// BeginFrame must ask again before each Apply. The motion cases expect e to be the front of the
// queue, since they search what follows from index 1.
bool InputState::Conflicts(const Event& e) const {
    auto in = [](const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); };
    switch (e.kind) {
        case Kind::MouseMove:
        case Kind::TouchMove:
            // Motion that leads up to a deferred release waits with it, so the release frame keeps its moves.
            for (std::size_t i = 1; i < queue.size(); ++i) {
                const Event& later = queue[i];
                // The first button event behind the move decides, whichever button it is. Example:
                // press, move and release of button 0 arrive together. The press is applied; the
                // move then finds the release, which conflicts because pressed[0] is set, so move
                // and release both go to the next frame.
                if (e.kind == Kind::MouseMove && later.kind == Kind::MouseButton) return Conflicts(later);
                if (e.kind == Kind::TouchMove && later.id == e.id &&
                    (later.kind == Kind::TouchUp || later.kind == Kind::TouchCancel))
                    return Conflicts(later);
            }
            return false;
        case Kind::MouseButton:
            // A press and a release of one button in one frame would hide one of the two edges.
            return e.down ? released[e.id] || pressed[e.id] : pressed[e.id] || released[e.id];
        case Kind::TouchDown:
            // A finger id lifted and used again in one batch waits, so the old touch is seen as
            // Ended for a frame before the new one begins.
            return in(batchEnded, e.id) || in(batchBegan, e.id);
        case Kind::TouchUp:
        case Kind::TouchCancel:
            return in(batchBegan, e.id) || in(batchEnded, e.id);
        default:
            return false;
    }
}

void InputState::Apply(const Event& e) {
    switch (e.kind) {
        case Kind::MouseMove:
            // Summed against the position before each move, so several moves in a frame give the
            // net motion: x from 10 to 15 to 12 gives +5 - 3 = 2.
            mouseDelta += e.value - mousePosition;
            mousePosition = e.value;
            break;
        case Kind::MouseButton:
            // Only a real change makes an edge: pressing a held button or releasing a free one
            // does nothing.
            if (e.down && !held[e.id]) {
                held[e.id] = pressed[e.id] = true;
                pressPosition[e.id] = mousePosition;
            } else if (!e.down && held[e.id]) {
                held[e.id] = false;
                released[e.id] = true;
            }
            break;
        case Kind::Scroll:
            scroll += e.value;
            break;
        case Kind::TouchDown: {
            // A match is a finger still down: Conflicts holds back a reused id until BeginFrame
            // has erased the ended touch.
            if (FindTouch(e.id)) {
                Log::Warning("Input: touch " + std::to_string(e.id) +
                             " went down twice; the second is ignored");
                break;
            }
            touches.push_back({e.id, e.value, {0.0f, 0.0f}, e.value, TouchPhase::Began});
            batchBegan.push_back(e.id);
            // A touch drives the mouse only when no real mouse button holds it: releasing the finger must
            // not let go of a button the mouse still holds.
            if (simulateMouse && primaryFinger < 0 && !held[0]) {
                primaryFinger = e.id;
                // Move before press, so pressPosition[0] is where the finger landed and not the
                // old mouse position.
                Apply({Kind::MouseMove, 0, false, e.value});
                Apply({Kind::MouseButton, 0, true, {}});
            }
            break;
        }
        case Kind::TouchMove: {
            Touch* t = FindTouch(e.id);
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) break;
            t->deltaPosition += e.value - t->position;
            t->position = e.value;
            // A touch that moves in the frame it began stays Began, or pollers would miss its
            // start; deltaPosition still carries the motion.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            if (e.id == primaryFinger) Apply({Kind::MouseMove, 0, false, e.value});
            break;
        }
        case Kind::TouchUp:
        case Kind::TouchCancel: {
            Touch* t = FindTouch(e.id);
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) break;
            if (e.kind == Kind::TouchUp) {
                t->deltaPosition += e.value - t->position;
                t->position = e.value;
                t->phase = TouchPhase::Ended;
            } else {
                // A cancel is queued without a position, so the touch keeps its last one. The
                // mouse is not moved below for the same reason: the event's zero value would throw
                // it to the screen corner.
                t->phase = TouchPhase::Canceled;
            }
            batchEnded.push_back(e.id);
            if (e.id == primaryFinger) {
                if (e.kind == Kind::TouchUp) Apply({Kind::MouseMove, 0, false, e.value});
                Apply({Kind::MouseButton, 0, false, {}});
                primaryFinger = -1;
                // primaryFinger is already reset, so this flag is what still marks the release
                // frame as touch-driven.
                primaryEnded = true;
            }
            break;
        }
    }
}

void InputState::BeginFrame() {
    ++frames;
    // Age the previous frame.
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Survivors start as Stationary with no delta; a move applied below turns them to Moved. This
    // must come before the queue is applied, or it would wipe the new phases.
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0.0f, 0.0f};
    }
    for (int b = 0; b < kMouseButtonCount; ++b) pressed[b] = released[b] = false;
    mouseDelta = scroll = {0.0f, 0.0f};
    batchBegan.clear();
    batchEnded.clear();
    primaryEnded = false;

    while (!queue.empty()) {
        const Event& e = queue.front();
        // Everything behind a waiting event waits too, even for other fingers or buttons, which
        // keeps the injection order. The first event cannot conflict, as all edges were just
        // cleared, so each frame applies at least one and the queue cannot stall.
        if (Conflicts(e)) break;
        Apply(e);
        // Popped only after Apply, because e refers to the front element.
        queue.pop_front();
    }
    mouseFromTouch = simulateMouse && (primaryFinger >= 0 || primaryEnded);
}

Touch InputState::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        Log::Error("Input: GetTouch(" + std::to_string(index) + ") with " + std::to_string(TouchCount()) +
                   " touches");
        // The default touch has finger 0 and phase Began, so callers should check TouchCount
        // rather than the result.
        return {};
    }
    return touches[static_cast<std::size_t>(index)];
}

bool InputState::GetMouseButton(int button) const {
    // The check runs first and short-circuits, so a bad index never reaches the array; it reads as
    // not held.
    return ValidButton(button, "GetMouseButton") && held[button];
}
bool InputState::GetMouseButtonDown(int button) const {
    return ValidButton(button, "GetMouseButtonDown") && pressed[button];
}
bool InputState::GetMouseButtonUp(int button) const {
    return ValidButton(button, "GetMouseButtonUp") && released[button];
}
glm::vec2 InputState::MousePressPosition(int button) const {
    return ValidButton(button, "MousePressPosition") ? pressPosition[button] : glm::vec2(0.0f);
}

float InputState::GetAxis(std::string_view name) const {
    if (name == "Mouse ScrollWheel") return scroll.y * 0.1f;
    if (name == "Mouse X") return mouseDelta.x * 0.1f;
    if (name == "Mouse Y") return mouseDelta.y * 0.1f;
    // One flag serves all names: after the first unknown axis is logged, a different unknown one
    // reads 0 silently.
    if (!unknownAxisLogged) {
        unknownAxisLogged = true;
        Log::Error("Input: unknown axis \"" + std::string(name) + "\" reads 0");
    }
    return 0.0f;
}

// --- static view

int Input::TouchCount() {
    return current ? current->TouchCount() : 0;
}
Touch Input::GetTouch(int index) {
    if (!current) {
        Log::Error("Input::GetTouch without an input state");
        return {};
    }
    return current->GetTouch(index);
}
glm::vec2 Input::MousePosition() {
    return current ? current->MousePosition() : glm::vec2(0.0f);
}
bool Input::GetMouseButton(int button) {
    return current && current->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return current && current->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return current && current->GetMouseButtonUp(button);
}
glm::vec2 Input::MouseScrollDelta() {
    return current ? current->MouseScrollDelta() : glm::vec2(0.0f);
}
float Input::GetAxis(std::string_view name) {
    return current ? current->GetAxis(name) : 0.0f;
}
bool Input::SupportsGyroscope() {
    return current && current->SupportsGyroscope();
}
bool Input::GyroEnabled() {
    return current && current->GyroEnabled();
}
void Input::SetGyroEnabled(bool value) {
    // Dropped without a state; the request is not remembered for one installed later.
    if (current) current->SetGyroEnabled(value);
}
glm::vec3 Input::GyroRotationRate() {
    return current ? current->GyroRotationRate() : glm::vec3(0.0f);
}
glm::ivec2 Input::ScreenSize() {
    // Same size as the default of InputState::screenSize; keep the two in step.
    return current ? current->ScreenSize() : glm::ivec2(1080, 1920);
}

}  // namespace engine

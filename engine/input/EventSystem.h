#pragma once
// Turns the polled pointers into pointer events on scene objects, once per frame (the engine's input stage,
// right after InputState::BeginFrame).
//
// Each pointer (every touch by finger id; each mouse button unless a touch drives the mouse) is hit-tested
// through the registered raycasters; the topmost result is the object under it. Then, per pointer and frame:
//   press    OnPointerDown to the nearest down handler up the chain (the press goes to that object, or,
//            without one, to the nearest click handler); the nearest drag handler becomes the drag target
//   move     once the pointer is DragThreshold() pixels or more from its press position: OnBeginDrag to the
//            drag target, then OnDrag every frame it moves
//   release  OnPointerUp to the pressed object, then OnPointerClick when no drag began and the click
//            handler under the pointer now is the pressed object, then OnEndDrag when a drag began
// A cancelled touch is a release without the click. Handlers may destroy objects; events to destroyed
// objects are dropped. A handler that throws is logged and the frame goes on.

#include <map>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Object.h"

namespace engine {

class BaseRaycaster;

class EventSystem {
  public:
    // Reads `input`, or InputState::Current() when null.
    explicit EventSystem(InputState* input = nullptr);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* Current();
    static void SetCurrent(EventSystem* system);

    // Raycasters register themselves (BaseRaycaster::OnEnable / OnDisable); registering twice is a no-op.
    void RegisterRaycaster(BaseRaycaster* raycaster);
    void UnregisterRaycaster(BaseRaycaster* raycaster);
    std::size_t RaycasterCount() const;

    // Dispatches this frame's pointer events. `unscaledTime` stamps clicks.
    void Process(double unscaledTime = 0.0);

    // Every hit under eventData.position, topmost first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

    // Pixels a pointer must travel from its press before a drag begins. Default: 10 px on a 1080 px wide
    // screen, scaled with the screen width. A fixed value replaces the scaling.
    float DragThreshold() const;
    void SetDragThresholdPixels(float pixels);
    void UseScaledDragThreshold(float pixels = 10.0f, float referenceWidth = 1080.0f);

    bool SendEvents() const { return sendEvents; }
    void SetSendEvents(bool value) { sendEvents = value; }

    // The state of a pointer that is down (or was last frame); null when unknown.
    const PointerEventData* GetPointer(int pointerId) const;
    // Whether the pointer (mouse left when omitted) is over something a raycaster hit.
    bool IsPointerOverGameObject(int pointerId = kMouseLeftPointerId) const;

  private:
    InputState* Source() const;
    void ProcessPointer(PointerEventData& data, bool pressedNow, bool releasedNow, bool cancelled,
                        glm::vec2 position, glm::vec2 delta, double now);
    void Press(PointerEventData& data, double now);
    void Drag(PointerEventData& data);
    void Release(PointerEventData& data, bool cancelled, double now);
    void UpdateHover(PointerEventData& data, glm::vec2 position);

    InputState* input;
    std::vector<Ref<BaseRaycaster>> raycasters;
    std::map<int, PointerEventData> pointers;  // by pointer id
    float fixedThreshold = -1.0f;              // < 0: scaled
    float scaledPixels = 10.0f, referenceWidth = 1080.0f;
    bool sendEvents = true;
    EventSystem* previous = nullptr;
};

// Owns the input state and the event system and installs both as current while it lives. The Engine keeps
// one and calls Frame() at its input stage:
//     input = std::make_unique<InputSystem>();
//     AddFrameHook(FrameStage::Input, [this](const FrameInfo&) { input->Frame(time.UnscaledTime()); });
class InputSystem {
  public:
    InputSystem();
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    InputState& State() { return state; }
    EventSystem& Events() { return events; }

    // BeginFrame of the input state, then the event dispatch.
    void Frame(double unscaledTime);

  private:
    InputState state;
    InputState* previousState;
    EventSystem events;
};

}  // namespace engine

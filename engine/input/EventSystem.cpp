/*
 * Turns the input state of each frame into pointer events on game objects. Process keeps one
 * PointerEventData per finger or mouse button and feeds it through ProcessPointer, which raycasts
 * to find what is under the pointer and then runs Press, Drag and Release in that order. Press
 * decides who receives the rest of the gesture; the later steps work from those stored references,
 * not from what is hit then, except that a click also checks the object under the release.
 * InputSystem ties an input state to an event system and runs both once per frame.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/Raycaster.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

EventSystem* currentSystem = nullptr;
// Longest gap between two click releases that still counts as a multi-click.
constexpr double kMultiClickSeconds = 0.3;

template <class Handler>
bool Implements(Component* c) {
    return c && c->IsActiveAndEnabled() && !c->IsDestroying() && dynamic_cast<Handler*>(c) != nullptr;
}

// Calls `call` on every active and enabled Handler component of `target`. Components destroyed by an
// earlier handler are skipped.
template <class Handler, class Call>
void Execute(GameObject* target, const char* eventName, Call call) {
    if (!target || !target->IsAlive()) return;
    // Handlers are gathered before the first one is called, because a handler may add or remove
    // components and shift the indices. The Ref tells later whether the component behind the raw
    // Handler pointer still exists.
    std::vector<std::pair<Ref<Component>, Handler*>> found;
    for (std::size_t i = 0, n = target->ComponentCount(); i < n; ++i) {
        Component* c = target->ComponentAt(i);
        if (Implements<Handler>(c)) found.emplace_back(Ref<Component>(c), dynamic_cast<Handler*>(c));
    }
    for (auto& [ref, handler] : found) {
        // Checked again just before the call: an earlier handler may have destroyed or disabled
        // this one.
        if (!ref || !ref->IsActiveAndEnabled()) continue;
        // An exception stays with the handler that threw it, so the others still run and the
        // caller goes on, for instance to the cleanup at the end of Release.
        try {
            call(*handler);
        } catch (const std::exception& e) {
            Log::Error(std::string("EventSystem: ") + eventName + " handler on \"" + target->GetName() +
                       "\" threw: " + e.what());
        } catch (...) {
            Log::Error(std::string("EventSystem: ") + eventName + " handler on \"" + target->GetName() +
                       "\" threw an unknown exception");
        }
    }
}

// The drag target: the nearest object that takes any of the drag events.
GameObject* FindDragTarget(GameObject* start) {
    // Starts at the object itself and climbs the parents, so a child without drag handlers passes
    // the drag on to its container.
    for (GameObject* go = start; go; go = go->Parent())
        for (std::size_t i = 0, n = go->ComponentCount(); i < n; ++i) {
            Component* c = go->ComponentAt(i);
            if (Implements<IDragHandler>(c) || Implements<IBeginDragHandler>(c) ||
                Implements<IEndDragHandler>(c))
                return go;
        }
    return nullptr;
}

PointerButton ButtonOf(int mouseButton) {
    return mouseButton == 1   ? PointerButton::Right
           : mouseButton == 2 ? PointerButton::Middle
                              : PointerButton::Left;
}

}  // namespace

// --- raycasters

void BaseRaycaster::OnEnable() {
    if (EventSystem* system = EventSystem::Current()) system->RegisterRaycaster(this);
}
void BaseRaycaster::OnDisable() {
    if (EventSystem* system = EventSystem::Current()) system->UnregisterRaycaster(this);
}

void BackgroundReceiver::Raycast(const PointerEventData& eventData,
                                 std::vector<RaycastResult>& results) const {
    // No position test: it reports a hit wherever the pointer is.
    RaycastResult r;
    r.gameObject = Ref<GameObject>(GetGameObject());
    r.module = this;
    r.screenPosition = eventData.position;
    results.push_back(std::move(r));
}

// --- event system

EventSystem::EventSystem(InputState* input) : input(input), previous(currentSystem) {
    // The newest system takes over at once; the one it replaces is kept in `previous` for the
    // destructor.
    currentSystem = this;
    // Raycasters enabled before this system existed.
    if (SceneManager* scenes = SceneManager::Current())
        for (BaseRaycaster* r : scenes->FindObjectsOfType<BaseRaycaster>())
            if (r->IsActiveAndEnabled()) RegisterRaycaster(r);
}

EventSystem::~EventSystem() {
    // If another system has become current since, it is left in place.
    if (currentSystem == this) currentSystem = previous;
}

EventSystem* EventSystem::Current() {
    return currentSystem;
}
void EventSystem::SetCurrent(EventSystem* system) {
    currentSystem = system;
}

void EventSystem::RegisterRaycaster(BaseRaycaster* raycaster) {
    if (!raycaster) return;
    // A raycaster can arrive from both the constructor's scan and its own OnEnable; listed twice,
    // it would report each hit twice.
    for (const auto& r : raycasters)
        if (r.Get() == raycaster) return;
    raycasters.emplace_back(raycaster);
}

void EventSystem::UnregisterRaycaster(BaseRaycaster* raycaster) {
    // Also sweeps out references whose raycaster is gone.
    std::erase_if(raycasters,
                  [raycaster](const Ref<BaseRaycaster>& r) { return !r || r.Get() == raycaster; });
}

std::size_t EventSystem::RaycasterCount() const {
    return static_cast<std::size_t>(std::count_if(raycasters.begin(), raycasters.end(),
                                                  [](const Ref<BaseRaycaster>& r) { return r.IsAlive(); }));
}

InputState* EventSystem::Source() const {
    // Looked up on each call, so without an input of its own the system follows whichever state is
    // current at that moment.
    return input ? input : InputState::Current();
}

float EventSystem::DragThreshold() const {
    // A negative fixed threshold selects the scaled mode. There, 10 px at a reference width of
    // 1920 become 20 px on a screen 3840 wide; without an input state the factor is 1.
    if (fixedThreshold >= 0.0f) return fixedThreshold;
    InputState* in = Source();
    float width = in ? static_cast<float>(in->ScreenSize().x) : referenceWidth;
    return scaledPixels * width / referenceWidth;
}

void EventSystem::SetDragThresholdPixels(float pixels) {
    // Written as a negation so that NaN is refused too. Zero is accepted and lets a drag begin on
    // the first movement.
    if (!(pixels >= 0.0f) || !std::isfinite(pixels)) {
        Log::Error("EventSystem: drag threshold " + std::to_string(pixels) + " refused");
        return;
    }
    fixedThreshold = pixels;
}

void EventSystem::UseScaledDragThreshold(float pixels, float width) {
    // The width must be above zero because DragThreshold divides by it.
    if (!(pixels >= 0.0f) || !(width > 0.0f) || !std::isfinite(pixels) || !std::isfinite(width)) {
        Log::Error("EventSystem: scaled drag threshold " + std::to_string(pixels) + " at " +
                   std::to_string(width) + " px refused");
        return;
    }
    fixedThreshold = -1.0f;
    scaledPixels = pixels;
    referenceWidth = width;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    struct Keyed {
        int priority;
        // Position in the order of arrival, the last tie-break. std::sort is not stable, so
        // without it equal hits could change places between calls.
        std::size_t order;
        RaycastResult result;
    };
    std::vector<Keyed> keyed;
    std::vector<RaycastResult> found;
    for (const auto& ref : raycasters) {
        BaseRaycaster* r = ref.Get();
        if (!r || !r->IsActiveAndEnabled()) continue;
        found.clear();
        r->Raycast(eventData, found);
        for (RaycastResult& hit : found) {
            // A hit without a live object has nothing to receive events and is dropped before it
            // can come out on top.
            if (!hit.gameObject) continue;
            if (!hit.module) hit.module = r;
            keyed.push_back({r->Priority(), keyed.size(), std::move(hit)});
        }
    }
    // Each key counts only when those before it tie: a hit of priority 1 precedes one of priority
    // 0 however high the latter's sortingOrder. Higher priority, order and depth come first, but
    // smaller distance. UpdateHover takes the front entry as the object under the pointer.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.priority != b.priority) return a.priority > b.priority;
        if (a.result.sortingOrder != b.result.sortingOrder)
            return a.result.sortingOrder > b.result.sortingOrder;
        if (a.result.depth != b.result.depth) return a.result.depth > b.result.depth;
        if (a.result.distance != b.result.distance) return a.result.distance < b.result.distance;
        return a.order < b.order;
    });
    results.reserve(keyed.size());
    for (Keyed& k : keyed) results.push_back(std::move(k.result));
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it == pointers.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    PointerEventData probe;
    if (const PointerEventData* known = GetPointer(pointerId)) {
        // A copy, so the query leaves the pointer's own state alone.
        probe = *known;
    } else if (InputState* in = Source(); in && pointerId < 0) {
        // Negative ids belong to the mouse, which has no entry until a button is first pressed;
        // its position comes straight from the input. An unknown id that is not negative gives
        // false.
        probe.position = in->MousePosition();
    } else {
        return false;
    }
    std::vector<RaycastResult> hits;
    RaycastAll(probe, hits);
    return !hits.empty();
}

void EventSystem::UpdateHover(PointerEventData& data, glm::vec2 position) {
    // Stored before the raycast, since raycasters read the position from the event data.
    data.position = position;
    std::vector<RaycastResult> hits;
    RaycastAll(data, hits);
    // A miss stores an empty result, which also empties pointerEnter below.
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    data.pointerEnter = data.pointerCurrentRaycast.gameObject;
}

void EventSystem::Process(double unscaledTime) {
    InputState* in = Source();
    if (!in || !sendEvents) return;

    if (in->TouchCount() > 0) {
        for (const Touch& t : in->Touches()) {
            bool began = t.phase == TouchPhase::Began;
            bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            PointerEventData& data = pointers[t.fingerId];
            if (began) {
                // Entries stay in the map after release, so a finger id used again must not
                // inherit the last gesture.
                data = PointerEventData{};
                data.pointerId = t.fingerId;
                data.pressPosition = t.startPosition;
            }
            ProcessPointer(data, began, ended, t.phase == TouchPhase::Canceled, t.position, t.deltaPosition,
                           unscaledTime);
        }
    }
    // A real mouse held while fingers are down is its own pointer: its release must still end its drag.
    if (in->MouseFromTouches()) return;
    for (int b = 0; b < kMouseButtonCount; ++b) {
        // Buttons 0, 1 and 2 become pointers -1, -2 and -3, each with its own press and drag
        // state.
        int id = -1 - b;
        bool down = in->GetMouseButtonDown(b), up = in->GetMouseButtonUp(b);
        if (!down && !up && !in->GetMouseButton(b)) continue;
        PointerEventData& data = pointers[id];
        if (down) {
            PointerEventData fresh;
            // The click time and count outlive the reset; Release needs them to recognise a double
            // click. Everything else starts afresh.
            fresh.clickTime = data.clickTime;
            fresh.clickCount = data.clickCount;
            fresh.pointerId = id;
            fresh.button = ButtonOf(b);
            fresh.pressPosition = in->MousePressPosition(b);
            data = std::move(fresh);
        }
        ProcessPointer(data, down, up, false, in->MousePosition(), in->MouseDelta(), unscaledTime);
    }
}

void EventSystem::ProcessPointer(PointerEventData& data, bool pressedNow, bool releasedNow, bool cancelled,
                                 glm::vec2 position, glm::vec2 delta, double now) {
    if (pressedNow) {
        data.delta = {0.0f, 0.0f};
        // The press is resolved where the button or finger went down, not where it is by now.
        // Pressed at (100, 100) and already at (130, 100), the pointer sends its down event to the
        // object at 100 and then drags by 30.
        UpdateHover(data, data.pressPosition);
        Press(data, now);
        if (position != data.pressPosition) {
            data.delta = position - data.pressPosition;
            UpdateHover(data, position);
            Drag(data);
        }
    } else if (delta != glm::vec2(0.0f) || position != data.position) {
        data.delta = delta;
        UpdateHover(data, position);
        Drag(data);
    } else {
        data.delta = {0.0f, 0.0f};
    }
    // Last, so a press and release within one frame still go through down, drag and up in order.
    if (releasedNow) Release(data, cancelled, now);
}

void EventSystem::Press(PointerEventData& data, double) {
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    data.rawPointerPress = Ref<GameObject>(over);

    GameObject* pressTarget = FindEventHandler<IPointerDownHandler>(over);
    // pointerPress and pointerDrag are stored before OnPointerDown is called, so its handlers find
    // this press's targets in the data. When nothing takes the down event, the click handler
    // stands in as pointerPress so that Release can still match it.
    data.pointerPress = Ref<GameObject>(pressTarget);
    data.pointerDrag = Ref<GameObject>(FindDragTarget(over));
    if (pressTarget)
        Execute<IPointerDownHandler>(pressTarget, "OnPointerDown",
                                     [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    else
        data.pointerPress = Ref<GameObject>(FindEventHandler<IPointerClickHandler>(over));
}

void EventSystem::Drag(PointerEventData& data) {
    GameObject* target = data.pointerDrag.Get();
    if (!target) return;
    if (!data.dragging) {
        glm::vec2 travel = data.position - data.pressPosition;
        float threshold = DragThreshold();
        // Compares squares to avoid a root. A travel of (6, 8) with threshold 10 gives 100 against
        // 100, which is not below it, so the drag begins.
        if (data.useDragThreshold && travel.x * travel.x + travel.y * travel.y < threshold * threshold)
            return;
        data.dragging = true;
        // Once a drag has begun, the release no longer counts as a click.
        data.eligibleForClick = false;
        Execute<IBeginDragHandler>(target, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    // Read again because OnBeginDrag may have destroyed the target.
    if (GameObject* still = data.pointerDrag.Get())
        Execute<IDragHandler>(still, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(PointerEventData& data, bool cancelled, double now) {
    GameObject* pressed = data.pointerPress.Get();
    if (pressed)
        Execute<IPointerUpHandler>(pressed, "OnPointerUp",
                                   [&](IPointerUpHandler& h) { h.OnPointerUp(data); });

    GameObject* clickHandler =
        FindEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject.Get());
    // Read again after OnPointerUp, which may have destroyed the pressed object.
    pressed = data.pointerPress.Get();
    // A click needs the object that took the press to be the click handler found under the release
    // as well. A cancelled touch gives no click, though the up and end-drag events are still sent.
    if (!cancelled && data.eligibleForClick && pressed && clickHandler == pressed) {
        // Clicks at 1.0, 1.2 and 1.6 s count 1, 2 and then 1 again, as the last gap of 0.4 s is
        // too long.
        data.clickCount =
            (now - data.clickTime < kMultiClickSeconds && data.clickCount > 0) ? data.clickCount + 1 : 1;
        data.clickTime = now;
        Execute<IPointerClickHandler>(pressed, "OnPointerClick",
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging)
        if (GameObject* dragged = data.pointerDrag.Get())
            Execute<IEndDragHandler>(dragged, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(data); });

    // Ends the gesture: with pointerDrag empty, Drag does nothing until the next press. The click
    // time and count are kept.
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();
}

// --- input system

InputSystem::InputSystem() : previousState(InputState::Current()), events(&state) {
    InputState::SetCurrent(&state);
}

InputSystem::~InputSystem() {
    // Puts the former state back only while ours is still the current one.
    if (InputState::Current() == &state) InputState::SetCurrent(previousState);
}

void InputSystem::Frame(double unscaledTime) {
    // Must come before Process, which reads the presses, releases and movement of the frame begun
    // here.
    state.BeginFrame();
    events.Process(unscaledTime);
}

}  // namespace engine

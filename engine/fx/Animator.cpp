/*
 * Plays a controller's states on one object. Update hands the frame time to Advance, which runs
 * the clip's events, then applies its tracks, then takes at most one transition. Every state
 * change goes through Enter, which resets the clock and raises the generation counter. Events run
 * outside code that may change the state or destroy the animator, so FireEvent compares that
 * counter and a life handle, and a false result stops the step.
 */
#include "engine/fx/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Bounds the work of a long step over a very short clip: at a length of 0.001 s, a 5 s step plays
// about 1 s of passes and drops the rest.
constexpr int kMaxPassesPerStep = 1000;

// The object at `path` ("A/B") below `root`; "" is the root itself.
GameObject* FindByPath(GameObject& root, std::string_view path) {
    // Takes the first child with a matching name at each level and does not go back: if the first
    // "A" has no "B", "A/B" gives null even when a second "A" has one.
    GameObject* at = &root;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        GameObject* next = nullptr;
        for (std::size_t i = 0, n = at->ChildCount(); i < n && !next; ++i)
            if (at->ChildAt(i)->GetName() == part) next = at->ChildAt(i);
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

float ClipLength(const AnimatorState* state) {
    return state && state->clip ? state->clip->Length() : 0.0f;
}
}  // namespace

const AnimatorState* Animator::CurrentState() const {
    // kNoState is the largest size_t, so the range check covers "no state" as well.
    if (!controller || stateIndex >= controller->States().size()) return nullptr;
    return &controller->States()[stateIndex];
}

std::string Animator::Owner() const {
    return GetGameObject() ? GetGameObject()->GetName() : std::string();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    controller = std::move(value);
    stateIndex = kNoState;
    stateName.clear();
    // Rebind enters a state only if it finds the default one. Raising the counter here lets a
    // running event notice the change even when the new controller is null.
    ++generation;
    Rebind();
}

void Animator::SetSpeed(float value) {
    // Negative and non-finite speeds become 0, which stops the clip and its transitions, since
    // Advance returns early on a zero step.
    speed = std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

void Animator::Rebind() {
    parameters.clear();
    stateIndex = kNoState;
    stateName.clear();
    if (!controller) return;
    for (const auto& p : controller->Parameters())
        parameters[p.name] = Parameter{p.type, p.defaultInt, false};
    // An unknown default state leaves the animator without a state, and Advance then does nothing
    // until one is entered.
    if (const AnimatorState* entry = controller->FindState(controller->DefaultState())) Enter(*entry, 0.0f);
}

void Animator::OnEnable() {
    Rebind();
}

void Animator::Update() {
    Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void Animator::Enter(const AnimatorState& next, float normalizedTime) {
    const AnimatorState* state = &next;
    // The index comes from pointer distance, so `next` must be an element of this controller's own
    // state list, not a copy.
    stateIndex = controller ? static_cast<std::size_t>(&next - controller->States().data()) : kNoState;
    stateName = next.name;
    ++generation;
    const float length = ClipLength(state);
    const float n = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
    // For a 2 s clip entered at 1.25 the state time is 2.5 s; the pass time is 0.5 s if it loops
    // and 2 s if it does not.
    stateTime = n * length;
    const bool looping = state->clip && state->clip->IsLooping() && length > 0.0f;
    // A normalized time past float range gives an infinite state time; its place in the pass is lost, so
    // the pass starts at its beginning rather than at NaN.
    passTime = looping ? (std::isfinite(stateTime) ? std::fmod(stateTime, length) : 0.0f)
                       : std::min(stateTime, length);
    // An event exactly at the entry time is still due, while those earlier in the pass are
    // skipped.
    freshPass = true;
    // Applied at once, so the new state's pose does not wait for the next step.
    ApplyTracks();
}

void Animator::Play(std::string_view name, float normalizedTime) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Animator on '" + Owner() + "': not active, Play(\"" + std::string(name) +
                     "\") ignored");
        return;
    }
    const AnimatorState* target = controller ? controller->FindState(name) : nullptr;
    if (!target) {
        Log::Warning("Animator on '" + Owner() + "': state '" + std::string(name) + "' could not be found");
        return;
    }
    // Playing the current state again restarts it.
    Enter(*target, normalizedTime);
}

Animator::Parameter* Animator::FindParameter(std::string_view name, AnimatorParameterType type,
                                             const char* call) {
    auto it = parameters.find(std::string(name));
    if (it == parameters.end() || it->second.type != type) {
        Log::Warning("Animator on '" + Owner() + "': " + call + ": parameter '" + std::string(name) +
                     (it == parameters.end() ? "' does not exist" : "' is of another type"));
        return nullptr;
    }
    return &it->second;
}

void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Trigger, "SetTrigger")) p->triggered = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Trigger, "ResetTrigger"))
        p->triggered = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    auto it = parameters.find(std::string(name));
    // No type check is needed: SetTrigger alone sets the flag, and it refuses other types.
    return it != parameters.end() && it->second.triggered;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Int, "SetInteger")) p->value = value;
}

int Animator::GetInteger(std::string_view name) const {
    auto it = parameters.find(std::string(name));
    return it != parameters.end() && it->second.type == AnimatorParameterType::Int ? it->second.value : 0;
}

float Animator::NormalizedTime() const {
    const AnimatorState* state = CurrentState();
    const float length = ClipLength(state);
    // A state without a clip, or with one of length 0, counts as finished (1), so a transition
    // with exit time 1 can leave it on the next step.
    return length > 0.0f ? stateTime / length : (state ? 1.0f : 0.0f);
}

void Animator::Advance(float seconds) {
    const AnimatorState* state = CurrentState();
    if (!state || !GetGameObject()) return;
    // A 0.1 s frame at animator speed 2 and state speed 0.5 moves the clip 0.1 s.
    const float dt =
        std::isfinite(seconds) && seconds > 0.0f ? seconds * speed * std::max(0.0f, state->speed) : 0.0f;
    if (dt <= 0.0f) return;
    // After false the animator may no longer exist, so no member may be touched.
    if (!RunClip(dt)) return;
    ApplyTracks();
    TakeTransition();
}

bool Animator::FireEvent(const AnimationEvent& event) {
    auto life = Life();
    // The counter also catches an event that re-enters the same state, which comparing names would
    // miss.
    const std::uint64_t entered = generation;
    if (!event.invoke || !event.invoke(*GetGameObject()))
        Log::Warning("Animation event '" + event.functionName + "' on '" + Owner() + "' has no receiver");
    // The life check must come first, as the other two read members.
    return life->alive && generation == entered && IsActiveAndEnabled();
}

bool Animator::RunClip(float dt) {
    // Takes the whole step and is not wrapped, so NormalizedTime keeps growing over the passes.
    stateTime += dt;
    const AnimatorState* state = CurrentState();
    if (!state) return true;
    const AnimationClip* clip = state->clip.get();
    if (!clip) return true;
    const float length = clip->Length();
    const bool looping = clip->IsLooping() && length > 0.0f;
    // The clip is shared and stays alive while we hold the controller; keep a handle in case an event
    // replaces the controller.
    const std::shared_ptr<const AnimationClip> keep = state->clip;
    float remaining = dt;
    for (int pass = 0; pass < kMaxPassesPerStep; ++pass) {
        const float t0 = passTime;
        // With length 1, pass time 0.8 and a step of 0.5, the first pass covers 0.8 to 1 and the
        // second 0 to 0.3.
        const float t1 = std::min(passTime + remaining, length);
        for (const AnimationEvent& event : keep->Events()) {
            if (event.time > t1) break;  // in time order
            // The start is excluded except on a fresh pass, so an event on the border of two steps
            // fires once.
            const bool crossed = freshPass ? event.time >= t0 : event.time > t0;
            if (crossed && !FireEvent(event)) return false;
        }
        freshPass = false;
        remaining -= t1 - t0;
        passTime = t1;
        if (!looping || passTime < length) break;
        passTime = 0.0f;  // the next pass begins; its time-0 events fire on its first step
        freshPass = true;
        // A step that ends exactly on the clip's end leaves the pass at 0, so the tracks show the
        // clip's start.
        if (remaining <= 0.0f) break;
    }
    return true;
}

void Animator::ApplyTracks() {
    const AnimatorState* state = CurrentState();
    if (!state || !state->clip || !GetGameObject()) return;
    for (const AnimationTrack& track : state->clip->Tracks()) {
        if (!track.apply) continue;
        // Looked up on every call, so renamed or added children are found; a missing target is
        // skipped silently.
        if (GameObject* target = FindByPath(*GetGameObject(), track.path))
            track.apply(*target, track.Evaluate(passTime));
    }
}

bool Animator::ConditionHolds(const AnimatorCondition& c) const {
    auto it = parameters.find(c.parameter);
    // An unknown parameter fails every mode, NotEqual included.
    if (it == parameters.end()) return false;
    const Parameter& p = it->second;
    switch (c.mode) {
        case AnimatorConditionMode::Trigger:
            return p.type == AnimatorParameterType::Trigger && p.triggered;
        case AnimatorConditionMode::Equals:
            return p.value == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return p.value != c.threshold;
        case AnimatorConditionMode::Greater:
            return p.value > c.threshold;
        case AnimatorConditionMode::Less:
            return p.value < c.threshold;
    }
    return false;
}

void Animator::TakeTransition() {
    if (!controller || !CurrentState()) return;
    // Transitions from any state first, then those of the current state, each in the order added.
    for (int round = 0; round < 2; ++round) {
        for (const AnimatorTransition& t : controller->Transitions()) {
            const bool anyState = t.from.empty();
            // The first round skips any-state transitions into the current state, which would
            // otherwise restart it.
            if (round == 0 ? !anyState || t.to == stateName : t.from != stateName) continue;
            if (!t.hasExitTime && t.conditions.empty()) continue;  // would fire every frame
            if (t.hasExitTime && NormalizedTime() < t.exitTime) continue;
            if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                             [this](const AnimatorCondition& c) { return ConditionHolds(c); }))
                continue;
            const AnimatorState* target = controller->FindState(t.to);
            if (!target) {
                Log::Warning("Animator on '" + Owner() + "': transition to unknown state '" + t.to + "'");
                continue;
            }
            // Used up only once the target is known, so a transition that is not taken leaves its
            // triggers set. The conditions held, so each name exists in the map.
            for (const AnimatorCondition& c : t.conditions)
                if (c.mode == AnimatorConditionMode::Trigger) parameters[c.parameter].triggered = false;
            Enter(*target, 0.0f);
            return;
        }
    }
}

}  // namespace engine

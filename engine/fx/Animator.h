#pragma once
// Runs an AnimatorController on its object: plays the current state's clip (tracks applied every frame),
// fires the clip's events and follows transitions.
//
// Timed events fire once per pass of the clip, in time order, on the frame whose time step crosses them
// (an event at 0 fires on the first step of a pass, one at the clip's end on the step that reaches it). A
// long step over several passes of a looping clip fires each pass's events. When an event changes the
// state (Play, or a trigger that a transition takes later), the old state's remaining events are dropped.
//
// Each frame: the state's time moves on (scaled time, or unscaled with AnimatorUpdateMode::UnscaledTime),
// then the first transition whose conditions hold is taken (triggers it tests are used up; a trigger stays
// set until a transition uses it). Enabling the animator starts it over from the default state with the
// parameters at their defaults, so an object shown again plays its entry animation again.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/fx/AnimatorController.h"
#include "engine/scene/Component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
  public:
    void SetController(std::shared_ptr<const AnimatorController> value);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }
    AnimatorUpdateMode UpdateMode() const { return updateMode; }
    void SetUpdateMode(AnimatorUpdateMode value) { updateMode = value; }
    float Speed() const { return speed; }
    void SetSpeed(float value);

    // Enters the state at a normalized time (0..1 of its clip). Unknown states warn and change nothing; an
    // animator that is not active and enabled warns and does nothing.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    const std::string& CurrentStateName() const { return stateName; }
    bool IsInState(std::string_view name) const { return stateName == name; }
    // Time in the state over its clip's length (goes past 1 as it plays on or loops).
    float NormalizedTime() const;

    // Moves the animator on by `seconds` (before speeds) as a frame would; Update calls it.
    void Advance(float seconds);

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    struct Parameter {
        AnimatorParameterType type;
        int value = 0;
        bool triggered = false;
    };

    void Rebind();
    void Enter(const AnimatorState& state, float normalizedTime);
    // False when the animator left the state or was destroyed while an event ran.
    bool RunClip(float dt);
    void ApplyTracks();
    bool FireEvent(const AnimationEvent& event);
    void TakeTransition();
    bool ConditionHolds(const AnimatorCondition& condition) const;
    Parameter* FindParameter(std::string_view name, AnimatorParameterType type, const char* call);
    std::string Owner() const;

    std::shared_ptr<const AnimatorController> controller;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1.0f;
    std::unordered_map<std::string, Parameter> parameters;

    // The current state by its place in the controller's list: states added to the controller later
    // may move the list, so no pointer into it is kept.
    static constexpr std::size_t kNoState = static_cast<std::size_t>(-1);
    const AnimatorState* CurrentState() const;
    std::size_t stateIndex = kNoState;
    std::string stateName;
    float passTime = 0.0f;         // seconds into the current pass
    float stateTime = 0.0f;        // seconds in the state
    bool freshPass = true;         // events at the pass's time 0 still due
    std::uint64_t generation = 0;  // goes up at every state entry
};

}  // namespace engine

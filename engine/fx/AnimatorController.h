#pragma once
// The state machine an Animator runs: named states holding clips, trigger and integer parameters, and
// transitions between states on their conditions (all must hold) and, optionally, an exit time.
// Transitions fire at once (no blending). A transition with an empty `from` leaves any state but its target.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/fx/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Int };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    int defaultInt = 0;
};

enum class AnimatorConditionMode { Trigger, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::Trigger;
    std::string parameter;
    int threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // "" = from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalized time of the state (1 = the end of its clip's first pass)
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null: a state that only waits for a transition
    float speed = 1.0f;
};

class AnimatorController final : public Asset {
  public:
    explicit AnimatorController(std::string name = "AnimatorController") { SetName(std::move(name)); }

    // The first state added is the default one.
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                 float speed = 1.0f);
    AnimatorController& SetDefaultState(std::string name);
    AnimatorController& AddTrigger(std::string name);
    AnimatorController& AddInteger(std::string name, int defaultValue = 0);
    AnimatorController& AddTransition(AnimatorTransition transition);

    // Shorthands for the common transitions.
    AnimatorController& OnTrigger(std::string from, std::string to, std::string trigger);
    AnimatorController& AtExit(std::string from, std::string to, float exitTime = 1.0f);

    const AnimatorState* FindState(std::string_view name) const;
    const std::string& DefaultState() const { return defaultState; }
    const std::vector<AnimatorState>& States() const { return states; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
    const std::vector<AnimatorTransition>& Transitions() const { return transitions; }

  private:
    std::vector<AnimatorState> states;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;
};

}  // namespace engine

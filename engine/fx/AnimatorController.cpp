/*
 * Builds the description that animators play: each call appends to a list and returns the
 * controller for chaining. Names are not checked here; the animator looks up states and parameters
 * when it runs.
 */
#include "engine/fx/AnimatorController.h"

namespace engine {

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
    // Copied before the move below empties `name`. A default set earlier is kept.
    if (defaultState.empty()) defaultState = name;
    states.push_back({std::move(name), std::move(clip), speed});
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string name) {
    defaultState = std::move(name);
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    // Animators copy the parameters in Rebind, so one added later is unknown to them until they
    // rebind.
    parameters.push_back({std::move(name), AnimatorParameterType::Trigger, 0});
    return *this;
}

AnimatorController& AnimatorController::AddInteger(std::string name, int defaultValue) {
    parameters.push_back({std::move(name), AnimatorParameterType::Int, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    transitions.push_back(std::move(transition));
    return *this;
}

AnimatorController& AnimatorController::OnTrigger(std::string from, std::string to, std::string trigger) {
    return AddTransition({std::move(from),
                          std::move(to),
                          {{AnimatorConditionMode::Trigger, std::move(trigger), 0}},
                          false,
                          1.0f});
}

AnimatorController& AnimatorController::AtExit(std::string from, std::string to, float exitTime) {
    // An exit time of 0.5 on a 2 s clip leaves once the state has run 1 s.
    return AddTransition({std::move(from), std::move(to), {}, true, exitTime});
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    // The first of several equal names wins. The pointer goes into the list, so a later AddState
    // may leave it dangling.
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace engine

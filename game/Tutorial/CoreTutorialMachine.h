/*
 * Names the steps of the hint lesson and the events that move it along. The lesson goes one way
 * through the states, from WAIT to COMPLETE in the order of their numbers, while the ToString
 * overloads give the names written to the log when a trigger does not fit the state.
 */
#pragma once
// The states and triggers of the core tutorial's hint lesson, and the machine over them.

#include "engine/fsm/StateMachine.h"

namespace Tutorial {

enum class CoreTutorialState : int {
    WAIT = 0,
    HIGHLIGHT_HINT = 1,
    HIGHLIGHT_CUBE = 2,
    REMOVE_CUBE = 3,
    COMPLETE = 4
};

// One ClickCube serves two steps, from HIGHLIGHT_CUBE and from REMOVE_CUBE. The controller
// configures no move for GoToHome.
enum class CoreTutorialTrigger : int { LevelStarted = 0, HintSelected = 1, ClickCube = 2, GoToHome = 3 };

inline const char* ToString(CoreTutorialState state) {
    switch (state) {
        case CoreTutorialState::WAIT:
            return "WAIT";
        case CoreTutorialState::HIGHLIGHT_HINT:
            return "HIGHLIGHT_HINT";
        case CoreTutorialState::HIGHLIGHT_CUBE:
            return "HIGHLIGHT_CUBE";
        case CoreTutorialState::REMOVE_CUBE:
            return "REMOVE_CUBE";
        case CoreTutorialState::COMPLETE:
            return "COMPLETE";
    }
    // Reached only by a value outside the enumerators, such as a cast from 7.
    return "?";
}

inline const char* ToString(CoreTutorialTrigger trigger) {
    switch (trigger) {
        case CoreTutorialTrigger::LevelStarted:
            return "LevelStarted";
        case CoreTutorialTrigger::HintSelected:
            return "HintSelected";
        case CoreTutorialTrigger::ClickCube:
            return "ClickCube";
        case CoreTutorialTrigger::GoToHome:
            return "GoToHome";
    }
    return "?";
}

using CoreTutorialStateMachine = engine::StateMachine<CoreTutorialState, CoreTutorialTrigger>;

}  // namespace Tutorial

#pragma once
// What the GameController's files share: the signals they name and the small helpers of their log lines.
// Only the controller's own .cpp files include it.

#include <cstdint>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/Loading/LoadingSignals.h"
#include "game/Statistics/Signals/StatisticsSignals.h"
#include "game/Tutorial/CoreTutorialMachine.h"
#include "game/Tutorial/Signals/TutorialSignals.h"

namespace Cube::GameControllerSteps {

using Signals::LoadingCompleteSignal;
using Signals::StartLoadingSignal;
using Statistics::LevelResult;
using Statistics::Signals::StatisticsLevelFinishSignal;
using Statistics::Signals::StatisticsLevelStartSignal;
using Tutorial::CoreTutorialTrigger;
using Tutorial::Signals::TutorialEndedSignal;
using Tutorial::Signals::TutorialStartedSignal;
using TutorialTrigger = Tutorial::Signals::TutorialTriggerSignal<CoreTutorialTrigger>;

inline const char* Bool(bool value) {
    return value ? "True" : "False";
}

inline int64_t NowSeconds() {
    return engine::Clock::UnixSeconds();
}

}  // namespace Cube::GameControllerSteps

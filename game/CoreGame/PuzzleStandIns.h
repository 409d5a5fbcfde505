#pragma once
// Forwarding names for code written against the earlier stand-in records: they are the tutorial's own
// records now.

#include "game/Tutorial/CoreTutorialMachine.h"
#include "game/Tutorial/Signals/TutorialSignals.h"

namespace Cube::StandIns {

using Tutorial::CoreTutorialTrigger;
using Tutorial::Signals::TutorialEndedSignal;
using Tutorial::Signals::TutorialStartedSignal;
using Tutorial::Signals::TutorialTriggerSignal;

}  // namespace Cube::StandIns

#pragma once
// STAND-IN records the puzzle controller fires or handles whose own parts are not built yet: the
// tutorial signals. They live in their own namespace so the real records can land beside them; switching to
// those is a change of the using-declarations at the top of GameController.cpp.

#include <string>

namespace Cube::StandIns {

class TutorialStartedSignal {};
class TutorialEndedSignal {};

enum class CoreTutorialTrigger { LevelStarted, HintSelected };

template <class TTrigger>
class TutorialTriggerSignal {
  public:
    explicit TutorialTriggerSignal(TTrigger trigger) : Trigger(trigger) {}
    TTrigger Trigger;
};

}  // namespace Cube::StandIns

#pragma once
// STAND-IN records the puzzle controller fires or handles whose own parts are not built yet: the
// statistics signals of the metrics service and the tutorial signals. They
// live in their own namespace so the real records can land beside them; switching to those is a change of
// the using-declarations at the top of GameController.cpp.

#include <string>

namespace Cube::StandIns {

enum class LevelResult { win = 0, lose = 1, restart = 2, leave = 3 };

class StatisticsLevelStartSignal {
  public:
    explicit StatisticsLevelStartSignal(int level) : level(level) {}
    int level;
};

class StatisticsLevelFinishSignal {
  public:
    StatisticsLevelFinishSignal(int level, LevelResult result, int time, int continueCount, bool isRandom,
                                float progress)
        : level(level),
          result(result),
          time(time),
          continueCount(continueCount),
          isRandom(isRandom),
          progress(progress) {}
    int level;
    LevelResult result;
    int time;
    int continueCount;
    bool isRandom;
    float progress;
};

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

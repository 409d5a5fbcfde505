#pragma once
// The statistics records of play: a level's start and end, and the rate-us answer.

#include "game/Statistics/LevelResult.h"

namespace Statistics::Signals {

class StatisticsLevelStartSignal {
  public:
    explicit StatisticsLevelStartSignal(int level) : level_(level) {}
    int level() const { return level_; }

  private:
    int level_;
};

class StatisticsLevelFinishSignal {
  public:
    // time: the top bar's play time in whole seconds; continueValue: extra-time continues; progress: 1 -
    // pieces left / voxels of the shape.
    StatisticsLevelFinishSignal(int level, LevelResult result, int time, int continueValue,
                                bool isRandomLevel, float progress)
        : level_(level),
          result_(result),
          time_(time),
          continueValue_(continueValue),
          isRandomLevel_(isRandomLevel),
          progress_(progress) {}
    int level() const { return level_; }
    LevelResult result() const { return result_; }
    int time() const { return time_; }
    int continueValue() const { return continueValue_; }
    bool isRandomLevel() const { return isRandomLevel_; }
    float progress() const { return progress_; }

  private:
    int level_;
    LevelResult result_;
    int time_;
    int continueValue_;
    bool isRandomLevel_;
    float progress_;
};

// Stars given, 1 to 5; 0 when closed without rating.
class StatisticsRateUsSignal {
  public:
    explicit StatisticsRateUsSignal(int onRate) : onRate_(onRate) {}
    int onRate() const { return onRate_; }

  private:
    int onRate_;
};

}  // namespace Statistics::Signals

#pragma once
// How a level ended, as StatisticsLevelFinishSignal carries it (leave is never fired).

namespace Statistics {

enum class LevelResult { win = 0, lose = 1, restart = 2, leave = 3 };

}  // namespace Statistics

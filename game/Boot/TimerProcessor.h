#pragma once
// A countdown or count-up clock over wall-clock seconds, driven by a looping delayed call, with a chained
// set-up:  timer.SetFromTime(10).SetToTime(0).SetOnUpdate(show).SetOnComplete(done).Start();
// Values follow the wall clock, so a late update reports the value of its actual time. The timer owns its
// delayed call and kills it when destroyed, so no update reaches a timer that is gone.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/TweenHandle.h"

class TimerProcessor {
  public:
    TimerProcessor() = default;
    ~TimerProcessor();
    TimerProcessor(const TimerProcessor&) = delete;
    TimerProcessor& operator=(const TimerProcessor&) = delete;

    // A period below one frame at 60 Hz is raised to it: a zero-length looping call would spin.
    TimerProcessor& SetUpdatePeriod(float periodInSeconds);
    TimerProcessor& SetFromTime(int64_t fromTimeInSeconds);
    TimerProcessor& SetToTime(int64_t toTimeInSeconds);
    TimerProcessor& SetOnUpdate(std::function<void(int64_t)> onUpdateAction);
    TimerProcessor& SetOnComplete(std::function<void()> onCompleteAction);
    TimerProcessor& SetIgnoreTimeScale(bool ignoreTimeScale);
    // Restarts from fromTime with a new start stamp; reports the first value at once.
    TimerProcessor& Start();
    // Stops without completing.
    void Stop();

    // "{d}d {h}h" from a day on, "{h}h {m}m" from an hour on, else "{m}m {s}s".
    static std::string ToTimeString(int64_t time);

    bool Run = false;

  private:
    void OnUpdate();
    void UpdateSign() { sign = toTime < fromTime ? -1 : 1; }

    bool ignoreTimeScale = true;
    float updatePeriod = 1.0f;
    int64_t fromTime = 0;
    int64_t toTime = 0;
    int sign = 1;
    int64_t startTimestamp = 0;
    std::function<void(int64_t)> OnUpdateAction;
    std::function<void()> OnCompleteAction;
    engine::TweenHandle tween;
};

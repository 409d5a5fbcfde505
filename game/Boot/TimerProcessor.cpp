/*
 * Counts from one second value towards another by adding the wall-clock time since Start, signed
 * by direction, to the starting value. The setters store the ends, period and callbacks; Start
 * launches a looping delayed call, and OnUpdate runs at once and then on each loop until the
 * target is reached. Start is where the period and time-scale choice are read, so changing them on
 * a running timer waits for the next Start.
 */
#include "game/Boot/TimerProcessor.h"

#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"

namespace {
constexpr float MinimumPeriod = 1.0f / 60.0f;
}

TimerProcessor::~TimerProcessor() {
    tween.Kill();
}

TimerProcessor& TimerProcessor::SetUpdatePeriod(float periodInSeconds) {
    // Written as a negated >= so that NaN, which fails every ordered comparison, is raised to the
    // minimum too.
    if (!(periodInSeconds >= MinimumPeriod)) {
        engine::Log::Warning("TimerProcessor: update period " + std::to_string(periodInSeconds) +
                             " s is too short; using one frame");
        periodInSeconds = MinimumPeriod;
    }
    updatePeriod = periodInSeconds;
    return *this;
}

TimerProcessor& TimerProcessor::SetFromTime(int64_t fromTimeInSeconds) {
    fromTime = fromTimeInSeconds;
    UpdateSign();
    return *this;
}

TimerProcessor& TimerProcessor::SetToTime(int64_t toTimeInSeconds) {
    toTime = toTimeInSeconds;
    UpdateSign();
    return *this;
}

TimerProcessor& TimerProcessor::SetOnUpdate(std::function<void(int64_t)> onUpdateAction) {
    OnUpdateAction = std::move(onUpdateAction);
    return *this;
}

TimerProcessor& TimerProcessor::SetOnComplete(std::function<void()> onCompleteAction) {
    OnCompleteAction = std::move(onCompleteAction);
    return *this;
}

TimerProcessor& TimerProcessor::SetIgnoreTimeScale(bool value) {
    ignoreTimeScale = value;
    return *this;
}

TimerProcessor& TimerProcessor::Start() {
    tween.Kill();
    startTimestamp = engine::Clock::UnixSeconds();
    // The call is owned by this timer (killed in Stop, at completion and in the destructor).
    tween = engine::Tween::DelayedCall(
                updatePeriod, [this] { OnUpdate(); }, ignoreTimeScale)
                .SetLoops(-1);
    // Set before the first OnUpdate, which may already complete: with equal ends the timer
    // finishes inside Start and must leave Run false.
    Run = true;
    OnUpdate();
    return *this;
}

void TimerProcessor::Stop() {
    tween.Kill();
    Run = false;
}

void TimerProcessor::OnUpdate() {
    const int64_t elapsed = engine::Clock::UnixSeconds() - startTimestamp;
    // The ends may come from saved times anywhere in the long range: no difference of them is taken, and
    // the running value stops at the range's edge.
    int64_t value = 0;
    // Counting 10 to 0 gives 10 + (-1 * 3) = 7 after three seconds; a late update at twelve
    // reports -2 and then completes.
    if (__builtin_add_overflow(fromTime, sign * elapsed, &value))
        value = sign * elapsed > 0 ? INT64_MAX : INT64_MIN;
    if (OnUpdateAction) OnUpdateAction(value);
    if (sign > 0 ? value >= toTime : value <= toTime) {
        // Killed and cleared before the callback, so a completion handler can call Start again
        // without its new run being undone.
        tween.Kill();
        Run = false;
        if (OnCompleteAction) OnCompleteAction();
    }
}

std::string TimerProcessor::ToTimeString(int64_t time) {
    // 90061 gives "1d 1h" and 3725 gives "1h 2m"; the smaller remainder is dropped, not rounded.
    if (time >= 86400)
        return std::to_string(time / 86400) + "d " + std::to_string((time % 86400) / 3600) + "h";
    if (time >= 3600) return std::to_string(time / 3600) + "h " + std::to_string((time % 3600) / 60) + "m";
    return std::to_string(time / 60) + "m " + std::to_string(time % 60) + "s";
}

#include "engine/backend/sdl/FramePacer.h"

namespace engine::sdl {

FramePacer::FramePacer(Clock::duration period)
    : period(period > Clock::duration::zero() ? period : PeriodFor(60)) {}

FramePacer::Clock::duration FramePacer::PeriodFor(int hertz) {
    // Displays report 0 for "unknown"; anything past 1000 Hz is a bogus mode.
    if (hertz <= 0 || hertz > 1000) hertz = 60;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hertz));
}

FramePacer::Clock::duration FramePacer::WaitAfterFrame(Clock::time_point now) {
    if (!started) {
        // The first frame had no start to measure from: the schedule begins with the next one.
        started = true;
        frameStart = now;
        return Clock::duration::zero();
    }
    const Clock::time_point due = frameStart + period;
    if (now >= due) {
        frameStart = now;  // late: the next frame starts at once, on a schedule counted from now
        return Clock::duration::zero();
    }
    frameStart = due;
    return due - now;
}

}  // namespace engine::sdl

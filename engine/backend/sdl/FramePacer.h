#pragma once
// Keeps a frame loop to a fixed rate where the display does not (no vsync): after each frame it says how
// long to wait before the next one starts. A frame that ran late starts the next period at once and the
// schedule moves on from there: lost time is never made up for by a burst of quick frames.
//
//     FramePacer pacer(FramePacer::PeriodFor(60));
//     for (;;) { RunFrame(); Swap(); std::this_thread::sleep_for(pacer.WaitAfterFrame(Clock::now())); }

#include <chrono>

namespace engine::sdl {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::duration period);
    // The period of `hertz` frames a second; 60 Hz for a rate that is not positive or absurd.
    static Clock::duration PeriodFor(int hertz);

    // Called when a frame is done at `now`: the time to wait before starting the next one (zero when late).
    Clock::duration WaitAfterFrame(Clock::time_point now);
    Clock::duration Period() const { return period; }

  private:
    Clock::duration period;
    Clock::time_point frameStart{};
    bool started = false;
};

}  // namespace engine::sdl

#include "engine/backend/sdl/FramePacer.h"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacerTest, QuickFramesWaitOutTheRestOfTheirPeriod) {
    FramePacer pacer(16ms);
    Clock::time_point t{};
    EXPECT_EQ(pacer.WaitAfterFrame(t), 0ms);  // the schedule starts here
    // Frames of 4 ms each wait 12 ms, so each starts exactly one period after the last.
    for (int i = 0; i < 5; ++i) {
        t += 4ms;
        Clock::duration wait = pacer.WaitAfterFrame(t);
        EXPECT_EQ(wait, 12ms) << "frame " << i;
        t += wait;
    }
}

TEST(FramePacerTest, ALateFrameIsNotMadeUpForByABurst) {
    FramePacer pacer(16ms);
    Clock::time_point t{};
    pacer.WaitAfterFrame(t);
    t += 50ms;  // a stall of three periods
    EXPECT_EQ(pacer.WaitAfterFrame(t), 0ms);
    // The next quick frame still waits a full period counted from the late one's end: no catch-up frames.
    t += 1ms;
    EXPECT_EQ(pacer.WaitAfterFrame(t), 15ms);
}

TEST(FramePacerTest, RatesTheDisplayCannotMeanFallBackToSixtyHertz) {
    const auto sixty = FramePacer::PeriodFor(60);
    EXPECT_NEAR(std::chrono::duration<double>(sixty).count(), 1.0 / 60, 1e-9);
    for (int hertz : {0, -5, 100000}) EXPECT_EQ(FramePacer::PeriodFor(hertz), sixty) << hertz;
    EXPECT_NEAR(std::chrono::duration<double>(FramePacer::PeriodFor(144)).count(), 1.0 / 144, 1e-9);
    EXPECT_EQ(FramePacer(Clock::duration::zero()).Period(), sixty);
}

}  // namespace
}  // namespace engine::sdl

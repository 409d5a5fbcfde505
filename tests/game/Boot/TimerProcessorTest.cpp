/*
 * Runs the countdown timer on a fake clock and a scoped tween manager, so time passes only when a
 * test moves it. The clock gives the time the timer measures, and a tween update makes it look at
 * that time. Second() moves both together, while some cases advance the clock alone to imitate a
 * late update. The final test needs neither and checks the text form of durations.
 */
#include "game/Boot/TimerProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/tween/TweenManager.h"

namespace {

class Timer : public ::testing::Test {
  protected:
    // The current clock is a global, so it is remembered here and put back by the destructor.
    // Otherwise later code would hold a pointer to a destroyed clock.
    Timer() : previous(engine::Clock::Current()) { engine::Clock::SetCurrent(&clock); }
    ~Timer() override { engine::Clock::SetCurrent(previous); }
    // One second of wall clock and of tween time.
    void Second() {
        // The clock moves first, because the tween update that follows makes the timer read it.
        clock.AdvanceSeconds(1);
        engine::TweenManager::Current()->Update(1.0f, 1.0f);
    }

    engine::FakeClock clock;
    engine::IClock* previous;
    engine::ScopedTweenManager tweens;
};

TEST_F(Timer, CountsDownWithTheWallClockAndCompletesOnce) {
    std::vector<int64_t> values;
    int completions = 0;
    TimerProcessor timer;
    timer.SetFromTime(10)
        .SetToTime(0)
        .SetOnUpdate([&](int64_t v) { values.push_back(v); })
        .SetOnComplete([&] { ++completions; });
    timer.Start();
    EXPECT_TRUE(timer.Run);
    clock.AdvanceSeconds(2);  // a late update reports the value of its actual time
    for (int i = 0; i < 12; ++i) Second();
    // Start reports 10 at once. Two unseen seconds and the first Second() make three, so the next
    // value is 7, and 9 and 8 are skipped. Zero comes on the eighth of the twelve updates, and the
    // last four report nothing.
    EXPECT_EQ(values, (std::vector<int64_t>{10, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(timer.Run);
}

TEST_F(Timer, EqualEndsCompleteInsideStartAndCountUpWorks) {
    int completions = 0;
    std::vector<int64_t> values;
    TimerProcessor timer;
    timer.SetToTime(5).SetFromTime(5).SetOnComplete([&] { ++completions; }).Start();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(timer.Run);

    TimerProcessor up;
    up.SetFromTime(0).SetToTime(2).SetOnUpdate([&](int64_t v) { values.push_back(v); }).Start();
    // Two seconds reach the end at 2, and the other two show that no report follows it.
    for (int i = 0; i < 4; ++i) Second();
    EXPECT_EQ(values, (std::vector<int64_t>{0, 1, 2}));
}

TEST_F(Timer, EndsAtTheEdgesOfTheLongRangeNeitherCompleteEarlyNorOverflow) {
    struct Case {
        int64_t from, to;
    };
    // In the first two cases the distance between the ends does not fit in 64 bits: INT64_MAX + 10
    // and INT64_MIN - 10 both overflow. The third lasts one second and ends on the largest value
    // there is.
    const Case cases[] = {{-10, INT64_MAX}, {10, INT64_MIN}, {INT64_MAX - 1, INT64_MAX}};
    for (const Case& c : cases) {
        int completions = 0;
        std::vector<int64_t> values;
        TimerProcessor timer;
        timer.SetFromTime(c.from)
            .SetToTime(c.to)
            .SetOnUpdate([&](int64_t v) { values.push_back(v); })
            .SetOnComplete([&] { ++completions; })
            .Start();
        EXPECT_EQ(completions, 0) << c.from << " to " << c.to;
        clock.AdvanceSeconds(3);
        Second();
        // Four seconds have passed: -10 has become -6 and 10 has become 6. The third case is held
        // at INT64_MAX, where adding 4 to its start would go three past the range.
        EXPECT_EQ(values.back(),
                  c.to == INT64_MAX && c.from > 0 ? INT64_MAX : c.from + (c.to > c.from ? 4 : -4))
            << c.from << " to " << c.to;
        EXPECT_EQ(completions, c.from == INT64_MAX - 1 ? 1 : 0) << c.from << " to " << c.to;
    }
}

TEST_F(Timer, ADestroyedOrStoppedTimerGetsNoMoreUpdates) {
    int updates = 0;
    auto timer = std::make_unique<TimerProcessor>();
    timer->SetFromTime(100).SetToTime(0).SetOnUpdate([&](int64_t) { ++updates; }).Start();
    timer.reset();
    TimerProcessor stopped;
    stopped.SetFromTime(100).SetToTime(0).SetOnUpdate([&](int64_t) { ++updates; }).Start();
    stopped.Stop();
    for (int i = 0; i < 3; ++i) Second();
    EXPECT_EQ(updates, 2);  // the two first reports only
}

TEST(TimerText, DaysHoursMinutesSeconds) {
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit, but only the two largest are shown. The
    // second is kept even at zero, as in "1d 0h", and below an hour the minutes stay, as in "0m
    // 59s".
    EXPECT_EQ(TimerProcessor::ToTimeString(90061), "1d 1h");
    EXPECT_EQ(TimerProcessor::ToTimeString(86400), "1d 0h");
    EXPECT_EQ(TimerProcessor::ToTimeString(3661), "1h 1m");
    EXPECT_EQ(TimerProcessor::ToTimeString(3600), "1h 0m");
    EXPECT_EQ(TimerProcessor::ToTimeString(59), "0m 59s");
}

}  // namespace

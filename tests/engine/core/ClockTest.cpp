/*
 * Checks conversion between Unix seconds and local calendar time, mostly on a FakeClock with a
 * fixed instant and UTC offset so that results do not depend on the machine. It also covers
 * swapping the clock behind the static Clock calls and a round trip through the system clock.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"

using namespace engine;

TEST(Clock, FakeClockBreaksDownKnownInstants) {
    struct Case {
        std::int64_t unix;
        int offset;
        LocalTime expected;
    };
    // The last two fields are the weekday counted from Sunday as 0 and the day of the year counted
    // from 0: 1 January 1970 is a Thursday, so 4 and 0.
    const Case cases[] = {
        {0, 0, {1970, 1, 1, 0, 0, 0, 4, 0}},
        {1'700'000'000, 0, {2023, 11, 14, 22, 13, 20, 2, 317}},
        {1'700'000'000, 3 * 3600, {2023, 11, 15, 1, 13, 20, 3, 318}},  // next day east of UTC
        {951'782'400, 0, {2000, 2, 29, 0, 0, 0, 2, 59}},               // leap day
        {-1, 0, {1969, 12, 31, 23, 59, 59, 3, 364}},
    };
    for (const auto& c : cases) {
        FakeClock clock(c.unix, c.offset);
        EXPECT_EQ(clock.LocalNow(), c.expected) << c.unix << " offset " << c.offset;
        EXPECT_EQ(clock.FromLocal(c.expected), c.unix);
    }
}

TEST(Clock, FromLocalNormalisesForCalendarArithmetic) {
    FakeClock clock(0, -5 * 3600);
    LocalTime newYearsEve{2023, 12, 31, 20, 0, 0};
    LocalTime plusTwoDays = newYearsEve;
    // Makes it 33 December, which FromLocal must carry over into 2 January 2024.
    plusTwoDays.day += 2;
    const LocalTime result = clock.ToLocal(clock.FromLocal(plusTwoDays));
    EXPECT_EQ(result.year, 2024);
    EXPECT_EQ(result.month, 1);
    EXPECT_EQ(result.day, 2);
    EXPECT_EQ(result.hour, 20);
    LocalTime month13{2023, 13, 1, 0, 0, 0};
    EXPECT_EQ(clock.ToLocal(clock.FromLocal(month13)).year, 2024);
}

TEST(Clock, InjectedClockAnswersStaticCallsAndMovesDays) {
    FakeClock fake(1'700'000'000);
    Clock::SetCurrent(&fake);
    fake.AdvanceDays(3);
    EXPECT_EQ(Clock::UnixSeconds(), 1'700'000'000 + 3 * 86400);
    EXPECT_EQ(Clock::LocalNow().day, 17);
    fake.SetLocal({2024, 6, 1, 9, 30, 0});
    EXPECT_EQ(Clock::LocalNow().hour, 9);
    // Clock must stop using the fake before this local object is destroyed, and later tests need
    // the system clock.
    Clock::SetCurrent(nullptr);
    EXPECT_GT(Clock::UnixSeconds(), 1'600'000'000);  // the system clock again
}

TEST(Clock, SystemClockRoundTripsLocalTime) {
    SystemClock clock;
    const std::int64_t now = clock.UnixSeconds();
    EXPECT_EQ(clock.FromLocal(clock.ToLocal(now)), now);
}

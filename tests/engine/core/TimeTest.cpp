/*
 * Checks the scaled and unscaled clocks that TimeState keeps side by side, and the static Time API
 * that reads the state installed as current.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

TEST(Time, ScaleAffectsScaledValuesOnly) {
    TimeState state;
    state.Advance(0.5);
    state.SetTimeScale(0.0f);
    // The scaled clock stays at 0.5 while the unscaled one goes on to 0.5 + 0.25 = 0.75; the frame
    // still counts.
    state.Advance(0.25);
    EXPECT_FLOAT_EQ(state.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(state.UnscaledDeltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(state.ScaledTime(), 0.5);
    EXPECT_DOUBLE_EQ(state.UnscaledTime(), 0.75);
    EXPECT_DOUBLE_EQ(state.RealtimeSinceStartup(), 0.75);
    state.SetTimeScale(2.0f);
    state.Advance(0.25);
    EXPECT_FLOAT_EQ(state.DeltaTime(), 0.5f);
    EXPECT_EQ(state.FrameCount(), 3);
}

TEST(Time, RefusesBadScalesAndDeltas) {
    ScopedLogCapture capture;
    TimeState state;
    state.SetTimeScale(-1.0f);
    // NaN fails every ordered comparison, so a check for negative values alone would let it
    // through.
    state.SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(state.TimeScale(), 1.0f);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
    state.Advance(-3.0);
    state.Advance(std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(state.UnscaledTime(), 0.0);
}

TEST(Time, StaticApiReadsTheCurrentState) {
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);  // no engine: neutral values
    TimeState state;
    TimeState::SetCurrent(&state);
    Time::SetTimeScale(0.5f);
    state.Advance(1.0);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f);
    EXPECT_EQ(Time::FrameCount(), 1);
    // Uninstalled before the local state is destroyed; the static calls then give neutral values
    // again.
    TimeState::SetCurrent(nullptr);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
}

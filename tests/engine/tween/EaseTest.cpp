/*
 * Checks the easing functions and the keyed curve that shape a tween's progress. A table of points
 * pins single values of `EvaluateEase`, a loop over the enum pins both ends of each ease, and two
 * curve tests cover interpolation between keys and inputs that have no ordinary segment to
 * evaluate. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

using namespace engine;

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, AtKnownPoints) {
    const auto& c = GetParam();
    // The tolerance has to absorb table entries cut to four or five decimals, such as 0.29289 for
    // 1 - cos(pi/4).
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-4f) << ToString(c.ease) << " at " << c.t;
}

// Reference values from the closed forms (Back with overshoot 1.70158).
INSTANTIATE_TEST_SUITE_P(
    Table, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::OutQuad, 0.25f, 0.4375f},
                      EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
                      EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
                      EaseCase{Ease::InOutCubic, 0.25f, 0.0625f}, EaseCase{Ease::InQuart, 0.5f, 0.0625f},
                      EaseCase{Ease::OutQuart, 0.5f, 0.9375f}, EaseCase{Ease::InOutQuart, 0.25f, 0.03125f},
                      EaseCase{Ease::InOutQuart, 0.75f, 0.96875f}, EaseCase{Ease::InQuint, 0.5f, 0.03125f},
                      EaseCase{Ease::OutQuint, 0.5f, 0.96875f}, EaseCase{Ease::InSine, 0.5f, 0.29289f},
                      EaseCase{Ease::OutSine, 0.5f, 0.70711f}, EaseCase{Ease::InOutSine, 0.25f, 0.14645f},
                      EaseCase{Ease::InExpo, 0.5f, 0.03125f}, EaseCase{Ease::OutExpo, 0.5f, 0.96875f},
                      EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                      EaseCase{Ease::InOutBack, 0.25f, -0.0996f}, EaseCase{Ease::OutBounce, 0.5f, 0.765625f},
                      EaseCase{Ease::InBounce, 0.5f, 0.234375f}, EaseCase{Ease::OutBounce, 0.9f, 0.988125f},
                      EaseCase{Ease::OutElastic, 0.5f, 1.015625f},
                      EaseCase{Ease::InElastic, 0.5f, -0.015625f},
                      // Out of range is clamped.
                      EaseCase{Ease::OutQuad, -1.0f, 0.0f}, EaseCase{Ease::OutBack, 2.0f, 1.0f}));

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, which relies on Linear being the first enumerator, InOutBounce the
    // last, and no gaps between them. An ease placed after InOutBounce would not be visited.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(EvaluateEase(ease, 0.0f), 0.0f, 1e-5f) << ToString(ease);
        EXPECT_NEAR(EvaluateEase(ease, 1.0f), 1.0f, 1e-5f) << ToString(ease);
        EXPECT_NE(ToString(ease), "Unknown");
    }
    EXPECT_EQ(DefaultEase, Ease::OutQuad);
}

// The first curve gets its key at time 1 before the one at time 0, so the class has to cope with
// keys that are not in time order.
TEST(AnimationCurve, HermiteBetweenKeysClampedOutside) {
    // 0 -> 1 with zero tangents is smoothstep; then flat 1 -> 1.
    AnimationCurve curve({{1.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(-5.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.0f);
    // Smoothstep at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(9.0f), 1.0f);

    // Tangents of 1 on a 0..1 line give the line itself.
    AnimationCurve line({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
    EXPECT_NEAR(line.Evaluate(0.3f), 0.3f, 1e-6f);

    // A tangent of 2 at the start overshoots the straight line early on.
    AnimationCurve steep({{0.0f, 0.0f, 2.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    // At the midpoint the end value contributes 0.5 and the start tangent 2 * 0.125 = 0.25.
    EXPECT_NEAR(steep.Evaluate(0.5f), 0.5f + 0.25f, 1e-6f);
}

TEST(AnimationCurve, DegenerateCurves) {
    // No keys gives 0, and a single key gives its value even at a time before its own 0.3.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve({{0.3f, 7.0f, 0.0f, 0.0f}}).Evaluate(0.0f), 7.0f);
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent turns the segment into a step: 2 is held up to the key at 1.0, which
    // itself already gives 5.
    AnimationCurve step({{0.0f, 2.0f, 0.0f, inf}, {1.0f, 5.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.9f), 2.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);
    // NaN compares false with every number, so plain `<` and `>` range checks do not catch it. The
    // expected result is the first key's value.
    EXPECT_FLOAT_EQ(step.Evaluate(std::nanf("")), 2.0f);
}

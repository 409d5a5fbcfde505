#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "game/DataModel/SeededRandom.h"

using DataModel::SeededRandom;

namespace {

std::vector<int32_t> Steps(int32_t seed, int count) {
    SeededRandom random(seed);
    std::vector<int32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(random.Next());
    return out;
}

std::vector<int32_t> Draws(int32_t seed, int count, int32_t min, int32_t max) {
    SeededRandom random(seed);
    std::vector<int32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(random.Next(min, max));
    return out;
}

}  // namespace

TEST(SeededRandom, CheckValues) {
    EXPECT_EQ(Steps(0, 3), (std::vector<int32_t>{1559595546, 1755192844, 1649316166}));
    EXPECT_EQ(Steps(1, 1), (std::vector<int32_t>{534011718}));
    EXPECT_EQ(Draws(42, 5, 0, 100), (std::vector<int32_t>{66, 14, 12, 52, 16}));
}

// Seeds far from MSEED push the seeding's intermediate values past 32 bits; they must wrap, not saturate or
// trap. Without the wrap the third step of 1e9 reads 527432989 and the extremes would equal seed 0.
TEST(SeededRandom, SeedingWrapsAroundLikeThirtyTwoBitIntegers) {
    EXPECT_EQ(Steps(1000000000, 3), (std::vector<int32_t>{1965755388, 874852998, 527432995}));
    EXPECT_EQ(Draws(1000000000, 5, 0, 100), (std::vector<int32_t>{91, 40, 24, 14, 97}));
    const std::vector<int32_t> extreme{1559595546, 1755192844, 1649316172};
    EXPECT_EQ(Steps(std::numeric_limits<int32_t>::max(), 3), extreme);
    EXPECT_EQ(Steps(std::numeric_limits<int32_t>::min(), 3), extreme);
}

TEST(SeededRandom, NegativeSeedSeedsLikeItsAbsoluteValue) {
    EXPECT_EQ(Steps(-7, 20), Steps(7, 20));
}

TEST(SeededRandom, FractionAndRangeDrawsUseOneStepEach) {
    const auto steps = Steps(5, 4);
    SeededRandom random(5);
    EXPECT_DOUBLE_EQ(random.NextDouble(), steps[0] * (1.0 / 2147483647));
    EXPECT_EQ(random.Next(5, 5), 5);  // an empty range still consumes its step
    EXPECT_EQ(random.Next(), steps[2]);
    // Negative bounds: the truncated product plus the minimum.
    EXPECT_EQ(random.Next(-10, 10), static_cast<int32_t>(steps[3] * (1.0 / 2147483647) * 20) - 10);
}

TEST(SeededRandom, WidestRangeStaysInsideItsBounds) {
    SeededRandom random(3);
    for (int i = 0; i < 1000; ++i) {
        const int32_t v =
            random.Next(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        ASSERT_LT(v, std::numeric_limits<int32_t>::max());
    }
}

TEST(SeededRandom, MinAboveMaxIsLoggedAndYieldsMin) {
    engine::ScopedLogCapture capture;
    SeededRandom random(1);
    EXPECT_EQ(random.Next(10, 3), 10);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
}

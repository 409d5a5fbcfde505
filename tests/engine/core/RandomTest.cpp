/*
 * Checks a seeded source for bounds, empty ranges and repeatability, and that the static Random
 * calls go through the installed source.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"

using namespace engine;

TEST(Random, RangesStayInBoundsAndReachIntEnds) {
    SeededRandomSource source(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The int range leaves out its upper end, so -2 to 3 gives five values; the float range
        // may reach its end.
        const int v = source.RangeInt(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        const float f = source.RangeFloat(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(Random, EmptyRangesGiveMin) {
    SeededRandomSource source(1);
    EXPECT_EQ(source.RangeInt(5, 5), 5);
    // A maximum below the minimum counts as empty too.
    EXPECT_EQ(source.RangeInt(5, 2), 5);
    EXPECT_FLOAT_EQ(source.RangeFloat(3.0f, 3.0f), 3.0f);
}

TEST(Random, SameSeedSameSequence) {
    SeededRandomSource a(99), b(99);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(a.RangeInt(0, 1000), b.RangeInt(0, 1000));
        EXPECT_EQ(a.RangeFloat(0, 1), b.RangeFloat(0, 1));
    }
}

TEST(Random, StaticCallsUseTheInstalledSource) {
    struct Scripted : IRandomSource {
        int RangeInt(int min, int) override { return min + 1; }
        float RangeFloat(float, float max) override { return max; }
    } scripted;
    Random::SetCurrent(&scripted);
    EXPECT_EQ(Random::Range(10, 20), 11);
    EXPECT_FLOAT_EQ(Random::Value(), 1.0f);
    // The source is a local variable, so it is uninstalled before it goes out of scope and leaves
    // a dangling pointer.
    Random::SetCurrent(nullptr);
}

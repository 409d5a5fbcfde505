// The bot's frame-time histogram against the sorted list it replaces: on a few distributions, every
// percentile printed lies within a bucket of the list's, and the maximum is exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "autoplay/FrameTimeHistogram.h"

namespace {

// Each kind fills the list through its own branch; a name that matches none returns an empty list,
// which the test's first assertion catches. The fixed seed repeats the same draws on every run.
std::vector<double> Sample(const std::string& kind) {
    std::mt19937 random(7);
    std::vector<double> out;
    if (kind == "one value") out.assign(1000, 0.04);
    if (kind == "uniform")
        for (int i = 0; i < 20000; ++i)
            out.push_back(std::uniform_real_distribution<double>(0.01, 2.0)(random));
    // Every 500th frame takes 5 to 11, so 100 of 50000 are slow: the 0.99 percentile stays among
    // the quick frames while 0.999, index 49950, falls among the loads.
    if (kind == "long tail")  // mostly quick frames, a few loads
        for (int i = 0; i < 50000; ++i)
            out.push_back(i % 500 == 0 ? 5.0 + i % 7
                                       : std::lognormal_distribution<double>(-3.0, 0.6)(random));
    // A third of the values sit near 8, so the median reads the low hump and 0.9 the high one.
    if (kind == "two humps")
        for (int i = 0; i < 9999; ++i)
            out.push_back(i % 3 == 0 ? 8.0 + 0.001 * (i % 11) : 0.03 + 1e-5 * (i % 13));
    if (kind == "a single frame") out = {10.5};
    if (kind == "zero and below the range") out = {0.0, 0.0, 1e-6, 3e-5, 0.2};
    return out;
}

class FrameTimeHistogramCase : public testing::TestWithParam<const char*> {};

TEST_P(FrameTimeHistogramCase, PercentilesMatchTheSortedListWithinABucket) {
    std::vector<double> times = Sample(GetParam());
    ASSERT_FALSE(times.empty());
    Cube::FrameTimeHistogram histogram;
    for (double t : times) histogram.Add(t);
    std::sort(times.begin(), times.end());
    EXPECT_EQ(histogram.Count(), times.size());
    EXPECT_EQ(histogram.Max(), times.back());
    for (const double q : {0.0, 0.5, 0.9, 0.99, 0.999, 1.0}) {
        SCOPED_TRACE(q);
        // For q = 1.0 the product equals the size, one past the end, so it is clamped to the last
        // element. With five values, q = 0.5 picks index 2.
        const double exact = times[std::min(times.size() - 1, static_cast<std::size_t>(times.size() * q))];
        const double got = histogram.Percentile(q);
        // A relative tolerance shrinks to nothing at an exact value of 0, so the lowest times get
        // a fixed upper bound instead.
        if (exact <= Cube::FrameTimeHistogram::LowestMs) {
            // Below the range there is one bucket: read back as no more than its top.
            EXPECT_LE(got, Cube::FrameTimeHistogram::LowestMs * Cube::FrameTimeHistogram::BucketRatio);
        } else {
            EXPECT_NEAR(got, exact, exact * (Cube::FrameTimeHistogram::BucketRatio - 1.0));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Distributions, FrameTimeHistogramCase,
                         testing::Values("one value", "uniform", "long tail", "two humps", "a single frame",
                                         "zero and below the range"));

TEST(FrameTimeHistogram, IsEmptyUntilAddedAndTakesNoNegativeOrNaNTime) {
    Cube::FrameTimeHistogram histogram;
    EXPECT_EQ(histogram.Percentile(0.5), 0.0);
    // Negative and NaN times still count as frames but must leave the maximum and the percentiles
    // at zero.
    histogram.Add(-3.0);
    histogram.Add(std::nan(""));
    EXPECT_EQ(histogram.Count(), 2u);
    EXPECT_EQ(histogram.Max(), 0.0);
    EXPECT_EQ(histogram.Percentile(0.99), 0.0);
}

}  // namespace

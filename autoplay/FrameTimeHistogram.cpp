/*
 * Counts each time in a logarithmic bucket and answers percentiles by walking the running total up
 * to the wanted rank.
 */
#include "autoplay/FrameTimeHistogram.h"

#include <algorithm>
#include <cmath>

namespace Cube {

namespace {

const double LogRatio = std::log(FrameTimeHistogram::BucketRatio);

}  // namespace

// ln(1e9) / ln(1.01) is about 2082.7, so 2083 steps plus one spare make 2084 buckets.
FrameTimeHistogram::FrameTimeHistogram()
    : buckets(static_cast<std::size_t>(std::ceil(std::log(HighestMs / LowestMs) / LogRatio)) + 1, 0) {}

std::size_t FrameTimeHistogram::BucketOf(double ms) const {
    if (!(ms > LowestMs)) return 0;  // NaN and negative times too
    const double index = std::floor(std::log(ms / LowestMs) / LogRatio);
    // 1 ms lands in bucket 925; times beyond the scale share the last one.
    return std::min(buckets.size() - 1, static_cast<std::size_t>(index));
}

void FrameTimeHistogram::Add(double ms) {
    if (std::isnan(ms) || ms < 0.0) ms = 0.0;
    ++buckets[BucketOf(ms)];
    // The first time sets both bounds, otherwise min would stay at its initial 0.
    min = count == 0 ? ms : std::min(min, ms);
    max = count == 0 ? ms : std::max(max, ms);
    ++count;
}

double FrameTimeHistogram::Percentile(double q) const {
    if (count == 0) return 0.0;
    const double clamped = std::clamp(std::isnan(q) ? 0.0 : q, 0.0, 1.0);
    // With 4 times, q 0.5 gives rank 2, the third smallest; q 1 gives 4, cut to 3.
    const auto rank = std::min(count - 1, static_cast<std::uint64_t>(static_cast<double>(count) * clamped));
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < buckets.size(); ++i) {
        seen += buckets[i];
        if (seen > rank) {
            // The bucket's geometric middle, within the times actually seen.
            const double middle = LowestMs * std::pow(BucketRatio, static_cast<double>(i) + 0.5);
            return std::clamp(middle, min, max);
        }
    }
    return max;
}

}  // namespace Cube

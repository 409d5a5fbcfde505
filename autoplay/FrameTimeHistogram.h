#pragma once
// The frame times of a bot run in fixed memory: buckets 1% wide on a logarithmic scale from 0.1 us to
// 100 s, so a run of any length keeps the same few kilobytes. A percentile is read back within 1% of the
// time it stands for (times under 0.1 us share one bucket); the largest time is kept exactly.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Cube {

class FrameTimeHistogram {
  public:
    static constexpr double LowestMs = 1e-4;
    static constexpr double HighestMs = 1e5;
    static constexpr double BucketRatio = 1.01;

    FrameTimeHistogram();

    void Add(double ms);
    std::uint64_t Count() const { return count; }
    double Max() const { return max; }
    // The time at rank floor(count * q) of the sorted times (clamped to the last), within one bucket;
    // 0 when nothing was added.
    double Percentile(double q) const;

  private:
    std::size_t BucketOf(double ms) const;

    std::vector<std::uint64_t> buckets;
    std::uint64_t count = 0;
    double min = 0.0;
    double max = 0.0;
};

}  // namespace Cube

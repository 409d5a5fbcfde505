#pragma once
// The seeded generator behind level generation, the choice of random levels and the choice of level themes.
// It is Knuth's subtractive generator in the exact form the original base library used, so that a seed keeps
// making the same level. Its arithmetic wraps like 32-bit signed integers; we compute wide and narrow
// explicitly so nothing overflows.

#include <array>
#include <cstdint>

namespace DataModel {

class SeededRandom {
  public:
    explicit SeededRandom(int32_t seed);

    // One step of the generator: 0 <= r < 2,147,483,647.
    int32_t Next();
    // One step as a fraction in [0, 1).
    double NextDouble();
    // One step scaled into [minValue, maxValue), maxValue excluded; always consumes one step. minValue
    // greater than maxValue is logged and yields minValue (still consuming the step, so the sequence stays
    // aligned).
    int32_t Next(int32_t minValue, int32_t maxValue);

  private:
    std::array<int32_t, 56> seedArray{};
    int inext = 0;
    int inextp = 0;
};

}  // namespace DataModel

#pragma once
// The engine's uniform random ranges, drawn from the current source the Engine installed (seedable with
// --seed; tests may install a scripted source). The level generator has its own seeded generator; this one
// serves everything else.

#include <cstdint>
#include <random>

namespace engine {

class IRandomSource {
  public:
    virtual ~IRandomSource() = default;
    // Uniform in [min, max); returns min when max <= min.
    virtual int RangeInt(int min, int max) = 0;
    // Uniform in [min, max], both ends included; returns min when max <= min.
    virtual float RangeFloat(float min, float max) = 0;
};

class SeededRandomSource final : public IRandomSource {
  public:
    explicit SeededRandomSource(std::uint32_t seed = std::random_device{}()) : engine(seed) {}
    void Seed(std::uint32_t seed) { engine.seed(seed); }
    int RangeInt(int min, int max) override;
    float RangeFloat(float min, float max) override;

  private:
    std::mt19937 engine;
};

class Random {
  public:
    static IRandomSource* Current();
    static void SetCurrent(IRandomSource* source);

    static int Range(int min, int max);
    static float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    static float Value();
};

}  // namespace engine

/*
 * Draws from the installed source, or from one shared fallback seeded by random_device when there
 * is none. The installed source is borrowed and must stay alive while it is current.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
IRandomSource* current = nullptr;

SeededRandomSource& Fallback() {
    static SeededRandomSource source;
    return source;
}

IRandomSource& Active() {
    return current ? *current : Fallback();
}
}  // namespace

int SeededRandomSource::RangeInt(int min, int max) {
    // An empty range returns without drawing, so the sequence does not advance.
    if (max <= min) return min;
    std::uniform_int_distribution<long long> dist(min, static_cast<long long>(max) - 1);
    return static_cast<int>(dist(engine));
}

float SeededRandomSource::RangeFloat(float min, float max) {
    if (!(max > min)) return min;
    // 24 bits of the draw over [0, 2^24] so both ends can come out.
    std::uniform_int_distribution<std::uint32_t> dist(0, 1u << 24);
    // Float holds every integer up to 2^24 exactly, so the largest draw gives exactly 1.
    const float fraction = static_cast<float>(dist(engine)) / static_cast<float>(1u << 24);
    const float value = min + (max - min) * fraction;
    // Rounding can carry the sum just past max.
    return value > max ? max : value;
}

IRandomSource* Random::Current() {
    return current;
}
void Random::SetCurrent(IRandomSource* source) {
    current = source;
}

int Random::Range(int min, int max) {
    return Active().RangeInt(min, max);
}
float Random::Range(float min, float max) {
    return Active().RangeFloat(min, max);
}
float Random::Value() {
    return Active().RangeFloat(0.0f, 1.0f);
}

}  // namespace engine

/*
 * Fills a table from a seed, then draws numbers by subtracting one table entry from another and
 * writing the difference back, so a seed fixes the whole sequence. NextDouble and the ranged Next
 * both go through the plain Next, which moves the shared indexes, so the order and number of calls
 * decide what each caller gets.
 */
#include "game/DataModel/SeededRandom.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace DataModel {

namespace {

constexpr int32_t MBIG = std::numeric_limits<int32_t>::max();
constexpr int32_t MSEED = 161803398;

// a - b with 32-bit wrap-around (the conversion to int32_t is modular since C++20).
int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<int64_t>(a) - b);
}
int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<int64_t>(a) + b);
}

}  // namespace

SeededRandom::SeededRandom(int32_t seed) {
    // The lowest int32 has no positive counterpart, so MBIG is used for it. Seeds 5 and -5 build
    // the same table.
    const int32_t subtraction =
        seed == std::numeric_limits<int32_t>::min() ? MBIG : (seed < 0 ? -seed : seed);
    int32_t mj = MSEED - subtraction;
    seedArray[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i = 1..54 reaches each of the slots 1..54 once: 21, 42, 8
        // and so on.
        const int ii = (21 * i) % 55;
        seedArray[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) mk = WrapAdd(mk, MBIG);
        mj = seedArray[ii];
    }
    for (int pass = 1; pass < 5; ++pass) {
        for (int i = 1; i < 56; ++i) {
            seedArray[i] = WrapSub(seedArray[i], seedArray[1 + (i + 30) % 55]);
            if (seedArray[i] < 0) seedArray[i] = WrapAdd(seedArray[i], MBIG);
        }
    }
    inext = 0;
    inextp = 21;
}

int32_t SeededRandom::Next() {
    if (++inext >= 56) inext = 1;
    if (++inextp >= 56) inextp = 1;
    int32_t r = WrapSub(seedArray[inext], seedArray[inextp]);
    // Lowering MBIG by one keeps NextDouble below 1.
    if (r == MBIG) --r;
    if (r < 0) r = WrapAdd(r, MBIG);
    seedArray[inext] = r;
    return r;
}

double SeededRandom::NextDouble() {
    return Next() * (1.0 / MBIG);
}

int32_t SeededRandom::Next(int32_t minValue, int32_t maxValue) {
    const double fraction = NextDouble();
    if (minValue > maxValue) {
        engine::Log::Error("SeededRandom: minValue " + std::to_string(minValue) +
                           " is greater than maxValue " + std::to_string(maxValue));
        return minValue;
    }
    // The width fits in 64 bits for any pair; the truncated product is below the width, so adding minValue
    // stays inside [minValue, maxValue).
    const int64_t range = static_cast<int64_t>(maxValue) - minValue;
    // Truncation comes before the offset: for -3..4 and a fraction of 0.1, 0.7 becomes 0 and gives
    // -3, while adding first would give -2.
    return static_cast<int32_t>(static_cast<int64_t>(fraction * static_cast<double>(range)) + minValue);
}

}  // namespace DataModel

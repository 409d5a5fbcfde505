#pragma once
// Counter arithmetic on values that come back from saved data: a damaged store can hold any int, so a sum
// that would overflow stops at the int range instead (and the caller logs it).

#include <climits>

namespace DataModel {

// a + b, or INT_MAX / INT_MIN when the sum leaves the int range; `clamped` tells which happened.
inline int SaturatingAdd(int a, int b, bool* clamped = nullptr) {
    int sum = 0;
    const bool overflow = __builtin_add_overflow(a, b, &sum);
    if (clamped) *clamped = overflow;
    if (!overflow) return sum;
    return b > 0 ? INT_MAX : INT_MIN;
}

// a - b with the same rule.
inline int SaturatingSub(int a, int b, bool* clamped = nullptr) {
    int difference = 0;
    const bool overflow = __builtin_sub_overflow(a, b, &difference);
    if (clamped) *clamped = overflow;
    if (!overflow) return difference;
    return b < 0 ? INT_MAX : INT_MIN;
}

// `value` moved into [0, count) the way a wrapping counter would have it (count > 0).
inline int WrapIndex(int value, int count) {
    const int r = value % count;
    return r < 0 ? r + count : r;
}

}  // namespace DataModel

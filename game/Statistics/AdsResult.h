#pragma once
// The course of an advertisement request, as the statistics signals carry it.

namespace Statistics {

enum class AdsResult {
    success = 0,
    not_available = 1,
    start = 2,
    cancel = 3,
    watched = 4,
    clicked = 5,
    canceled = 6,
    fail = 7,
};

}  // namespace Statistics

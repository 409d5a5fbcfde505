#pragma once
// The bookkeeping of kills and the win as plain code: the level's progress and the rank-reached gate.

#include <cstddef>
#include <cstdint>

namespace Cube::WinRule {

// The rank-reached check is asked at every whole multiple of `cubesForRatingUp` kills; a value of 0 never
// matches (and a negative one counts like its size).
inline bool RankCheckDue(int killed, int cubesForRatingUp) {
    return cubesForRatingUp != 0 && killed % cubesForRatingUp == 0;
}

// Passes only when strictly more than `delaySeconds` have gone by since `last`; a pass renews `last`.
inline bool ReachedRankTimeOut(int64_t now, int64_t& last, int delaySeconds) {
    if (now - last > delaySeconds) {
        last = now;
        return true;
    }
    return false;
}

// 1 - remaining pieces / voxels of the shape; 0 when there is no shape (no voxels) to measure against.
inline float Progress(std::size_t remaining, std::size_t voxels) {
    if (voxels == 0) return 0.0f;
    return 1.0f - static_cast<float>(remaining) / static_cast<float>(voxels);
}

}  // namespace Cube::WinRule

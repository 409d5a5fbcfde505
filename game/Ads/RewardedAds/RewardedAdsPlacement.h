#pragma once

#include <string_view>

namespace Ads {

// What a rewarded video is for. The names appear in log lines and statistics, so they are kept exactly.
enum class RewardedAdsPlacement {
    revive = 0,
    add_hint = 1,
    add_shuffle = 2,
    add_undo = 3,
    double_gift = 4,
    add_time = 5,
    multiply_stars = 6,
    add_coins = 7,
};

std::string_view ToString(RewardedAdsPlacement placement);

}  // namespace Ads

#pragma once

#include <string_view>

namespace Ads {

// The point of the game flow that asks for an interstitial.
enum class InterstitialAdsPlacement {
    restart = 0,
    continue_game = 1,
    lose_retry = 2,
    win = 3,
    reached_rank = 4,
    watch_video = 5,
    get_sticker = 6,
};

std::string_view ToString(InterstitialAdsPlacement placement);

}  // namespace Ads

/*
 * Turns advertisement placements into fixed lower-case names, with one overload per placement
 * enum; AdsService writes the rewarded name into its payout log.
 */
#include "game/Ads/InterstitialAds/InterstitialAdsPlacement.h"
#include "game/Ads/RewardedAds/RewardedAdsPlacement.h"

namespace Ads {

// The returned views point at string literals, so callers may keep them without copying.
std::string_view ToString(RewardedAdsPlacement placement) {
    switch (placement) {
        case RewardedAdsPlacement::revive:
            return "revive";
        case RewardedAdsPlacement::add_hint:
            return "add_hint";
        case RewardedAdsPlacement::add_shuffle:
            return "add_shuffle";
        case RewardedAdsPlacement::add_undo:
            return "add_undo";
        case RewardedAdsPlacement::double_gift:
            return "double_gift";
        case RewardedAdsPlacement::add_time:
            return "add_time";
        case RewardedAdsPlacement::multiply_stars:
            return "multiply_stars";
        case RewardedAdsPlacement::add_coins:
            return "add_coins";
    }
    // The switch has no default, so compilers that check enum switches can report an enumerator
    // left out; this line catches a value that matches none.
    return "unknown";
}

std::string_view ToString(InterstitialAdsPlacement placement) {
    switch (placement) {
        case InterstitialAdsPlacement::restart:
            return "restart";
        case InterstitialAdsPlacement::continue_game:
            return "continue_game";
        case InterstitialAdsPlacement::lose_retry:
            return "lose_retry";
        case InterstitialAdsPlacement::win:
            return "win";
        case InterstitialAdsPlacement::reached_rank:
            return "reached_rank";
        case InterstitialAdsPlacement::watch_video:
            return "watch_video";
        case InterstitialAdsPlacement::get_sticker:
            return "get_sticker";
    }
    return "unknown";
}

}  // namespace Ads

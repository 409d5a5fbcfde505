#pragma once
// The rating ladder's configuration: rivals, places, the progress-to-place curve, boosts and awards.

#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/AnimationCurve.h"

namespace DataModel {

enum class AwardType { COIN = 0, HINT = 1, UNDO = 2 };

class RatingSettings {
  public:
    struct RatingAward {
        int Count = 0;
        AwardType Type = AwardType::COIN;
    };
    struct RatingPlaceAwards {
        std::vector<RatingAward> Awards;
    };

    std::vector<std::string> Names;
    std::vector<std::string> Flags;  // sprite names
    int CountPlaces = 0;
    engine::AnimationCurve PlacesCurve;  // progress (0..1) to a fraction (0..1)
    float NegativeBoost = 0.0f;
    float LevelBoost = 0.0f;
    std::vector<float> RewardBoosts;
    float AbsenceNegativeBoost = 0.0f;
    float AbsenceNegativeBoostPeriod = 0.0f;     // seconds
    std::vector<RatingPlaceAwards> AwardPlaces;  // place n at entry n - 1

    // A uniform pick (the engine's integer range) from a rival list (`Names`, `Flags`); an empty text with
    // a warning naming `listName` when the list is empty.
    static std::string PickRandom(const std::vector<std::string>& entries, std::string_view listName);
};

}  // namespace DataModel

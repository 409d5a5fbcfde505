#pragma once
// The rating ladder's model: the player's progress (0 to 1) within a rating period of three days, from
// which the place among the invented rivals follows through the configured curve. Progress rises by a
// boost for each counted level, falls a little each time the ladder is shown and falls with absence. It
// loads only when the ladder is unlocked at boot; the wall clock comes from the engine's clock.

#include <cstdint>
#include <memory>

#include "game/DataModel/Meta/RatingSettings.h"

class GameMeta;
class SignalBus;

namespace DataModel {
class GameDataModel;
}

namespace DataModel::Rating {

class RatingDataModel {
  public:
    static constexpr const char* RATING_PROGRESS = "RATING_PROGRESS";
    static constexpr const char* RATING_END_TIME = "RATING_END_TIME";
    static constexpr const char* LAST_RATING_UPDATE_TIME = "LAST_RATING_UPDATE_TIME";
    static constexpr std::int64_t RatingPeriodSeconds = 259'200;

    RatingDataModel();
    ~RatingDataModel();
    RatingDataModel(const RatingDataModel&) = delete;
    RatingDataModel& operator=(const RatingDataModel&) = delete;

    void Initialize();

    // Each setter stores its value at once; progress is kept within [0, 1].
    float RatingProgress() const { return ratingProgress; }
    void SetRatingProgress(float value);
    std::int64_t RatingEndTime() const { return ratingEndTime; }
    void SetRatingEndTime(std::int64_t value);
    std::int64_t LastRatingUpdateTime() const { return lastRatingUpdateTime; }
    void SetLastRatingUpdateTime(std::int64_t value);

    // Seconds left in the period; negative once it is over.
    float RatingDuration() const;
    bool RatingIsComplete() const;
    // Moves the end on by whole periods until it is no longer past, keeping the old rhythm; progress 0.
    void ResetWeekRating();
    void ApplyNegativeBoost();
    void ApplyLevelBoost();
    void UpdateLastUpdateTime();

    // 1 is the best place; always within [1, CountPlaces].
    int GetRatingPlace() const;
    bool IsHasPrize() const;
    // The awards of the current place; none, with a warning, when the place has no entry.
    const RatingSettings::RatingPlaceAwards& GetAwards() const;

    ::SignalBus* SignalBus = nullptr;
    std::shared_ptr<const ::GameMeta> GameMeta;
    const DataModel::GameDataModel* GameDataModel = nullptr;

  private:
    const RatingSettings& Settings() const;

    float ratingProgress = 0.0f;
    std::int64_t ratingEndTime = 0;
    std::int64_t lastRatingUpdateTime = 0;  // -1: no level boost since the period started
    RatingSettings::RatingPlaceAwards noAwards;
};

}  // namespace DataModel::Rating

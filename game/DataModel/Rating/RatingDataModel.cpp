#include "game/DataModel/Rating/RatingDataModel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsTransaction.h"
#include "game/Boot/Services.h"
#include "game/Boot/Utils.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Meta/GameMeta.h"

namespace DataModel::Rating {

namespace {

constexpr const char* Name = "RatingDataModel: ";

// NaN needs its own test because std::clamp would not bring it into range.
float Clamp01(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

RatingDataModel::RatingDataModel() = default;
RatingDataModel::~RatingDataModel() = default;

const RatingSettings& RatingDataModel::Settings() const {
    return GameMeta->RatingSettings;
}

void RatingDataModel::Initialize() {
    GameMeta = Services::GameMeta;
    SignalBus = Services::SignalBus.get();
    GameDataModel = Services::GameDataModel.get();
    if (!GameMeta) {
        engine::Log::Error(std::string(Name) + "no GameMeta; running on the code defaults");
        GameMeta = std::make_shared<const ::GameMeta>();
    }
    if (!GameDataModel || !GameDataModel->PurchasesAndRatingUnlocked) return;

    const std::int64_t now = engine::Clock::UnixSeconds();
    // A restarted period is saved whole: never a zeroed progress with the old, passed end.
    engine::PrefsTransaction load;
    lastRatingUpdateTime = Utils::GetPrefsLongValue(LAST_RATING_UPDATE_TIME, -1);
    ratingProgress = Utils::GetPrefsFloatValue(RATING_PROGRESS, 0.0f);
    ratingEndTime = Utils::GetPrefsLongValue(RATING_END_TIME, -1);
    if (Clamp01(ratingProgress) != ratingProgress) {
        engine::Log::Warning(std::string(Name) + "stored progress " + std::to_string(ratingProgress) +
                             " is outside [0, 1]; clamped");
        SetRatingProgress(ratingProgress);
    }

    if (ratingEndTime < 0) {
        SetRatingEndTime(now + RatingPeriodSeconds);
    } else if (ratingEndTime < now) {
        // Ran out while away: a new period from now, not on the old rhythm.
        SetRatingProgress(0.0f);
        SetLastRatingUpdateTime(-1);
        SetRatingEndTime(now + RatingPeriodSeconds);
    }

    if (lastRatingUpdateTime > 0) {
        // The whole absence since the last boost counts again at every start until the next boost.
        const float period = Settings().AbsenceNegativeBoostPeriod;
        int periods = 0;
        if (period > 0.0f)
            periods =
                std::max(0, Utils::TruncateToInt(static_cast<float>(now - lastRatingUpdateTime) / period));
        SetRatingProgress(ratingProgress - Settings().AbsenceNegativeBoost * static_cast<float>(periods));
    }
}

void RatingDataModel::SetRatingProgress(float value) {
    ratingProgress = Clamp01(value);
    Utils::SetPrefsFloatValue(RATING_PROGRESS, ratingProgress);
}

void RatingDataModel::SetRatingEndTime(std::int64_t value) {
    ratingEndTime = value;
    Utils::SetPrefsLongValue(RATING_END_TIME, ratingEndTime);
}

void RatingDataModel::SetLastRatingUpdateTime(std::int64_t value) {
    lastRatingUpdateTime = value;
    Utils::SetPrefsLongValue(LAST_RATING_UPDATE_TIME, lastRatingUpdateTime);
}

float RatingDataModel::RatingDuration() const {
    return static_cast<float>(ratingEndTime - engine::Clock::UnixSeconds());
}

bool RatingDataModel::RatingIsComplete() const {
    return ratingEndTime < engine::Clock::UnixSeconds();
}

void RatingDataModel::ResetWeekRating() {
    const std::int64_t now = engine::Clock::UnixSeconds();
    engine::PrefsTransaction reset;  // the new end and the zeroed progress together
    if (ratingEndTime < now) {
        // The whole periods in one step, so a long-stale end (0 on a locked model) is one write.
        const std::int64_t periods = (now - ratingEndTime + RatingPeriodSeconds - 1) / RatingPeriodSeconds;
        SetRatingEndTime(ratingEndTime + periods * RatingPeriodSeconds);
    }
    SetRatingProgress(0.0f);
}

void RatingDataModel::ApplyNegativeBoost() {
    SetRatingProgress(ratingProgress - Settings().NegativeBoost);
}

void RatingDataModel::ApplyLevelBoost() {
    engine::PrefsTransaction
        boost;  // the progress and the time of the boost that the absence penalty counts from
    SetRatingProgress(ratingProgress + Settings().LevelBoost);
    UpdateLastUpdateTime();
}

void RatingDataModel::UpdateLastUpdateTime() {
    SetLastRatingUpdateTime(engine::Clock::UnixSeconds());
}

int RatingDataModel::GetRatingPlace() const {
    const int places = std::max(1, Settings().CountPlaces);
    // A curve that leaves [0, 1] still gives a place on the ladder.
    const float fraction = Clamp01(Settings().PlacesCurve.Evaluate(ratingProgress));
    // Fraction 0 is last place and 1 is first. With 100 places and 0.5, 49.5 truncates to 49,
    // giving place 51.
    const int place = places - Utils::TruncateToInt(fraction * static_cast<float>(places - 1));
    return place;
}

bool RatingDataModel::IsHasPrize() const {
    return GetRatingPlace() == 1;
}

const RatingSettings::RatingPlaceAwards& RatingDataModel::GetAwards() const {
    const int place = GetRatingPlace();
    const auto& awards = Settings().AwardPlaces;
    // The place is at least 1, so the index cannot wrap below zero.
    if (static_cast<std::size_t>(place - 1) < awards.size())
        return awards[static_cast<std::size_t>(place - 1)];
    engine::Log::Warning(std::string(Name) + "place " + std::to_string(place) + " has no awards configured");
    // Returned by reference, so the empty fallback must be a member, not a local.
    return noAwards;
}

}  // namespace DataModel::Rating

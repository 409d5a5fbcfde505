// The rating ladder's model on the engine's fake wall clock: periods, boosts, absence and places.
#include "game/DataModel/Rating/RatingDataModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/Boot/Utils.h"
#include "game/DataModel/GamePrefs.h"
#include "tests/game/Boot/BootFixture.h"

namespace {

using namespace testing_game;
using DataModel::AwardType;
using DataModel::RatingSettings;
using DataModel::Rating::RatingDataModel;

constexpr std::int64_t Now = 1'700'000'000;  // the fixture clock at boot
constexpr std::int64_t Day = 86'400;
constexpr std::int64_t Period = RatingDataModel::RatingPeriodSeconds;

// Runs from 0 to 1 with slope 1 at both keys, so the curve returns the progress unchanged and
// expected places can be worked out by hand.
engine::AnimationCurve Linear() {
    return engine::AnimationCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
}

std::shared_ptr<GameMeta> RatingMeta() {
    auto meta = TestMeta();
    auto& rs = meta->RatingSettings;
    rs.Names = {"Mila", "Oskar"};
    rs.Flags = {"flag_blue"};
    rs.CountPlaces = 100;
    rs.PlacesCurve = Linear();
    rs.NegativeBoost = 0.01f;
    rs.LevelBoost = 0.05f;
    rs.AbsenceNegativeBoost = 0.05f;
    rs.AbsenceNegativeBoostPeriod = 86'400.0f;
    rs.AwardPlaces = {{{{500, AwardType::COIN}, {3, AwardType::HINT}}}};
    return meta;
}

class RatingModel : public BootedGame {
  protected:
    // A returning player's stored rating state, then a boot (a new player would unlock the ladder too).
    void BootWith(float progress, std::int64_t endTime, std::int64_t lastUpdate,
                  std::shared_ptr<GameMeta> meta = RatingMeta()) {
        // Set on each call because tests boot several times and some move the clock between boots.
        // Clock and stored values must be in place before Boot, as the model reads them while
        // starting.
        engine.Clock().SetUnixSeconds(Now);
        Store().SetInt(DataModel::GamePrefs::LEVEL, 12);
        Store().SetInt(DataModel::GamePrefs::PURCHASES_AND_RATING_UNLOCKED, 1);
        Store().SetFloat(RatingDataModel::RATING_PROGRESS, progress);
        Store().SetString(RatingDataModel::RATING_END_TIME, Utils::LongToText(endTime));
        Store().SetString(RatingDataModel::LAST_RATING_UPDATE_TIME, Utils::LongToText(lastUpdate));
        Boot(std::move(meta));
    }
    RatingDataModel& Model() { return *Services::RatingDataModel; }
    std::int64_t StoredLong(const char* key) {
        // -999 stands for a missing or unreadable text and differs from -1, which the model itself
        // stores while no boost has been stamped.
        return Utils::ParseLong(Store().GetString(key)).value_or(-999);
    }
};

TEST_F(RatingModel, AFirstStartOpensAPeriodOfThreeDaysFromNow) {
    Boot(RatingMeta());
    EXPECT_FLOAT_EQ(Model().RatingProgress(), 0.0f);
    EXPECT_EQ(Model().RatingEndTime(), Now + Period);
    EXPECT_EQ(Model().LastRatingUpdateTime(), -1);
    EXPECT_EQ(StoredLong(RatingDataModel::RATING_END_TIME), Now + Period);
    EXPECT_EQ(StoredLong(RatingDataModel::LAST_RATING_UPDATE_TIME), -1);
    EXPECT_FLOAT_EQ(Model().RatingDuration(), static_cast<float>(Period));
    EXPECT_FALSE(Model().RatingIsComplete());
    engine.Clock().AdvanceSeconds(Period + 1);
    EXPECT_TRUE(Model().RatingIsComplete());
    EXPECT_FLOAT_EQ(Model().RatingDuration(), -1.0f);
}

TEST_F(RatingModel, ALockedLadderReadsNothingAndCountsAsComplete) {
    Store().SetInt(DataModel::GamePrefs::LEVEL, 12);
    Store().SetInt(DataModel::GamePrefs::PURCHASES_AND_RATING_UNLOCKED, 0);
    Boot(RatingMeta());
    EXPECT_TRUE(Model().RatingIsComplete());
    EXPECT_EQ(Model().RatingEndTime(), 0);
    for (const char* key : {RatingDataModel::RATING_PROGRESS, RatingDataModel::RATING_END_TIME,
                            RatingDataModel::LAST_RATING_UPDATE_TIME})
        EXPECT_FALSE(Store().HasKey(key)) << key;
    // A reset from the zero end lands on the same rhythm as stepping one period at a time would.
    Model().ResetWeekRating();
    // The end starts at 0, so it must land on a multiple of 259200 seconds: 6559 periods give
    // 1700092800, the first one not before Now.
    EXPECT_GE(Model().RatingEndTime(), Now);
    EXPECT_LT(Model().RatingEndTime(), Now + Period);
    EXPECT_EQ(Model().RatingEndTime() % Period, 0);
}

TEST_F(RatingModel, APeriodThatEndedWhileAwayRestartsFromNow) {
    // Moving the old end by whole periods would give Now + 1 day (-5 + 6). A start instead opens a
    // full period from Now, unlike ResetWeekRating. The six days away cost nothing more, as
    // progress goes back to 0.
    BootWith(0.6f, Now - 5 * Day, Now - 6 * Day);
    EXPECT_FLOAT_EQ(Model().RatingProgress(), 0.0f);
    EXPECT_EQ(Model().LastRatingUpdateTime(), -1);
    EXPECT_EQ(Model().RatingEndTime(), Now + Period);  // not the old end plus whole periods
    EXPECT_EQ(StoredLong(RatingDataModel::LAST_RATING_UPDATE_TIME), -1);
    EXPECT_FLOAT_EQ(Store().GetFloat(RatingDataModel::RATING_PROGRESS, -1.0f), 0.0f);
}

TEST_F(RatingModel, AbsenceSinceTheLastBoostCostsProgressAtEveryStart) {
    struct Case {
        std::int64_t away;
        float progressAfter;  // from 0.5, at 0.05 a day
    };
    // Whole days count: 2.5 days cost 2 x 0.05, half a day costs nothing and exactly one day costs
    // 0.05. Forty days would cost 2.0, so the result stops at 0.
    for (const Case c : {Case{Day * 5 / 2, 0.4f}, Case{Day / 2, 0.5f}, Case{Day, 0.45f},
                         Case{-3 * Day, 0.5f},  // a clock set back gives nothing back
                         Case{40 * Day, 0.0f}}) {
        SCOPED_TRACE(c.away);
        BootWith(0.5f, Now + Day, Now - c.away);
        EXPECT_NEAR(Model().RatingProgress(), c.progressAfter, 1e-5f);
        EXPECT_EQ(Model().LastRatingUpdateTime(), Now - c.away) << "the penalty does not move the stamp";
        Services::Shutdown();
    }

    // Kept as designed: a second start an hour later takes the whole absence off again.
    BootWith(0.5f, Now + Day, Now - Day * 5 / 2);
    engine.Clock().AdvanceSeconds(3600);
    // Reads the 0.4 that the boot stored. The stamp has not moved and 2 days 13 hours still make 2
    // whole days, so another 0.1 goes: 0.3.
    RatingDataModel again;
    again.Initialize();
    EXPECT_NEAR(again.RatingProgress(), 0.3f, 1e-5f);
    EXPECT_NEAR(Store().GetFloat(RatingDataModel::RATING_PROGRESS, -1.0f), 0.3f, 1e-5f);
    Services::Shutdown();

    // A period of 0 divides nothing: no penalty.
    auto meta = RatingMeta();
    meta->RatingSettings.AbsenceNegativeBoostPeriod = 0.0f;
    // Ten days at the usual one-day period would cost 0.5 and leave 0, so an unchanged 0.5 shows
    // that the penalty was skipped.
    BootWith(0.5f, Now + Day, Now - 10 * Day, meta);
    EXPECT_FLOAT_EQ(Model().RatingProgress(), 0.5f);
}

TEST_F(RatingModel, BoostsAreClampedAndTheLevelBoostStampsTheTime) {
    struct Case {
        float from;
        bool level;  // else the negative boost
        float to;
    };
    for (const Case c : {Case{0.98f, true, 1.0f}, Case{0.5f, true, 0.55f}, Case{0.005f, false, 0.0f},
                         Case{0.5f, false, 0.49f}}) {
        SCOPED_TRACE(c.from);
        // A stamp of -1 means no earlier boost, so the start takes no absence penalty and the case
        // begins at exactly c.from.
        BootWith(c.from, Now + Day, -1);
        engine.Clock().AdvanceSeconds(90);
        c.level ? Model().ApplyLevelBoost() : Model().ApplyNegativeBoost();
        EXPECT_NEAR(Model().RatingProgress(), c.to, 1e-6f);
        EXPECT_NEAR(Store().GetFloat(RatingDataModel::RATING_PROGRESS, -1.0f), c.to, 1e-6f);
        EXPECT_EQ(Model().LastRatingUpdateTime(), c.level ? Now + 90 : -1);
        EXPECT_EQ(StoredLong(RatingDataModel::LAST_RATING_UPDATE_TIME), c.level ? Now + 90 : -1);
        Services::Shutdown();
    }
}

TEST_F(RatingModel, ResetWeekRatingKeepsTheThreeDayRhythm) {
    struct Case {
        std::int64_t end;
        std::int64_t endAfter;
    };
    const std::int64_t e = Now - 7 * Day;
    // From 7 days late, two periods would end at Now - 1 day, still past; three end at Now + 2
    // days. An end equal to Now counts as not yet over and stays, though progress is cleared all
    // the same.
    for (const Case c : {Case{e, e + 3 * Period},  // 7 days late: three periods on, 9 days after the end
                         Case{Now - 1, Now - 1 + Period}, Case{Now, Now},  // not yet over
                         Case{Now + Day, Now + Day}}) {
        SCOPED_TRACE(c.end);
        BootWith(0.4f, Now + Day, Now - 60);
        // Set after the boot, because a start with an end in the past would already have replaced
        // it with Now + Period.
        Model().SetRatingEndTime(c.end);
        Model().ResetWeekRating();
        EXPECT_EQ(Model().RatingEndTime(), c.endAfter);
        EXPECT_EQ(StoredLong(RatingDataModel::RATING_END_TIME), c.endAfter);
        EXPECT_FLOAT_EQ(Model().RatingProgress(), 0.0f);
        EXPECT_EQ(Model().LastRatingUpdateTime(), Now - 60);
        Services::Shutdown();
    }
}

TEST_F(RatingModel, ThePlaceFollowsProgressThroughTheCurve) {
    struct Case {
        float progress;
        int place;
    };
    // Places run against progress, from 100 at 0 to 1 at 1. Over those 99 steps 0.25 falls at
    // 75.25 and must give 76, so a fraction counts as the worse place; 0.5 falls at 50.5 and gives
    // 51.
    for (const Case c : {Case{0.0f, 100}, Case{0.5f, 51}, Case{1.0f, 1}, Case{0.25f, 76}}) {
        SCOPED_TRACE(c.progress);
        BootWith(c.progress, Now + Day, -1);
        EXPECT_EQ(Model().GetRatingPlace(), c.place);
        EXPECT_EQ(Model().IsHasPrize(), c.place == 1);
        Services::Shutdown();
    }
    // A curve that leaves [0, 1] still gives a place on the ladder.
    for (const float value : {1.4f, -0.7f}) {
        auto meta = RatingMeta();
        // A single flat key gives the same value at every progress, so the 0.3 below has no part
        // in the result.
        meta->RatingSettings.PlacesCurve = engine::AnimationCurve({{0.0f, value, 0.0f, 0.0f}});
        BootWith(0.3f, Now + Day, -1, meta);
        EXPECT_EQ(Model().GetRatingPlace(), value > 0 ? 1 : 100);
        Services::Shutdown();
    }
}

TEST_F(RatingModel, AwardsComeFromThePlacesEntryAndAMissingOneIsEmpty) {
    BootWith(1.0f, Now + Day, -1);
    const auto& first = Model().GetAwards();
    ASSERT_EQ(first.Awards.size(), 2u);
    EXPECT_EQ(first.Awards[0].Count, 500);
    EXPECT_EQ(first.Awards[1].Type, AwardType::HINT);
    // Half way is place 51, but the awards list has one entry, for first place. The answer must be
    // an empty award set with a warning, not a read past the list.
    Model().SetRatingProgress(0.5f);
    engine::ScopedLogCapture log;
    EXPECT_TRUE(Model().GetAwards().Awards.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "place 51"));
}

TEST_F(RatingModel, ARivalPickFromAnEmptyListIsAnEmptyTextWithAWarning) {
    Boot(RatingMeta());
    const auto& rs = Services::GameMeta->RatingSettings;
    EXPECT_EQ(RatingSettings::PickRandom(rs.Flags, "Flags"), "flag_blue");
    engine::ScopedLogCapture log;
    // The second argument names the list in the warning, which is how the log check below finds
    // it.
    EXPECT_EQ(RatingSettings::PickRandom({}, "Names"), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Names"));
}

}  // namespace

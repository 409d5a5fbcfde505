// The rating ladder's popups on the real puzzle scene, headless on the fake clock: opened as the game
// opens them, pressed by injected taps, the scroll driven by the real frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTap.h"
#include "engine/ui/Text.h"
#include "game/Ads/InterstitialAds/ShowInterstitialAdsSignal.h"
#include "game/Boot/Utils.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/DataModel/Rating/RatingDataModel.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Rating/RatingAwardItem.h"
#include "game/Popups/Rating/RatingLadder.h"
#include "game/Popups/Rating/RatingListItem.h"
#include "game/Popups/Rating/RatingPopup.h"
#include "game/Popups/Rating/RatingUnlockedPopup.h"
#include "game/Popups/Rating/ReachedRankPopup.h"
#include "game/Popups/Rating/SelfRatingListItem.h"
#include "tests/game/Popups/PopupFlow.h"

namespace {

using Cube::Popups::PopupsManager;
using Cube::Popups::Rating::RatingPopup;
using Cube::Popups::Rating::RatingUnlockedPopup;
using Cube::Popups::Rating::ReachedRankPopup;
namespace Ladder = Cube::Popups::Rating::Ladder;

constexpr std::int64_t kPeriod = DataModel::Rating::RatingDataModel::RatingPeriodSeconds;

// Fixture for the rating popups. Start has to run before the other helpers, since they go through
// the popup manager and the services that the scene sets up.
class RatingFlow : public testing_game::PopupScene {
  protected:
    // Tests that compare against ContentMeta() call this with the default, so that the scene runs
    // on the same settings.
    void Start(std::shared_ptr<const GameMeta> meta = ContentMeta()) {
        StartScene(std::move(meta));
        (void)WaitPlaying();  // the loading overlay fades out
        // Subscribed only after start-up, so the list holds the placement names of adverts asked
        // for during the test itself.
        Bus().Subscribe<Ads::ShowInterstitialAdsSignal>(
            this, std::function<void(const Ads::ShowInterstitialAdsSignal*)>(
                      [this](const Ads::ShowInterstitialAdsSignal* s) {
                          if (s) interstitials.push_back(std::string(Ads::ToString(s->Action().Placement())));
                      }));
    }
    static PopupsManager& Manager() { return *PopupsManager::Instance; }
    static DataModel::Rating::RatingDataModel& Rating() { return *Services::RatingDataModel; }
    RatingPopup* Ladder() {
        for (auto* p : Manager().OpenWindows())
            if (auto* r = dynamic_cast<RatingPopup*>(p)) return r;
        return nullptr;
    }
    // Opens the ladder without its own boost and scroll, for a test that starts the scroll itself.
    RatingPopup* OpenQuietLadder() {
        // The flag is cleared before another frame runs, so the delayed part of the show finds it
        // off. The negative boost is applied inside Show and still happens.
        auto* popup = Manager().Show<RatingPopup>();
        if (popup) popup->NeedShowRatingAnimation = false;
        return popup;
    }
    engine::ui::Button* ButtonOf(engine::Component* popup, const char* name) {
        return FindButton(popup->GetGameObject(), name);
    }
    // Searches depth first for an active object with this exact name that also carries a button. A
    // match without a button does not end the search, which goes on into its children. Returns
    // null when nothing fits.
    static engine::ui::Button* FindButton(engine::GameObject* object, const std::string& name) {
        if (object->GetName() == name && object->ActiveInHierarchy())
            if (auto* b = object->GetComponent<engine::ui::Button>()) return b;
        for (engine::Transform* child : object->GetTransform()->Children())
            if (auto* b = FindButton(child->GetGameObject(), name)) return b;
        return nullptr;
    }
    static float Y(engine::ui::RectTransform* rect) { return rect->AnchoredPosition().y; }
    // A missing text reads as an empty string, so a comparison fails instead of the test crashing.
    static std::string Label(const engine::Ref<engine::ui::Text>& text) {
        return text ? text->GetText() : "";
    }

    std::vector<std::string> interstitials;
};

// ---- the two small popups and their openers

TEST_F(RatingFlow, UnlockedPopupOpensAtItsLevelOnlyAndContinueClosesIt) {
    Start();
    const int unlock = ContentMeta()->UnlockRatingLevel;
    // One level below, the level itself and one above: the popup must open on equality, not on
    // every level from there on.
    for (int level : {unlock - 1, unlock, unlock + 1}) {
        Services::GameDataModel->level = level;
        Controller().CheckRatingUnlocked();
        EXPECT_EQ(Manager().IsShowed<RatingUnlockedPopup>(), level == unlock) << "level " << level;
        // The window list may be empty, and back() on an empty list is undefined, hence the check
        // first. Closing the popup here also keeps it from being counted as open at the next
        // level.
        if (auto* popup = dynamic_cast<RatingUnlockedPopup*>(
                Manager().OpenWindows().empty() ? nullptr : Manager().OpenWindows().back())) {
            engine.Advance(0.5);
            Tap(ButtonOf(popup, "ContinueButton"));
            EXPECT_FALSE(Manager().IsShowed<RatingUnlockedPopup>());
        }
    }
}

// One press on Continue sets off the whole chain: the coins, the advert request and, after it, the
// ladder. The half second afterwards gives the chain time to finish.
TEST_F(RatingFlow, ReachedRankPaysFiveCoinsAsksForTheAdvertAndOpensTheLadder) {
    Start();
    engine.Advance(0.2);
    auto* popup = Manager().Show<ReachedRankPopup>();
    ASSERT_NE(popup, nullptr);
    engine.Advance(0.5);
    const int before = Services::GameDataModel->GetCoins();
    Tap(ButtonOf(popup, "ContinueButton"));
    engine.Advance(0.5);
    EXPECT_EQ(Services::GameDataModel->GetCoins(), before + ReachedRankPopup::RewardCoins);
    // Comparing the whole list also proves that the advert was asked for exactly once.
    EXPECT_EQ(interstitials, std::vector<std::string>{"reached_rank"});
    EXPECT_FALSE(Manager().IsShowed<ReachedRankPopup>());
    EXPECT_TRUE(Manager().IsShowed<RatingPopup>()) << "the ladder follows the advert";
}

// ---- the ladder's scroll

struct ScrollRow {
    // The place the scroll starts from and the place it ends at. A smaller number is a better
    // place, so 10 to 8 is a climb.
    int c, n;
    // In these rows m is one place better than n but not below 1, and the six slots from m on are
    // the ones checked at the end. For n = 8 that gives m = 7 and slots 7 to 12.
    int m, top;
    // In these rows the height equals 141 * (top - m - 5). For 10 to 8 that is 16 - 7 - 5 = 4, and
    // 4 * 141 = 564.
    float height;
};

void PrintTo(const ScrollRow& row, std::ostream* os) {
    *os << "c=" << row.c << " n=" << row.n;
}

const ScrollRow kScrollRows[] = {
    {10, 8, 7, 16, 564.0f},  // the worked example: the rows move 564 past the player's row
    {1, 1, 1, 8, 282.0f},   {2, 1, 1, 8, 282.0f},
    {2, 2, 1, 8, 282.0f},  // the slot above the player must not stay empty
    {3, 1, 1, 9, 423.0f},   {5, 5, 4, 11, 282.0f},
};

class RatingScroll : public RatingFlow, public ::testing::WithParamInterface<ScrollRow> {};

// Checks the computed scroll first, then runs the real routine and compares the rows with that
// same result, so a failure shows whether the numbers or the movement are off.
TEST_P(RatingScroll, EndsWithThePlayerAtItsPlaceAndEveryRowAtItsSlot) {
    const ScrollRow& row = GetParam();
    // The fixture has a method called Ladder too, but name lookup before :: ignores functions, so
    // this finds the namespace alias.
    const Ladder::Scroll s = Ladder::ScrollFor(row.c, row.n);
    EXPECT_EQ(s.m, row.m);
    EXPECT_EQ(s.top, row.top);
    EXPECT_FLOAT_EQ(s.height, row.height);

    Start();
    RatingPopup* popup = OpenQuietLadder();
    ASSERT_NE(popup, nullptr);
    engine.Advance(1.0);
    engine::StartRoutine(popup, popup->ScrollRating(row.c, row.n));
    std::vector<int> labels;
    // Steps single frames for longer than the scroll takes and samples the label after each, so
    // that no place it passes through is missed.
    for (int i = 0; i < 60 * 7; ++i) {
        engine.Step(1);
        const int shown = popup->selfItem->place;
        // Stores a label only when it differs from the last one, which reduces hundreds of frames
        // to the sequence of places shown.
        if (labels.empty() || labels.back() != shown) labels.push_back(shown);
    }
    EXPECT_EQ(popup->selfItem->place, row.n);
    EXPECT_FLOAT_EQ(Y(popup->selfItem->Rect()), Ladder::SelfY(row.n));
    std::set<int> places;
    for (const auto& item : popup->ratingItems) {
        // The expected height comes from the place the row holds now, so rows that were given a
        // new place during the scroll are checked as well.
        EXPECT_NEAR(Y(item->Rect()), Ladder::SlotY(s, item->place), 0.01f) << "row of place " << item->place;
        EXPECT_EQ(Label(item->UserPlace), std::to_string(item->place));
        places.insert(item->place);
    }
    // A set drops duplicates, so equal sizes mean that the places are distinct.
    EXPECT_EQ(places.size(), popup->ratingItems.size()) << "no two rows share a place";
    // The player's own slot must have no rival in it, since the player's row stands there. For 10
    // to 8, places 7, 9, 10, 11 and 12 each have one row and 8 has none.
    for (int slot = s.m; slot < s.m + 6; ++slot)
        EXPECT_EQ(places.count(slot), slot == row.n ? 0u : 1u) << "slot of place " << slot;
    if (row.c >= 3) {
        std::vector<int> counted;
        // Walks from c towards n and stops one step past it, so n is included: 10 to 8 gives 10,
        // 9, 8. With equal places the step is +1, so 5 to 5 gives just 5.
        for (int p = row.c; p != row.n + (row.n < row.c ? -1 : 1); p += (row.n < row.c ? -1 : 1))
            counted.push_back(p);
        EXPECT_EQ(labels, counted) << "the label counts from the old place to the new one";
    } else {
        EXPECT_EQ(labels, std::vector<int>{row.n}) << "no scroll below place 3";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, RatingScroll, ::testing::ValuesIn(kScrollRows));

TEST_F(RatingFlow, RowsScrolledBelowTheWindowComeBackAsNewRivalsWithBetterPlaces) {
    Start();
    RatingPopup* popup = OpenQuietLadder();
    ASSERT_NE(popup, nullptr);
    engine.Advance(1.0);
    engine::StartRoutine(popup, popup->ScrollRating(10, 8));
    std::vector<int> fresh;
    std::vector<int> last;
    // The baseline is taken after the routine has started, so places it hands out on starting are
    // not mistaken for recycled rows.
    for (const auto& item : popup->ratingItems) last.push_back(item->place);
    for (int i = 0; i < 60 * 4 + 5; ++i) {
        engine.Step(1);
        for (std::size_t r = 0; r < popup->ratingItems.size(); ++r) {
            const int now = popup->ratingItems[r]->place;
            // A jump from 16 to 6 counts as a new rival, while a change by one place in either
            // direction does not.
            if (now < last[r] - 1) fresh.push_back(now);  // recycled, not the +1 shift
            last[r] = now;
        }
    }
    // Rows 16, 15 and 14 cross -900 in that order; each takes the next place above the best shown (7).
    EXPECT_EQ(fresh, (std::vector<int>{6, 5, 4}));
}

TEST_F(RatingFlow, ALongFrameStillEndsTheScrollAtItsEnd) {
    Start();
    RatingPopup* popup = OpenQuietLadder();
    ASSERT_NE(popup, nullptr);
    engine.Advance(1.0);
    engine::StartRoutine(popup, popup->ScrollRating(10, 8));
    engine.Advance(2.0);
    // This Step takes seconds and runs them as one frame, unlike the fixture's own Step, which
    // takes a number of frames.
    engine.GetEngine().Step(3.0);  // a hitch: the scroll's time runs past its end
    EXPECT_EQ(popup->selfItem->place, 8) << "not the fallen-back ease";
    const Ladder::Scroll s = Ladder::ScrollFor(10, 8);
    // Looks only at the rows above the player, those with a place better than 8.
    for (const auto& item : popup->ratingItems)
        if (item->place < 8) {
            EXPECT_NEAR(Y(item->Rect()), Ladder::SlotY(s, item->place), 0.01f);
        }
}

// ---- the ladder's show

TEST_F(RatingFlow, TheLadderBoostsOnceAndScrollsAfterItsDelays) {
    Start();
    // Starts well above zero, because progress is clamped there and the sums below expect the
    // negative boost to be subtracted in full.
    Rating().SetRatingProgress(0.3f);
    const float before = Rating().RatingProgress();
    const auto& settings = ContentMeta()->RatingSettings;
    RatingPopup* popup = Manager().Show<RatingPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_NEAR(Rating().RatingProgress(), before - settings.NegativeBoost, 1e-5f) << "at once";
    EXPECT_TRUE(popup->RatingPanel->ActiveSelf());
    EXPECT_FALSE(popup->PrizePanel->ActiveSelf());
    EXPECT_EQ(Label(popup->TimerText), ::Utils::TimestampToDDHHString(Rating().RatingDuration()));
    // The two waits straddle the 0.8 second delay: at 0.7 the level boost must still be missing,
    // at 0.9 it must be in.
    engine.Advance(0.7);
    EXPECT_NEAR(Rating().RatingProgress(), before - settings.NegativeBoost, 1e-5f) << "not before 0.8 s";
    engine.Advance(0.2);
    EXPECT_NEAR(Rating().RatingProgress(), before - settings.NegativeBoost + settings.LevelBoost, 1e-5f);
    EXPECT_EQ(popup->CurrentRatingPlace, Rating().GetRatingPlace());
    // Long enough for the scroll to end, after which the player's row has to agree with the
    // model's place.
    engine.Advance(7.0);
    EXPECT_EQ(popup->selfItem->place, Rating().GetRatingPlace());
    Tap(ButtonOf(popup, "ContinueButton"));
    EXPECT_FALSE(Manager().IsShowed<RatingPopup>());
}

TEST_F(RatingFlow, AContinueBeforeTheBoostKeepsItAndScrollsNothing) {
    Start();
    Rating().SetRatingProgress(0.3f);
    RatingPopup* popup = Manager().Show<RatingPopup>();
    ASSERT_NE(popup, nullptr);
    // Read after Show, so the negative boost is already in it and only the level boost remains to
    // be added.
    const float shown = Rating().RatingProgress();
    engine.Advance(0.4);
    Tap(ButtonOf(popup, "ContinueButton"));
    ASSERT_FALSE(Manager().IsShowed<RatingPopup>());
    const int placeAtClose = popup->selfItem->place;
    // The capture has to be open before the wait, because the delayed boost, and a routine wrongly
    // started with it, would come during these two seconds.
    engine::ScopedLogCapture log;
    engine.Advance(2.0);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "inactive")) << "no routine asked of a closed popup";
    EXPECT_NEAR(Rating().RatingProgress(), shown + ContentMeta()->RatingSettings.LevelBoost, 1e-5f)
        << "the boost is stored progress";
    EXPECT_EQ(popup->selfItem->place, placeAtClose) << "no scroll on a closed popup";
}

TEST_F(RatingFlow, AnEndedPeriodBelowFirstPlaceRestartsOnItsRhythm) {
    Start();
    // Halfway is below first place, so the ended period brings no prize and the ladder opens with
    // its normal panel.
    Rating().SetRatingProgress(0.5f);
    const std::int64_t end = Rating().RatingEndTime();
    engine.Clock().SetUnixSeconds(end + 10);
    RatingPopup* popup = Manager().Show<RatingPopup>();
    ASSERT_NE(popup, nullptr);
    // The new end is counted from the old end, not from the moment of opening. Opening 10 seconds
    // late therefore leaves kPeriod - 10 on the timer.
    EXPECT_EQ(Rating().RatingEndTime(), end + kPeriod);
    EXPECT_NEAR(Rating().RatingProgress(), 0.0f, 1e-6f) << "restarted, then the negative boost (clamped)";
    EXPECT_TRUE(popup->RatingPanel->ActiveSelf());
    EXPECT_EQ(Label(popup->TimerText), ::Utils::TimestampToDDHHString(static_cast<float>(kPeriod - 10)));
}

TEST_F(RatingFlow, ThePrizePaysEachAwardOnceAndRestartsThePeriodWithoutAScroll) {
    Start();
    // An earlier ladder show in the same scene leaves its flag set.
    RatingPopup* popup = Manager().Show<RatingPopup>();
    ASSERT_NE(popup, nullptr);
    // Closes the popup before its boost is due, then waits until that boost has been applied.
    // Otherwise it would arrive later and change the progress set below.
    engine.Advance(0.4);
    Tap(ButtonOf(popup, "ContinueButton"));
    engine.Advance(2.0);

    // Full progress is what makes the prize due. The clock is then moved past the end of the
    // period, where the ladder shows the prize panel.
    Rating().SetRatingProgress(1.0f);
    ASSERT_TRUE(Rating().IsHasPrize());
    const std::int64_t end = Rating().RatingEndTime();
    engine.Clock().SetUnixSeconds(end + 5);
    auto& model = *Services::GameDataModel;
    const int coins = model.GetCoins(), hints = model.Hints();
    // The manager hands back the same popup object, so the flag and the award tiles of an earlier
    // show are still on it.
    ASSERT_EQ(Manager().Show<RatingPopup>(), popup);
    EXPECT_EQ(Label(popup->TimerText), "Finished");
    EXPECT_FALSE(popup->RatingPanel->ActiveSelf());
    EXPECT_TRUE(popup->PrizePanel->ActiveSelf());
    const auto& awards = ContentMeta()->RatingSettings.AwardPlaces.front().Awards;
    ASSERT_EQ(popup->RatingAwardItems.size(), awards.size());
    // Counts the container's children as well as the popup's list, since a tile left over from
    // before would show only there.
    EXPECT_EQ(popup->AwardsContainer->ChildCount(), awards.size()) << "the old tiles were cleared";
    EXPECT_EQ(Label(popup->RatingAwardItems[0]->Count), std::to_string(awards[0].Count));
    // In this content the first award is coins, shown as a bare number, and the second is hints,
    // shown with a plus sign.
    EXPECT_EQ(Label(popup->RatingAwardItems[1]->Count), "+" + std::to_string(awards[1].Count));
    const std::int64_t lastBoost = Rating().LastRatingUpdateTime();
    // Moves the clock so that a boost made during this wait would store a time different from the
    // one just read.
    engine.Clock().AdvanceSeconds(30);
    engine.Advance(1.5);
    EXPECT_EQ(Rating().LastRatingUpdateTime(), lastBoost) << "no level boost behind the prize";
    Tap(ButtonOf(popup, "PrizeContinueButton"));
    EXPECT_EQ(model.GetCoins(), coins + awards[0].Count);
    EXPECT_EQ(model.Hints(), hints + awards[1].Count);
    EXPECT_FLOAT_EQ(Rating().RatingProgress(), 0.0f);
    // The prize was collected 5 seconds late, yet the next period still ends exactly one period
    // after the old end.
    EXPECT_EQ(Rating().RatingEndTime(), end + kPeriod);
    EXPECT_FALSE(Manager().IsShowed<RatingPopup>());
    // Waits past the boost delay once more: neither a second payment nor a late boost may follow
    // the close, so progress has to stay at zero.
    engine.Advance(2.0);
    EXPECT_EQ(model.GetCoins(), coins + awards[0].Count) << "paid once";
    EXPECT_FLOAT_EQ(Rating().RatingProgress(), 0.0f);
}

}  // namespace

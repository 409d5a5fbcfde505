// The times-up, lose, revive and watch-video popups on the real puzzle scene, headless on the fake clock,
// with the SDK stand-ins: opened through the manager, their buttons pressed by injected taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sdk/SdkHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenTap.h"
#include "engine/ui/Text.h"
#include "game/Ads/InterstitialAds/ShowInterstitialAdsSignal.h"
#include "game/Ads/RewardedAds/ShowRewardedAdsSignal.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Popups/Lose/LosePopup.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Revive/RevivePopup.h"
#include "game/Popups/TimesUp/TimesUpPopup.h"
#include "game/Popups/WatchVideo/WatchVideoPopup.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"
#include "tests/game/Popups/PopupFlow.h"

namespace {

using Cube::Popups::OfferPopup;
using Cube::Popups::PopupsManager;
using Cube::Popups::Lose::LosePopup;
using Cube::Popups::Revive::RevivePopup;
using Cube::Popups::TimesUp::TimesUpPopup;
using Cube::Popups::WatchVideo::WatchVideoPopup;
namespace Sig = Cube::Signals;

// Boots the puzzle, opens one failure popup at a time and compares what it fires with what is
// expected. StartPuzzle comes first in a test: it sets the ads, waits until the level plays, then
// subscribes recorders that append to one shared events list in order of arrival. A popup is
// opened, a button is tapped where it stands on the screen, the fake clock is moved on, and then
// the list, the coins and the open windows are checked. Times-up and lose share test bodies
// through their OfferPopup base, while revive and watch-video have their own.
class FailurePopups : public testing_game::PopupScene {
  protected:
    // The ad settings go in before the scene starts, so the first video load already runs with
    // them. With ready false the fill rate is 0 and no video ever becomes available, which is how
    // the tests reach the paths without a video.
    void StartPuzzle(bool ready = true, bool videoFails = false) {
        testing_game::UseQuickAds(engine, ready, videoFails);
        StartScene(ContentMeta());
        (void)WaitPlaying();  // the loading overlay fades out, the first video loads
        // Subscribed after the wait, so whatever is fired while the level sets itself up stays out
        // of events and a test can compare the whole list.
        Record<Sig::AddTimeSignal>("AddTime");
        Record<Sig::RestartGameSignal>("Restart");
        Record<Sig::ReviveGameSignal>("Revive");
        Bus().Subscribe<Ads::ShowRewardedAdsSignal>(
            this,
            std::function<void(const Ads::ShowRewardedAdsSignal*)>(
                [this](const Ads::ShowRewardedAdsSignal* s) {
                    if (s) events.push_back("video " + std::string(Ads::ToString(s->Action().placement())));
                }));
        Bus().Subscribe<Ads::ShowInterstitialAdsSignal>(
            this, std::function<void(const Ads::ShowInterstitialAdsSignal*)>(
                      [this](const Ads::ShowInterstitialAdsSignal* s) {
                          if (s)
                              events.push_back("interstitial " +
                                               std::string(Ads::ToString(s->Action().Placement())));
                      }));
        // Other sounds pass through here too, so the name is checked and clicks counts button
        // clicks alone.
        Bus().Subscribe<Sounds::Signals::PlaySoundSignal>(
            this, std::function<void(const Sounds::Signals::PlaySoundSignal*)>(
                      [this](const Sounds::Signals::PlaySoundSignal* s) {
                          if (s && s->Name == "click") ++clicks;
                      }));
    }
    // The handler takes no argument, so a signal is recorded by name alone and its payload is
    // dropped. The lambda keeps the pointer and not a copy of the text, so name has to outlive the
    // subscription, as a string literal does.
    template <class TSignal>
    void Record(const char* name) {
        Bus().Subscribe<TSignal>(this, std::function<void()>([this, name] { events.push_back(name); }));
    }
    // Looks at the whole parent chain, so a button that is active itself under a hidden parent
    // counts as not shown. An empty reference gives false instead of crashing.
    static bool Shows(const engine::Ref<engine::ui::Button>& b) {
        return b && b->GetGameObject()->ActiveInHierarchy();
    }

    // A nested fire is recorded before the request that made it.
    static std::vector<std::string> Sorted(std::vector<std::string> v) {
        // Sorting gives up the order but keeps duplicates, so a second Restart would still fail
        // the comparison. Tests where the order matters compare events directly.
        std::sort(v.begin(), v.end());
        return v;
    }

    // Grows for the whole test, so a test that runs several rounds has to clear it between them.
    std::vector<std::string> events;
    int clicks = 0;
};

// ---- the times-up and lose popups: prices, buttons, commands

enum class Kind { TimesUp, Lose };

// One purchase attempt: the coins held before opening, and what must be true after one tap on Buy.
// The events are compared in order and in full, so an empty list means that nothing recorded may
// be fired.
struct PriceRow {
    const char* name;
    Kind kind;
    int coins;
    bool interactable;
    int coinsAfter;  // after a tap on Buy
    std::vector<std::string> events;
    bool openAfter;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const PriceRow& row, std::ostream* os) {
    *os << row.name;
}

// The rows stand around the price of 1000: 999 is one short and changes nothing, 1000 is just
// enough and leaves 0, and 2500 leaves 1500, which shows that the price is subtracted and the
// balance is not simply emptied.
const PriceRow kPriceRows[] = {
    {"times-up, 999 coins", Kind::TimesUp, 999, false, 999, {}, true},
    {"times-up, 1000 coins", Kind::TimesUp, 1000, true, 0, {"AddTime"}, false},
    {"times-up, 2500 coins", Kind::TimesUp, 2500, true, 1500, {"AddTime"}, false},
    {"lose, 999 coins", Kind::Lose, 999, false, 999, {}, true},
    {"lose, 1000 coins", Kind::Lose, 1000, true, 0, {"Revive"}, false},
};

class OfferPriceTable : public FailurePopups, public ::testing::WithParamInterface<PriceRow> {};

TEST_P(OfferPriceTable, BuyIsInteractableFromThePriceOnAndItsCommandPays) {
    const PriceRow& row = GetParam();
    StartPuzzle();
    // SetCoins adds the difference to the current balance, so the row's amount holds whatever the
    // model started with. It comes before the popup opens, so the button's first state is already
    // computed from it.
    SetCoins(row.coins);
    // Both branches are cast to the shared base because the two sides of a conditional need a
    // common type. A null result stays null through the cast and is caught by the assertion below.
    OfferPopup* popup = row.kind == Kind::TimesUp ? static_cast<OfferPopup*>(Open<TimesUpPopup>())
                                                  : static_cast<OfferPopup*>(Open<LosePopup>());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->BuyButton->Interactable(), row.interactable);
    EXPECT_EQ(popup->BuyButtonPrice->GetText(), "1000");
    // Tap needs the button to have a place on the screen, not to be interactable, so the rows with
    // 999 coins send a real tap too and then expect no effect. A failed assertion inside Tap
    // leaves Tap alone, and the test body goes on.
    Tap(popup->BuyButton.Get());
    EXPECT_EQ(Services::GameDataModel->GetCoins(), row.coinsAfter);
    EXPECT_EQ(events, row.events);
    const bool open = row.kind == Kind::TimesUp ? IsOpen<TimesUpPopup>() : IsOpen<LosePopup>();
    EXPECT_EQ(open, row.openAfter);
}

INSTANTIATE_TEST_SUITE_P(Rows, OfferPriceTable, ::testing::ValuesIn(kPriceRows));

TEST_F(FailurePopups, TimesUpNamesTheTimeAndShowsItsCloseButtonAfterTwoSecondsFromThenOn) {
    StartPuzzle();
    TimesUpPopup* popup = Open<TimesUpPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Description->GetText(), "Add 60 sec");
    EXPECT_FALSE(Shows(popup->CloseButton));
    // Open has already spent 0.4 s on the scale-in, so this reaches 1.8 s and the next advance 2.1
    // s, one on each side of the two-second mark.
    engine.Advance(1.4);
    EXPECT_FALSE(Shows(popup->CloseButton)) << "1.8 s in";
    engine.Advance(0.3);
    EXPECT_TRUE(Shows(popup->CloseButton)) << "2.1 s in";
    PopupsManager::Instance->Hide(popup);
    engine.Step(1);
    // This Open runs just 0.4 s, far less than the two-second delay, so a visible close button
    // proves that the wait is skipped. The old pointer is still good for the check because the
    // manager shows the same popup object again.
    ASSERT_TRUE(Open<TimesUpPopup>());
    EXPECT_TRUE(Shows(popup->CloseButton)) << "at once on the second showing";
}

TEST_F(FailurePopups, WithoutAVideoOnlyBuyShowsInTheMiddleAndBesideWatchWithOne) {
    StartPuzzle(false);
    TimesUpPopup* popup = Open<TimesUpPopup>();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(Shows(popup->WatchButton));
    EXPECT_FALSE(Shows(popup->GetMoneyButton));
    // With no Watch button beside it, Buy stands at x = 0. The next test expects x = -220 for the
    // same button once a video is ready.
    EXPECT_EQ(popup->BuyButton->GetTransform()->LocalPosition(), glm::vec3(0, -332, 0));
}

TEST_F(FailurePopups, WithAVideoWatchAndGetMoneyShowAndBuyStandsBesideWatch) {
    StartPuzzle(true);
    LosePopup* popup = Open<LosePopup>();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(Shows(popup->WatchButton));
    EXPECT_TRUE(Shows(popup->GetMoneyButton));
    EXPECT_EQ(popup->BuyButton->GetTransform()->LocalPosition(), glm::vec3(-220, -332, 0));
}

TEST_F(FailurePopups, CoinsByVideoWhileOpenReEnableBuyAsSoonAsTheyArrive) {
    StartPuzzle();
    // 50 coins short of the price, and the video brings 100, so the balance ends at 1050 and
    // crosses 1000 while the popup is open.
    SetCoins(950);
    TimesUpPopup* popup = Open<TimesUpPopup>();
    ASSERT_TRUE(popup);
    ASSERT_FALSE(popup->BuyButton->Interactable());
    Tap(popup->GetMoneyButton.Get());
    EXPECT_TRUE(IsOpen<TimesUpPopup>()) << "the popup stays open";
    EXPECT_EQ(events, std::vector<std::string>{"video add_coins"});
    // Stops at the first frame where the price is reached, so the Buy check below sees the button
    // at the moment the coins arrive. The limit of 180 frames keeps a reward that never comes from
    // hanging the test; the next expectation fails instead.
    for (int i = 0; i < 180 && Services::GameDataModel->GetCoins() < 1000; ++i) engine.Step(1);
    EXPECT_EQ(Services::GameDataModel->GetCoins(), 1050);
    EXPECT_TRUE(popup->BuyButton->Interactable());
    EXPECT_EQ(clicks, 1);
}

struct WatchRow {
    const char* name;
    Kind kind;
    bool ready;
    std::vector<std::string> events;  // once the video is over
};

void PrintTo(const WatchRow& row, std::ostream* os) {
    *os << row.name;
}

// The order inside a row matters: the video request is recorded first and the command follows once
// the video has been watched.
const WatchRow kWatchRows[] = {
    {"times-up, watched", Kind::TimesUp, true, {"video add_time", "AddTime"}},
    {"lose, watched", Kind::Lose, true, {"video revive", "Revive"}},
};

class OfferWatchTable : public FailurePopups, public ::testing::WithParamInterface<WatchRow> {};

TEST_P(OfferWatchTable, WatchClosesAtOnceAndTheVideoDecides) {
    const WatchRow& row = GetParam();
    StartPuzzle(row.ready);
    OfferPopup* popup = row.kind == Kind::TimesUp ? static_cast<OfferPopup*>(Open<TimesUpPopup>())
                                                  : static_cast<OfferPopup*>(Open<LosePopup>());
    ASSERT_TRUE(popup);
    Tap(popup->WatchButton.Get());
    // The tap ran two frames and the video lasts a second, so an empty stack here means that the
    // popup closed without waiting for the video's result.
    EXPECT_TRUE(PopupsManager::Instance->OpenWindows().empty()) << "closed right after the request";
    // Longer than the one-second video, so its result has arrived before the events are compared.
    engine.Advance(2.0);
    EXPECT_EQ(events, row.events);
}

INSTANTIATE_TEST_SUITE_P(Rows, OfferWatchTable, ::testing::ValuesIn(kWatchRows));

TEST_F(FailurePopups, AWatchRequestWithNoVideoReadyRestartsTheLevelWithinThePress) {
    StartPuzzle(false);
    TimesUpPopup* popup = Open<TimesUpPopup>();
    ASSERT_TRUE(popup);
    // Called directly because the Watch button is hidden when no video is ready, so a tap would
    // find no place for it. No frame is run afterwards, so both events must come from within this
    // one call.
    popup->OnWatchPressed();
    EXPECT_EQ(Sorted(events), (std::vector<std::string>{"Restart", "video add_time"}))
        << "the restart comes inside the request";
    EXPECT_FALSE(IsOpen<TimesUpPopup>());
}

TEST_F(FailurePopups, GivingUpShowsTheRestartInterstitialThenRestartsAndCloses) {
    StartPuzzle();
    for (bool lose : {false, true}) {
        // The second round runs in the same scene, so without this the first round's events would
        // be counted again for the lose popup.
        events.clear();
        OfferPopup* popup = lose ? static_cast<OfferPopup*>(Open<LosePopup>())
                                 : static_cast<OfferPopup*>(Open<TimesUpPopup>());
        ASSERT_TRUE(popup);
        // Together with the 0.4 s of Open this makes 2.4 s, past the two-second delay after which
        // a times-up popup shows its close button for the first time.
        engine.Advance(2.0);
        Tap(popup->CloseButton.Get());
        engine.Advance(1.0);
        EXPECT_EQ(Sorted(events), (std::vector<std::string>{"Restart", "interstitial restart"})) << lose;
        EXPECT_TRUE(PopupsManager::Instance->OpenWindows().empty()) << lose;
    }
}

// ---- the revive countdown

TEST_F(FailurePopups, AReviveCountdownOfThreeShowsThreeTwoOneAndGivesWayToLoseOneSecondAfterOne) {
    StartPuzzle();
    // The popup is still closed, so inactive objects are searched as well. It is needed before
    // Show because the countdown takes its length from Time when it starts.
    RevivePopup* popup = engine::SceneManager::Current()->FindObjectOfType<RevivePopup>(true);
    ASSERT_TRUE(popup);
    popup->Time = 3;
    // Shown through the manager and not with Open, whose 0.4 s of scale-in would shift each later
    // look at the counter.
    ASSERT_TRUE(PopupsManager::Instance->Show<RevivePopup>());
    std::vector<std::string> shown{popup->Counter->GetText()};
    // Looked at 0.1 s before and after each whole second.
    engine.Advance(0.9);
    // Traced: at 0.9 s the counter reads 3, at 1.1 s it reads 2 and is recorded, at 1.9 s still 2,
    // at 2.1 s it reads 1 and is recorded, at 2.9 s still 1. At 3.1 s the popup is gone, so
    // nothing is added and the list stays 3, 2, 1.
    for (int second = 1; second <= 3; ++second) {
        EXPECT_TRUE(IsOpen<RevivePopup>()) << second;
        EXPECT_EQ(popup->Counter->GetText(), std::to_string(4 - second)) << second;
        engine.Advance(0.2);
        if (IsOpen<RevivePopup>()) shown.push_back(popup->Counter->GetText());
        if (second < 3) engine.Advance(0.8);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FALSE(IsOpen<RevivePopup>());
    EXPECT_TRUE(IsOpen<LosePopup>());
}

TEST_F(FailurePopups, ARevivePressStopsTheCountdownAndAWatchedVideoRevives) {
    StartPuzzle();
    RevivePopup* popup = Open<RevivePopup>();
    ASSERT_TRUE(popup);
    // With the scale-in this is 1.5 s into the countdown, halfway between two steps, so the press
    // does not fall on a change of the counter.
    engine.Advance(1.1);
    Tap(Named(popup, "ReviveButton"));
    EXPECT_EQ(clicks, 1);
    engine.Advance(0.5);
    EXPECT_TRUE(IsOpen<RevivePopup>()) << "waiting for the video";
    // Read while the video is still running. The next advance lasts a full second, in which a
    // running countdown would have to step, so an unchanged text proves that it stopped.
    const std::string stopped = popup->Counter->GetText();
    engine.Advance(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"video revive", "Revive"}));
    EXPECT_FALSE(IsOpen<RevivePopup>());
    EXPECT_FALSE(IsOpen<LosePopup>());
    EXPECT_EQ(popup->Counter->GetText(), stopped) << "the countdown stopped at the press";
}

TEST_F(FailurePopups, AFailedReviveVideoGivesWayToLose) {
    StartPuzzle(false);
    RevivePopup* popup = Open<RevivePopup>();
    ASSERT_TRUE(popup);
    // With no video to show, the request fails within the frames of the tap, so the switch to the
    // lose popup is checked without moving the clock further.
    Tap(Named(popup, "ReviveButton"));
    EXPECT_FALSE(IsOpen<RevivePopup>());
    EXPECT_TRUE(IsOpen<LosePopup>());
    // The request alone, with no Revive after it: a failed video must not give the revive away.
    EXPECT_EQ(events, std::vector<std::string>{"video revive"});
}

TEST_F(FailurePopups, ACountdownBelowOneIsRefusedAtLoadAndEndsAfterOneSecond) {
    StartPuzzle();
    engine::ScopedLogCapture log;
    engine::GameObject* object = engine::GameObject::Create("BrokenRevive", nullptr);
    // Switched off before the component is added, so that the check at load waits until Time has
    // its bad value. Activating the object below then runs the check on 0, which is logged and
    // raised to 1.
    object->SetActive(false);
    auto* popup = object->AddComponent<RevivePopup>();
    popup->Time = 0;
    object->SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Time 0 is below 1 second"));
    EXPECT_EQ(popup->Time, 1);
    // A countdown whose value is already spent still ends at its next step.
    popup->CurrentTime = -3;
    // Starts one step by hand from -3. The popup was built outside the scene's popup layer, so it
    // is also added to the manager here, and the 1.1 s that follow cover the one-second step.
    popup->WaitSecond();
    PopupsManager::Instance->AddPopup(popup);
    engine.Advance(1.1);
    EXPECT_TRUE(IsOpen<LosePopup>()) << "ended, not counting into negatives";
}

// ---- the watch-video popup

TEST_F(FailurePopups, WatchTwiceMakesOneRequestWithTwoClicksAndAWatchedVideoPaysAHint) {
    StartPuzzle();
    WatchVideoPopup* popup = Open<WatchVideoPopup>();
    ASSERT_TRUE(popup);
    // Read before the press, since the model's starting number of hints is not fixed by this test.
    const int hints = Services::GameDataModel->hints;
    Tap(Named(popup, "WatchButton"));
    Tap(Named(popup, "WatchButton"));
    EXPECT_EQ(clicks, 2);
    // The second tap clicks but adds no request, because the first one locked the popup. The
    // request carries the add_coins placement, while the gain checked further down is one hint.
    EXPECT_EQ(events, std::vector<std::string>{"video add_coins"});
    EXPECT_TRUE(popup->Locked());
    Tap(Named(popup, "CloseButton"));
    EXPECT_EQ(clicks, 2) << "a close while locked makes no sound";
    EXPECT_EQ(events.size(), 1u) << "and no interstitial";
    // Covers the one-second video. Its end pays the hint, closes the popup and releases the lock,
    // so a later showing starts unlocked.
    engine.Advance(1.5);
    EXPECT_EQ(Services::GameDataModel->hints, hints + 1);
    EXPECT_FALSE(IsOpen<WatchVideoPopup>());
    EXPECT_FALSE(popup->Locked());
}

TEST_F(FailurePopups, ClosingTheWatchVideoPopupMakesTheWatchVideoInterstitialRequestThenCloses) {
    StartPuzzle();
    WatchVideoPopup* popup = Open<WatchVideoPopup>();
    ASSERT_TRUE(popup);
    Tap(Named(popup, "CloseButton"));
    engine.Advance(1.0);
    // The full list is compared, so this also proves that closing here does not restart the level,
    // unlike giving up on an offer.
    EXPECT_EQ(events, std::vector<std::string>{"interstitial watch_video"});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(IsOpen<WatchVideoPopup>());
}

TEST_F(FailurePopups, TheControllerOpensTimesUpWhenTheTimeIsOver) {
    StartPuzzle();
    // Fired by hand instead of playing the level's time out. No frame follows, so the controller
    // has to open the popup within the fire itself.
    Bus().Fire<Sig::TimeIsOverSignal>();
    EXPECT_TRUE(IsOpen<TimesUpPopup>());
}

}  // namespace

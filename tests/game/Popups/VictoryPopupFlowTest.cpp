// The victory popup on the real puzzle scene, headless on the fake clock, with the SDK stand-ins: opened
// as the win check opens it, its buttons pressed by injected taps.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sdk/SdkHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenTap.h"
#include "engine/ui/Text.h"
#include "game/Ads/AdsService.h"
#include "game/Ads/InterstitialAds/ShowInterstitialAdsSignal.h"
#include "game/Ads/RewardedAds/ShowRewardedAdsSignal.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/Loading/LoadingSignals.h"
#include "game/Popups/EmptyPopup.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Victory/MultiplyContainer.h"
#include "game/Popups/Victory/VictoryPopup.h"
#include "game/Popups/Victory/VictoryRules.h"
#include "game/Popups/Victory/VictorySettings.h"
#include "game/Statistics/Signals/TrackAdjustEventSignal.h"
#include "tests/game/Popups/PopupFlow.h"
#include "tests/support/TempDir.h"

namespace {

using Popups::VictoryPopup;

// Base reward of each win in the flow tests. The sums are written as multiples of it: a win
// tripled by the video pays 3 * kStars = 30, of which 10 is the base.
constexpr int kStars = 10;

// Next is the big button (NextSecondButton), which stands when there is no offer or once the video
// has ended. SmallNext is NextButton, which comes up late beside a standing offer.
enum class Press { Next, SmallNext, Home };
// How the rewarded video ends in a row. None means the multiply button is not pressed, even where
// a video is loaded and the offer stands.
enum class Video { None, Success, Failure };

// Fixture of the flow tests. StartPuzzle brings up the scene and subscribes recorders to the bus,
// Win opens the popup, and the test then taps and waits until `scene` is filled by one of the two
// scene signals. The recorded fields add up over the whole test, so a test that wins twice clears
// what it checks again.
class VictoryFlow : public testing_game::PopupScene {
  protected:
    // The ad behaviour is set before the scene starts, so the first video already loads under it.
    // The recorders subscribe only once the game is playing, which keeps the start-up out of their
    // counts.
    void StartPuzzle(bool ready, bool videoFails) {
        testing_game::UseQuickAds(engine, ready, videoFails);
        StartScene(ContentMeta());
        (void)WaitPlaying();  // the loading overlay fades out, the first video loads
        Bus().Subscribe<Ads::ShowInterstitialAdsSignal>(
            this, std::function<void(const Ads::ShowInterstitialAdsSignal*)>(
                      [this](const Ads::ShowInterstitialAdsSignal* s) {
                          if (s) interstitials.push_back(std::string(Ads::ToString(s->Action().Placement())));
                      }));
        Bus().Subscribe<TrackAdjustEventSignal>(
            this, std::function<void(const TrackAdjustEventSignal*)>([this](const TrackAdjustEventSignal* s) {
                if (s) tokens.push_back(s->eventName);
            }));
        Bus().Subscribe<Ads::ShowRewardedAdsSignal>(this, std::function<void()>([this] { ++videoRequests; }));
        // The labels as they stand when the popup sends the player on.
        auto snapshot = [this](const char* where) {
            // Also the flag the tests wait on: a non-empty `scene` means the popup has sent the
            // player on.
            scene = where;
            // Read inside the handler, while the popup is still open. After the close the labels
            // and the pause could no longer be checked. Without a popup only `scene` is written.
            if (auto* v = victory.Get()) {
                bank = v->StarsBankCountText->GetText();
                reward = v->StarsCountText->GetText();
                openAtSignal = Cube::Popups::PopupsManager::Instance->IsShowed(v);
                pausedAtSignal = engine::Time::TimeScale() == 0.0f;
            }
        };
        // The handlers hold `snapshot` by copy, because it is a local that ends with StartPuzzle,
        // long before the signal comes.
        Bus().Subscribe<Cube::Signals::StartGameSignal>(this,
                                                        std::function<void()>([=] { snapshot("game"); }));
        Bus().Subscribe<Cube::Signals::ShowRoomSceneSignal>(
            this, std::function<void()>([=] { snapshot("rooms"); }));
    }

    // As the win check does: the popup opens on level `won` and is set up with the stars.
    VictoryPopup* Win(int won, int stars = kStars) {
        // The level is set before the popup opens, and it has gone up by one when Win returns:
        // Win(6) leaves 7. That raised level is what the offer and room rules are measured
        // against, so NoRoomDue gets won + 1.
        auto& model = *Services::GameDataModel;
        model.level = won;
        victory = engine::Ref<VictoryPopup>(Cube::Popups::PopupsManager::Instance->Show<VictoryPopup>());
        if (victory) victory->Setup(stars);
        return victory.Get();
    }
    // Visible and pressable together: a button that is drawn but disabled does not count, nor does
    // one under an inactive parent.
    static bool Shows(const engine::Ref<engine::ui::Button>& b) {
        return b && b->GetGameObject()->ActiveInHierarchy() && b->IsEnabled();
    }
    // Steps one frame at a time, counting 1/60 s for each, and looks before each step, so a
    // condition that already holds costs no frame. A limit of 3.0 is about 180 frames. The last
    // call of `done` lets a condition met on the final frame still count. Larger steps could jump
    // over a gauge zone that the arrow crosses quickly.
    bool AdvanceUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds && !done(); t += 1.0 / 60) engine.Step(1);
        return done();
    }
    // No room visit is due unless a test sets it up: the last visit was this level.
    void NoRoomDue(int raised) { Services::RoomsDataModel->LastVisitLevel->SetValue(raised); }
    // A tap where a player would make it, checked to reach the button first.
    void PressChecked(engine::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        const engine::ui::PressCheck check = engine::ui::CheckPress(*button);
        ASSERT_TRUE(check) << check.error;
        ASSERT_TRUE(engine::ui::InjectPress(check));
        // Two frames for the injected tap to work through, so the caller sees its effect at once.
        engine.Step(2);
    }
    // The first open window that is an EmptyPopup, or null when there is none. The tests compare
    // the pointer, to tell the spinner a press opened from one that was there before.
    static Popups::EmptyPopup* OpenSpinner() {
        for (auto* window : Cube::Popups::PopupsManager::Instance->OpenWindows())
            if (auto* spinner = dynamic_cast<Popups::EmptyPopup*>(window)) return spinner;
        return nullptr;
    }

    // The popup opened last. The scene handlers read their labels through it, so Win must set it
    // before a button is pressed.
    engine::Ref<VictoryPopup> victory;
    // Placements of the requested interstitials and names of the tracked events, in the order they
    // were sent. Comparing the whole list also catches a second send.
    std::vector<std::string> interstitials, tokens;
    int videoRequests = 0;
    std::string scene, bank, reward;
    // State at the moment of the scene signal, not at the end of the test, when the popup may be
    // closed and the time running again.
    bool openAtSignal = false, pausedAtSignal = false;
};

// One way through the popup: the conditions it opens under, what the player does, and where the
// player and the balance end.
struct FlowRow {
    const char* name;
    bool ready;
    int won;     // the raised level is one more; StartQTELevel is 4
    bool offer;  // the gauge and the multiply button stand in the popup
    Video video;
    // Used only when the video is played; 0 in the other rows.
    int band;  // the multiplier the arrow is stopped on
    Press press;
    bool roomDue;
    // Whole gain of the win, base included. For x5 it is 50: 10 on opening and 40 after the video.
    int paid;
    // "game" or "rooms", the words the snapshot handlers write.
    const char* scene;
    bool bigNext;  // the big Next shows when the player goes on
};

// GoogleTest finds this by argument lookup and prints the row's name in a failure instead of its
// raw bytes.
void PrintTo(const FlowRow& row, std::ostream* os) {
    *os << row.name;
}

// The two StartQTELevel rows stand on either side of the limit: a win on 2 raises the level to 3,
// which is below 4 and gives no offer, while a win on 3 raises it to 4 and does. The failure row
// stops the arrow on x4 and still expects 10, so a multiplier that was chosen but not earned must
// not be paid.
const FlowRow kFlowRows[] = {
    {"no video: Next", false, 5, false, Video::None, 0, Press::Next, false, kStars, "game", true},
    {"no video at StartQTELevel", false, 3, false, Video::None, 0, Press::Next, false, kStars, "game", true},
    {"raised level below StartQTELevel", true, 2, false, Video::None, 0, Press::Next, false, kStars, "game",
     true},
    {"raised level at StartQTELevel, small Next", true, 3, true, Video::None, 0, Press::SmallNext, false,
     kStars, "game", false},
    {"video success on x3", true, 6, true, Video::Success, 3, Press::Next, false, 3 * kStars, "game", true},
    {"video success on x5", true, 6, true, Video::Success, 5, Press::Next, false, 5 * kStars, "game", true},
    {"video success on x2", true, 6, true, Video::Success, 2, Press::Next, false, 2 * kStars, "game", true},
    {"video failure", true, 6, true, Video::Failure, 4, Press::Next, false, kStars, "game", true},
    {"Home always leads to the rooms", true, 6, true, Video::None, 0, Press::Home, false, kStars, "rooms",
     false},
    {"Home without a video", false, 6, false, Video::None, 0, Press::Home, false, kStars, "rooms", true},
    {"Next with a room visit due", false, 6, false, Video::None, 0, Press::Next, true, kStars, "rooms", true},
};

class VictoryFlowTable : public VictoryFlow, public ::testing::WithParamInterface<FlowRow> {};

// Opens the popup under the row's conditions, plays the video if the row has one, presses the
// row's button and compares what was recorded when the scene signal came.
TEST_P(VictoryFlowTable, EndsWithTheBalanceLabelsAdAndScene) {
    const FlowRow& row = GetParam();
    StartPuzzle(row.ready, row.video == Video::Failure);
    auto& model = *Services::GameDataModel;
    // Waited for only where a video can load; in the other rows the wait would run out and fail.
    if (row.ready) {
        ASSERT_TRUE(AdvanceUntil([] { return Services::AdsService->HasRewardedVideo(); }, 5.0));
    }
    // With the last visit on level 1, a win on 6 raises the level to 7, six levels on, well past
    // the three that make a visit due. Otherwise the last visit is put on the raised level, a
    // distance of 0.
    if (row.roomDue) {
        model.coins = 100000;  // anything in the room is affordable
        Services::RoomsDataModel->LastVisitLevel->SetValue(1);
    } else {
        NoRoomDue(row.won + 1);
    }
    // Read after the row has set its coins and before the popup pays, so the later differences
    // hold the win alone.
    const int before = model.coins;
    VictoryPopup* popup = Win(row.won);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(model.coins, before + kStars) << "the stars are paid at once";
    engine.Advance(0.5);  // the scale-in
    // The offer and the big Next exclude each other on opening: where the multiply button and the
    // gauge stand, NextSecondButton is hidden until the video has ended.
    EXPECT_EQ(Shows(popup->MultiplyButton), row.offer);
    EXPECT_EQ(popup->MultiplyContainer->GetGameObject()->ActiveInHierarchy(), row.offer) << "the gauge";
    EXPECT_EQ(popup->NextSecondButton->GetGameObject()->ActiveInHierarchy(), !row.offer);
    if (row.video != Video::None) {
        auto* gauge = popup->MultiplyContainer.Get();
        // The arrow keeps moving, so the tap must follow at once on the frame where the wanted
        // multiplier is reached.
        ASSERT_TRUE(AdvanceUntil([&] { return gauge->CurrentMultiplier == row.band; }, 3.0));
        Tap(popup->MultiplyButton.Get());
        EXPECT_FALSE(popup->MultiplyButton->IsEnabled()) << "one press only";
        // The big Next comes back after a failed video as well as a successful one, so this wait
        // serves both.
        ASSERT_TRUE(AdvanceUntil([&] { return Shows(popup->NextSecondButton); }, 10.0));
    }
    // Taken before the tap, since the press itself may change the buttons.
    bool bigShown = Shows(popup->NextSecondButton);
    if (row.press == Press::Home) {
        Tap(popup->GoToHomeButton.Get());
    } else if (row.press == Press::SmallNext) {
        ASSERT_TRUE(AdvanceUntil([&] { return Shows(popup->NextButton); }, 2.5)) << "the small Next at 2 s";
        // Taken again because two seconds have passed: the small Next must come up without
        // bringing the big one.
        bigShown = Shows(popup->NextSecondButton);
        Tap(popup->NextButton.Get());
    } else {
        Tap(popup->NextSecondButton.Get());
    }
    ASSERT_TRUE(AdvanceUntil([&] { return !scene.empty(); }, 6.0)) << "the popup sends the player on";
    EXPECT_EQ(scene, row.scene);
    EXPECT_TRUE(openAtSignal && pausedAtSignal) << "the scene signal goes before the close ends the pause";
    EXPECT_EQ(bigShown, row.bigNext);
    EXPECT_EQ(model.coins, before + row.paid);
    // The labels must have reached their final values by the signal. The bank shows the new
    // balance, and the reward has counted down to $0.
    EXPECT_EQ(bank, "$" + std::to_string(before + row.paid));
    EXPECT_EQ(reward, "$0");
    // Exactly one interstitial on each way out, Home included, and also after a rewarded video has
    // been watched.
    EXPECT_EQ(interstitials, std::vector<std::string>{"win"});
    EXPECT_EQ(videoRequests, row.video == Video::None ? 0 : 1);
}

// GoogleTest allows only letters, digits and underscores in these names, so the rest is dropped:
// "video success on x3" becomes "videosuccessonx3". Two rows must not become equal once stripped.
INSTANTIATE_TEST_SUITE_P(Rows, VictoryFlowTable, ::testing::ValuesIn(kFlowRows),
                         [](const ::testing::TestParamInfo<FlowRow>& info) {
                             std::string name;
                             // The cast matters because isalnum is undefined for a negative char.
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

// Four wins in one running scene. Levels 5 and 15 each send one event; 4 and 6, on either side of
// 5, send none.
TEST_F(VictoryFlow, LevelFiveAndFifteenSendTheirTokenOnceAndRaiseTheLevel) {
    StartPuzzle(false, false);
    // The expected tokens come from the game's own configuration, so changing them there needs no
    // change here.
    const auto settings =
        Popups::Victory::VictorySettings::Load(engine::Paths::ContentDir() / "config" / "VictoryPopup.json");
    struct Case {
        int won;
        std::vector<std::string> tokens;
    };
    const Case cases[] = {{5, {settings.Level5Token}}, {15, {settings.Level15Token}}, {6, {}}, {4, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        // Both are cleared for each win: an old `scene` would end the wait below at once, and old
        // tokens would count for the next level.
        tokens.clear();
        scene.clear();
        NoRoomDue(c.won + 1);
        VictoryPopup* popup = Win(c.won);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->Title->GetText(), "Level " + std::to_string(c.won));
        EXPECT_EQ(Services::GameDataModel->level, c.won + 1);
        engine.Advance(0.5);
        Tap(popup->NextSecondButton.Get());
        ASSERT_TRUE(AdvanceUntil([&] { return !scene.empty(); }, 6.0));
        // Time for the popup to close before the next win opens it, and for a repeated token to
        // arrive and be caught.
        engine.Advance(1.5);
        EXPECT_EQ(tokens, c.tokens);
    }
}

// A press before the arrow's first update used to take the base reward away on success.
TEST_F(VictoryFlow, AMultiplyPressBeforeTheArrowMovesStillPaysTheBase) {
    StartPuzzle(true, false);
    ASSERT_TRUE(AdvanceUntil([] { return Services::AdsService->HasRewardedVideo(); }, 5.0));
    NoRoomDue(7);
    auto& model = *Services::GameDataModel;
    const int before = model.coins;
    VictoryPopup* popup = Win(6);
    ASSERT_NE(popup, nullptr);
    // Three frames are about 0.05 s.
    engine.Step(3);  // still scaling in, well inside the first 0.2 s
    // The case rests on this: with a multiplier already chosen, the test would check something
    // else.
    ASSERT_EQ(popup->MultiplyContainer->CurrentMultiplier, 0);
    // Pressed directly, without a tap on the screen, as the popup is still growing.
    popup->MultiplyButton->Press();
    ASSERT_TRUE(AdvanceUntil([&] { return Shows(popup->NextSecondButton); }, 10.0));
    EXPECT_FALSE(popup->MultiplyContainer->IsSwinging()) << "the swing does not start after the press";
    // With the gauge at 0 the video adds ExtraCoins(10, 0) = 0, so the balance stays at the base
    // paid on opening.
    EXPECT_EQ(model.coins, before + kStars);
    EXPECT_EQ(popup->StarsCountText->GetText(), "$" + std::to_string(kStars));
    Tap(popup->NextSecondButton.Get());
    ASSERT_TRUE(AdvanceUntil([&] { return !scene.empty(); }, 6.0));
    EXPECT_EQ(model.coins, before + kStars);
    EXPECT_EQ(bank, "$" + std::to_string(before + kStars));
}

// The multiply button used to stay live during the success flight and during Home's flight.
TEST_F(VictoryFlow, MultiplyIsDeadOncePressedAndOnHome) {
    // Two wins in one scene: the first presses multiply again and again after its tap, the second
    // after Home.
    StartPuzzle(true, false);
    ASSERT_TRUE(AdvanceUntil([] { return Services::AdsService->HasRewardedVideo(); }, 5.0));
    NoRoomDue(7);
    auto& model = *Services::GameDataModel;
    const int before = model.coins;
    VictoryPopup* popup = Win(6);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(AdvanceUntil([&] { return popup->MultiplyContainer->CurrentMultiplier == 2; }, 3.0));
    Tap(popup->MultiplyButton.Get());
    // During the video and the multiplied flight a second press does nothing.
    for (int i = 0; i < 3; ++i) {
        // Three tries 0.6 s apart reach over the first 1.8 s after the tap. Press returns false
        // when the button does not take it.
        engine.Advance(0.6);
        EXPECT_FALSE(popup->MultiplyButton->Press());
    }
    ASSERT_TRUE(AdvanceUntil([&] { return Shows(popup->NextSecondButton); }, 10.0));
    EXPECT_EQ(videoRequests, 1);
    // 10 on opening and 10 more for x2. A second press that got through would show here or in the
    // request count.
    EXPECT_EQ(model.coins, before + 2 * kStars);
    Tap(popup->NextSecondButton.Get());
    ASSERT_TRUE(AdvanceUntil([&] { return !scene.empty(); }, 6.0));
    // Lets the first popup finish closing before the next win.
    engine.Advance(1.0);

    // Home while the offer stands: the multiplier can no longer start a video.
    scene.clear();
    videoRequests = 0;
    // The first win used up its video, so the offer needs another one loaded.
    ASSERT_TRUE(AdvanceUntil([] { return Services::AdsService->HasRewardedVideo(); }, 5.0));
    // The level goes up to 8 with the last visit on 7, so no visit is due. The rooms are reached
    // because Home was pressed.
    popup = Win(7);
    ASSERT_NE(popup, nullptr);
    engine.Advance(0.5);
    ASSERT_TRUE(Shows(popup->MultiplyButton));
    Tap(popup->GoToHomeButton.Get());
    EXPECT_FALSE(popup->MultiplyButton->Press());
    ASSERT_TRUE(AdvanceUntil([&] { return !scene.empty(); }, 6.0));
    EXPECT_EQ(scene, "rooms");
    EXPECT_EQ(videoRequests, 0);
}

// The spinner used to turn backwards, and the end of a video closed whatever spinner was open.
TEST_F(VictoryFlow, TheSpinnerTurnsForwardAndAVideoClosesOnlyTheSpinnerItsPressOpened) {
    // Two wins: in the first the press opens its own spinner, in the second another spinner is
    // already open.
    StartPuzzle(true, false);
    ASSERT_TRUE(AdvanceUntil([] { return Services::AdsService->HasRewardedVideo(); }, 5.0));
    NoRoomDue(7);
    VictoryPopup* popup = Win(6);
    ASSERT_NE(popup, nullptr);
    engine.Advance(0.5);
    PressChecked(popup->MultiplyButton.Get());
    Popups::EmptyPopup* spinner = OpenSpinner();
    ASSERT_NE(spinner, nullptr) << "the press covers the video with the spinner";
    engine.Advance(0.5);
    // The angle is read in the range up to 360, so half a second of backward turning would show as
    // a value just under 360. The two bounds together tell the direction, not only that it moved.
    const float turned = spinner->Spinner->LocalEulerAngles().z;
    EXPECT_GT(turned, 1.0f) << "a forward turn, towards +360";
    EXPECT_LT(turned, 180.0f);
    ASSERT_TRUE(AdvanceUntil([&] { return Shows(popup->NextSecondButton); }, 10.0));
    EXPECT_EQ(OpenSpinner(), nullptr) << "its own spinner closes with the video";
    PressChecked(popup->NextSecondButton.Get());
    ASSERT_TRUE(AdvanceUntil([&] { return !scene.empty(); }, 6.0));
    engine.Advance(1.0);

    // A spinner someone else holds open refuses the press its own; the video's end leaves it open.
    scene.clear();
    ASSERT_TRUE(AdvanceUntil([] { return Services::AdsService->HasRewardedVideo(); }, 5.0));
    NoRoomDue(8);
    popup = Win(7);
    ASSERT_NE(popup, nullptr);
    engine.Advance(0.5);
    // Opened before the press, so the popup finds a spinner that is not its own.
    auto* other = Cube::Popups::PopupsManager::Instance->Show<Popups::EmptyPopup>();
    ASSERT_NE(other, nullptr);
    popup->OnMultiplyPressed();  // under that spinner's dim no tap reaches the button
    // The multiplier is the sign that the video ended with success, since the spinner cannot serve
    // as one here.
    ASSERT_TRUE(AdvanceUntil([&] { return popup->Multiplier() >= 2; }, 5.0)) << "the video was watched";
    // One more second, so that a late close of the foreign spinner would be seen.
    engine.Advance(1.0);
    EXPECT_EQ(OpenSpinner(), other);
    // The test opened this window, so the test closes it.
    Cube::Popups::PopupsManager::Instance->Hide(other);
}

// The room rule used to be read at the press, seconds before the player is sent on.
TEST_F(VictoryFlow, TheRoomRuleIsReadWhenTheInterstitialIsDone) {
    StartPuzzle(false, false);
    // At the press no visit is due. A rule read then would lead to "game".
    NoRoomDue(7);
    VictoryPopup* popup = Win(6);
    ASSERT_NE(popup, nullptr);
    engine.Advance(0.5);
    PressChecked(popup->NextSecondButton.Get());
    // Makes sure the change below falls between the press and the interstitial; otherwise the test
    // would prove nothing about when the rule is read.
    ASSERT_TRUE(interstitials.empty()) << "the coins still fly";
    // A visit falls due during the flight: the last one long ago, anything in the room affordable.
    Services::GameDataModel->coins = 100000;
    // The raised level is 7, so the last visit is now six levels back.
    Services::RoomsDataModel->LastVisitLevel->SetValue(1);
    ASSERT_TRUE(AdvanceUntil([&] { return !scene.empty(); }, 6.0));
    EXPECT_EQ(scene, "rooms");
}

// Zones are measured by the distance from the middle, whatever the side, and pay 5, 4, 3 and 2
// outwards. Each limit belongs to its inner zone: 100 gives 4, and -100.5 lies past 100 but within
// 170, so 3. Past 240 no zone matches and the previous value stays, which is why 240.5 keeps 3 and
// 500 keeps 0.
TEST(VictoryRules, GaugeMapsEachZoneInclusiveAndKeepsTheLastBeyondIt) {
    const std::vector<int> states{40, 100, 170, 240};
    struct Case {
        float x;
        int previous, expected;
    };
    const Case cases[] = {{0, 0, 5},   {40, 0, 5},      {-40, 0, 5},    {40.01f, 5, 4},
                          {100, 0, 4}, {-100.5f, 0, 3}, {170, 0, 3},    {170.01f, 3, 2},
                          {240, 0, 2}, {-240, 0, 2},    {240.5f, 3, 3}, {500, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Popups::Victory::MultiplierAt(c.x, states, c.previous), c.expected);
    }
    // Whatever the gauge held, a won video never pays less than the base.
    EXPECT_EQ(Popups::Victory::ExtraCoins(10, 0), 0);
    EXPECT_EQ(Popups::Victory::ExtraCoins(10, -3), 0);
    // ExtraCoins is the part above the base already paid: 10 * (3 - 1) = 20. PaidReward includes
    // the base, so x4 gives 40.
    EXPECT_EQ(Popups::Victory::ExtraCoins(10, 3), 20);
    EXPECT_EQ(Popups::Victory::PaidReward(10, 0), 10);
    EXPECT_EQ(Popups::Victory::PaidReward(10, 4), 40);
}

// A visit needs three things together: the raised level at HomeButtonStartLevel or above,
// something affordable, and at least LevelsWithoutVisitRoom levels since the last visit. 10 - 8 =
// 2 is too few, 10 - 7 = 3 is enough.
TEST(VictoryRules, RoomRuleAtItsBoundaries) {
    GameMeta meta;  // HomeButtonStartLevel 4, LevelsWithoutVisitRoom 3
    struct Case {
        const char* name;
        int raised, last;
        bool coins, expected;
    };
    const Case cases[] = {
        {"below HomeButtonStartLevel", 3, 0, true, false},
        {"at HomeButtonStartLevel, a visit due", 4, 1, true, true},
        {"one level short of LevelsWithoutVisitRoom", 10, 8, true, false},
        {"exactly LevelsWithoutVisitRoom", 10, 7, true, true},
        {"nothing affordable", 10, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Popups::Victory::GoesToRoom(c.raised, meta, c.coins, c.last), c.expected);
    }
    // The offer starts exactly at StartQTELevel, and without a loaded video no level is high
    // enough.
    EXPECT_FALSE(Popups::Victory::OffersMultiplier(true, meta.StartQTELevel - 1, meta));
    EXPECT_TRUE(Popups::Victory::OffersMultiplier(true, meta.StartQTELevel, meta));
    EXPECT_FALSE(Popups::Victory::OffersMultiplier(false, 50, meta));
}

// Each text breaks one rule and leaves the other settings out. One bad value refuses the whole
// file, not just its own field.
TEST(VictorySettings, SettingsThatCannotDriveThePopupAreRefusedAtLoad) {
    engine::testing::TempDir dir;
    struct Case {
        const char* json;
        const char* error;
    };
    // The last zone must reach the Amplitude, or the arrow could stand where no zone matches.
    const Case cases[] = {
        {R"({"MultiplyStates": [10, 20, 30, 40, 240]})", "MultiplyStates has 5 entries, not 1 to 4"},
        {R"({"MultiplyStates": []})", "MultiplyStates has 0 entries, not 1 to 4"},
        {R"({"MultiplyStates": [40, 30, 240]})", "MultiplyStates is not ascending from 0"},
        {R"({"MultiplyStates": [40, 100, 200]})", "MultiplyStates ends at 200, below Amplitude 240"},
        {R"({"CountThrowStars": 0})", "CountThrowStars 0 is below 1"},
        {R"({"Duration": 0})", "Duration is not above 0"},
        {R"({"Level5Token": "abc"})", "a level token is not 6 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto file = dir.Write("VictoryPopup.json", c.json);
        // A new capture for each case, so an error logged for an earlier text cannot satisfy this
        // one.
        engine::ScopedLogCapture log;
        const auto settings = Popups::Victory::VictorySettings::Load(file);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 std::string(c.error) + "; the default victory settings are used"));
        // For the cases that set these two fields, this also shows that the refused value did not
        // stay behind.
        EXPECT_EQ(settings.MultiplyStates, (std::vector<int>{40, 100, 170, 240}));
        EXPECT_EQ(settings.CountThrowStars, 5);
    }
    // The game's own file must pass the same check.
    const auto authored =
        Popups::Victory::VictorySettings::Load(engine::Paths::ContentDir() / "config" / "VictoryPopup.json");
    EXPECT_EQ(authored.Problem(), "");
}

}  // namespace

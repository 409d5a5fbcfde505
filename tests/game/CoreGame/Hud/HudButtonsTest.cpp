// The top bar and the hint, undo and home buttons on the scene's own HUD, pressed by pointer events:
// counts and badges follow the model, the locked hint button only clicks, the undo press only clicks and
// fires UndoSignal, the home badge follows the coins, the seconds counter stands still while paused and
// the pause button opens the pause popup only when nothing holds it back.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/CoreGame/TopBar/HintButton.h"
#include "game/CoreGame/TopBar/HomeButton.h"
#include "game/CoreGame/TopBar/TopBar.h"
#include "game/CoreGame/TopBar/UndoButton.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Loading/LoadingSignals.h"
#include "game/Popups/Pause/PausePopup.h"
#include "game/Popups/PopupsManager.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"
#include "game/Tutorial/Signals/TutorialSignals.h"
#include "tests/game/CoreGame/Hud/HudFixture.h"

namespace {

using namespace Cube::Signals;
using Sounds::Signals::PlaySoundSignal;

// Presses the HUD's buttons with pointer events and checks what each press sends out and what the
// buttons show. StartHud comes first. Counters are then subscribed to the bus before the press
// they measure, and keep counting through the pointer they return. The data model feeds the
// badges: a test changes hints, undos or coins there and expects the buttons to follow without
// stepping a frame itself.
class HudButtons : public testing_game::HudScene {
  protected:
    int* Clicks() {
        auto* n = new int(0);
        // The list owns the counter, so the returned pointer and the handler's copy of it stay
        // valid as long as the list does. The address is also the key of the subscription, which
        // lets several counters listen side by side.
        clickCounts.emplace_back(n);
        Bus().Subscribe<PlaySoundSignal>(
            n, std::function<void(const PlaySoundSignal*)>([n](const PlaySoundSignal* s) {
                // Other sounds use the same signal, so the name decides.
                if (s && s->Name == "click") ++*n;
            }));
        return n;
    }
    Cube::Popups::PopupsManager& Popups() { return *Cube::Popups::PopupsManager::Instance; }
    std::vector<std::unique_ptr<int>> clickCounts;
};

TEST_F(HudButtons, TheHintAndUndoBadgesFollowTheirCounts) {
    StartHud();
    auto& model = *Services::GameDataModel;
    Quillo::HintButton& hint = *hud.hintButton;
    Cube::UndoButton& undo = *hud.undoButton;
    struct Row {
        int count;
        bool badge;
        const char* hintText;
        const char* undoText;
    };
    // The badge goes on, off, on and off, so each row has to undo the state left by the one
    // before. A count of -1 must look just like 0.
    for (const Row& row : {Row{3, true, "x3", "3"}, Row{0, false, nullptr, nullptr},
                           Row{12, true, "x12", "12"}, Row{-1, false, nullptr, nullptr}}) {
        SCOPED_TRACE(row.count);
        model.SetHints(row.count);
        // AddUndos takes a change, not a total, so the difference is passed: going from 12 to -1
        // adds -13.
        model.AddUndos(row.count - model.undos);
        EXPECT_EQ(Shown(hint.Badge), row.badge);
        EXPECT_EQ(Shown(hint.Ads), !row.badge) << "the watch-video icon when none is left";
        EXPECT_FALSE(Shown(hint.Price)) << "the price is never shown";
        EXPECT_EQ(Shown(undo.Badge), row.badge);
        EXPECT_EQ(Shown(undo.Ads), !row.badge);
        // A null text marks rows with a hidden badge, where the count's text does not matter.
        if (row.hintText) {
            EXPECT_EQ(hint.Count->GetText(), row.hintText);
            EXPECT_EQ(undo.Count->GetText(), row.undoText);
        }
    }
}

TEST_F(HudButtons, TheHintButtonClicksAlwaysAndAsksForAHintOnlyWhenUnlocked) {
    StartHud();
    auto& model = *Services::GameDataModel;
    Quillo::HintButton& hint = *hud.hintButton;
    auto* image = hint.GetComponent<engine::ui::Image>();
    int* clicks = Clicks();
    int* hints = Count<HintSignal>();
    model.SetHints(3);

    hint.LockButton();
    EXPECT_EQ(image->GetSprite(), hint.LockedSprite);
    // Without this, an image with no sprite would match a button with no locked sprite.
    EXPECT_NE(hint.LockedSprite, nullptr);
    EXPECT_FALSE(Shown(hint.Badge) || Shown(hint.Ads) || Shown(hint.Price)) << "locked: nothing on it";
    model.SetHints(4);
    EXPECT_FALSE(Shown(hint.Badge)) << "a count change leaves a locked button as it is";
    // The lock does not disable the button: the press still arrives and sounds, and just the
    // HintSignal is held back.
    ASSERT_TRUE(Press(ButtonOf(&hint)));
    EXPECT_EQ(*clicks, 1);
    EXPECT_EQ(*hints, 0);

    hint.UnlockButton();
    EXPECT_EQ(image->GetSprite(), hint.UnlockedSprite);
    EXPECT_TRUE(Shown(hint.Badge));
    // The count went from 3 to 4 while the button was locked, so unlocking has to read the model
    // again and not bring back the old text.
    EXPECT_EQ(hint.Count->GetText(), "x4");
    ASSERT_TRUE(Press(ButtonOf(&hint)));
    EXPECT_EQ(*clicks, 2);
    EXPECT_EQ(*hints, 1);

    // An empty stock does not block the signal. A handler of HintSignal therefore can not take it
    // as proof that a hint is left.
    model.SetHints(0);
    ASSERT_TRUE(Press(ButtonOf(&hint)));
    EXPECT_EQ(*hints, 2) << "with none left it still asks (the controller offers the video)";
    EXPECT_TRUE(Shown(hint.Ads));
}

TEST_F(HudButtons, TheUndoButtonOnlyClicksAndFiresUndo) {
    StartHud();
    int* clicks = Clicks();
    int* undos = Count<UndoSignal>();
    // Makes sure there are undos to spend, so an unchanged count below means the button took none.
    Services::GameDataModel->AddUndos(2);
    const int before = Services::GameDataModel->undos;
    ASSERT_TRUE(Press(ButtonOf(hud.undoButton)));
    EXPECT_EQ(*clicks, 1);
    EXPECT_EQ(*undos, 1);
    EXPECT_EQ(Services::GameDataModel->undos, before) << "nothing handles the undo";
    EXPECT_EQ(hud.undoButton->Count->GetText(), std::to_string(before));
}

TEST_F(HudButtons, TheHomeBadgeFollowsWhetherTheCoinsBuySomethingInTheRoom) {
    // The badge needs a room with something left to colour, which the authored configuration
    // supplies.
    StartHud(ContentMeta());
    auto& model = *Services::GameDataModel;
    auto& rooms = *Services::RoomsDataModel;
    CoreGame::HomeButton& home = *hud.homeButton;
    // Adding the negated balance brings the coins to exactly 0, whatever the player started with.
    model.AddCoins(-model.coins);
    EXPECT_FALSE(rooms.HasCoinsToBuild());
    EXPECT_FALSE(home.Badge->ActiveSelf());
    model.AddCoins(100000);
    // A precondition for the badge check: if the room had nothing to buy, no amount of coins would
    // light the badge.
    ASSERT_TRUE(rooms.HasCoinsToBuild()) << "the authored room has something to colour";
    EXPECT_TRUE(home.Badge->ActiveSelf()) << "it follows the balance at once";
    model.AddCoins(-model.coins);
    EXPECT_FALSE(home.Badge->ActiveSelf());

    int* roomScene = Count<ShowRoomSceneSignal>();
    ASSERT_TRUE(Press(ButtonOf(&home)));
    EXPECT_EQ(*roomScene, 1) << "the press leads to the room scene";
}

TEST_F(HudButtons, TheTopBarCountsStarsAndScaledSecondsFromEachSetup) {
    StartHud();
    Cube::TopBar& bar = *hud.topBar;
    bar.Setup();
    // A counter left over from the first call would count alongside the second, and the 2.5
    // seconds below would read about 4 instead of 2.
    bar.Setup();  // twice: still one counter
    for (int i = 0; i < 3; ++i) Bus().Fire<IncrementStarSignal>();
    EXPECT_EQ(bar.stars, 3);
    EXPECT_EQ(bar.CoinsText->GetText(), "3");
    engine.Advance(2.5);
    // Whole seconds are shown, so 2.5 reads as 2.
    EXPECT_EQ(bar.AllTime(), 2);
    engine::Time::SetTimeScale(0.0f);
    engine.Advance(10.0);
    EXPECT_EQ(bar.AllTime(), 2) << "paused time is not counted";
    engine::Time::SetTimeScale(1.0f);
    engine.Advance(1.0);
    // The scaled time is 2.5 before the pause and 1.0 after it, 3.5 in all, which reads as 3. The
    // 10 seconds in between add nothing.
    EXPECT_EQ(bar.AllTime(), 3);

    bar.Setup();
    EXPECT_EQ(bar.stars, 0);
    EXPECT_EQ(bar.AllTime(), 0);
    EXPECT_EQ(bar.CoinsText->GetText(), "0");
    // The extra tenth keeps the check off the exact edge of the second.
    engine.Advance(1.1);
    EXPECT_EQ(bar.AllTime(), 1);
}

TEST_F(HudButtons, ThePauseButtonOpensThePausePopupUnlessATutorialOrAPopupHoldsIt) {
    using Tutorial::Signals::TutorialEndedSignal;
    using Tutorial::Signals::TutorialStartedSignal;
    StartHud();
    int* clicks = Clicks();
    struct Row {
        bool tutorial;
        bool popupOpen;
        int clicks;
        bool opens;
    };
    // The two holds act at different points. A tutorial stops the press before the click sound,
    // with or without a popup, while a popup alone lets the click sound and stops just the
    // opening. The row that opens the pause popup is last, so no other row finds it already open.
    for (const Row& row : {Row{true, false, 0, false}, Row{true, true, 0, false}, Row{false, true, 1, false},
                           Row{false, false, 1, true}}) {
        SCOPED_TRACE(std::string("tutorial ") + (row.tutorial ? "on" : "off") + ", popup " +
                     (row.popupOpen ? "open" : "closed"));
        *clicks = 0;
        if (row.tutorial) Bus().Fire<TutorialStartedSignal>();
        if (row.popupOpen) Bus().Fire(ChangePauseSignal(true));  // as any popup's opening does
        ASSERT_TRUE(Press(hud.pauseButton));
        EXPECT_EQ(*clicks, row.clicks);
        EXPECT_EQ(Popups().IsShowed<Cube::Popups::Pause::PausePopup>(), row.opens);
        // Both holds are released after each row, whether or not the row set them, so the next one
        // starts from neither.
        Bus().Fire<TutorialEndedSignal>();
        Bus().Fire(ChangePauseSignal(false));
    }
}

}  // namespace

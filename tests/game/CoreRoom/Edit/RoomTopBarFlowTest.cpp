// The room top bar's balance count and buttons, and the play button.

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/CoreRoom/TopBar/PlayButton.h"
#include "game/CoreRoom/TopBar/RoomTopBar.h"
#include "game/Popups/NotEnoughStar/NotEnoughStarPopup.h"
#include "game/Popups/Settings/SettingsPopup.h"
#include "tests/game/CoreRoom/Edit/RoomEditFixture.h"

namespace {

using namespace testing_game;

// Reads the label itself rather than the balance behind it, so the checks see what the player
// sees, halfway values included.
class RoomTopBarFlow : public RoomEditScene {
  protected:
    std::string Label() const { return stage.topBar.bar->CoinsCount->GetText(); }
};

TEST_F(RoomTopBarFlow, TheBalanceShowsAtOnceAndCountsToEveryChangeWithOneSound) {
    StartStage();
    EXPECT_EQ(Label(), "150");
    EXPECT_EQ(Count("add-coins"), 0) << "entering plays no count";

    SetCoins(400);
    // The count is over within 0.7 seconds; the label has to rest on 400 here, or the midway
    // bounds below would mean nothing.
    engine.Advance(0.7);
    ASSERT_EQ(Label(), "400");
    const int before = Count("add-coins");
    // A paid colouring: the coin model's update starts the count, the rooms model's finds nothing new.
    ASSERT_TRUE(OpenPanel(2));
    ASSERT_TRUE(Press(SampleButton(0)));
    ASSERT_TRUE(Press(stage.panel.apply));
    EXPECT_EQ(Count("add-coins"), before + 1);
    // The colouring costs 150, so the label runs from 400 down to 250. After 0.3 seconds it must
    // be strictly between the two, and 0.4 more completes the 0.7.
    engine.Advance(0.3);
    const int midway = std::stoi(Label());
    EXPECT_GT(midway, 250);
    EXPECT_LT(midway, 400);
    engine.Advance(0.4);
    EXPECT_EQ(Label(), "250");
    EXPECT_EQ(stage.topBar.bar->CoinsValue, 250);

    Rooms().FireUpdate();
    EXPECT_EQ(Count("add-coins"), before + 1) << "an update with the balance unchanged is silent";

    // Two changes within one count end on the newest balance.
    SetCoins(300);
    // At 0.2 seconds the count towards 300 is still running, so the second change arrives in the
    // middle of it.
    engine.Advance(0.2);
    SetCoins(320);
    engine.Advance(0.7);
    EXPECT_EQ(Label(), "320");
}

TEST_F(RoomTopBarFlow, TheButtonsOpenTheirPopupsWhateverTheBalance) {
    StartStage();
    SetCoins(100000);
    ASSERT_TRUE(Press(stage.topBar.coins));
    EXPECT_TRUE(IsPopupOpen<Popups::NotEnoughStarPopup>());
    Cube::Popups::PopupsManager::Instance->Hide<Popups::NotEnoughStarPopup>();
    engine.Advance(0.5);
    ASSERT_TRUE(Press(stage.topBar.settings));
    EXPECT_TRUE(IsPopupOpen<::Popups::SettingsPopup>());
    EXPECT_EQ(Count("click"), 0) << "neither button sounds";
}

TEST_F(RoomTopBarFlow, ThePlayButtonReadsTheNextLevelAndLeadsToThePuzzle) {
    Boot(RoomEditMeta());
    // Set after Boot, since the level is reached through the services, and before the stage loads,
    // so that the button already finds level 12.
    Services::GameDataModel->level = 12;
    RecordSignals();
    LoadRoomEditStage(engine, stage);
    EXPECT_EQ(stage.play.play->Label->GetText(), "Level 12");
    int* toPuzzle = Count<Cube::Signals::ShowCoreSceneSignal>();
    ASSERT_TRUE(Press(stage.play.button));
    EXPECT_EQ(*toPuzzle, 1);
    EXPECT_EQ(Count("click"), 0);
}

}  // namespace

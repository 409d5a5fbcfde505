// The colouring interaction tapped through: edit points, the colour panel and the purchase command.

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Popups/NotEnoughStar/NotEnoughStarPopup.h"
#include "tests/game/CoreRoom/Edit/RoomEditFixture.h"

namespace {

using namespace testing_game;
using Room::EditPointState;
using Room::Tutorial::RoomTutorialTrigger;

// Adds nothing to RoomEditScene but a suite name. Each test calls StartStage first; the stage, the
// recorded signals and the starting balance of 150 coins come from there.
class ColorPanelFlow : public RoomEditScene {};

// All cases run on one stage, one after another. Each sets its own colour and balance, and the
// signal checks compare with counts read at the start of the case.
TEST_F(ColorPanelFlow, ApplyChargesOnceWhenTheCoinsSufficeAndOpensNotEnoughStarsOtherwise) {
    struct Case {
        const char* name;
        int balance;
        int object;  // prices 50, 100, 150
        int stored;  // -1 uncoloured
        int pick;    // -1 no sample chosen
        // Coins taken by Apply; 0 when nothing is bought.
        int charged;
        // The colour index kept after Apply, with -1 for an object that is still uncoloured.
        int storedAfter;
        bool popup;
    };
    // The first two rows stand on either side of the price of 100: a balance of 100 pays and ends
    // at 0, while 99 keeps its coins, stores nothing and opens the popup.
    const Case cases[] = {
        {"balance equal to the price", 100, 1, -1, 2, 100, 2, false},
        {"one coin short", 99, 1, -1, 2, 0, -1, true},
        {"the stored colour chosen again", 500, 0, 1, 1, 0, 1, false},
        {"nothing chosen on an uncoloured object", 500, 2, -1, -1, 0, -1, false},
        {"a recolour costs the full price again", 500, 2, 0, 1, 150, 1, false},
    };
    StartStage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored before the panel opens, so that the panel starts from this colour.
        Rooms().SetObjectColor(c.object, c.stored);
        SetCoins(c.balance);
        const int colorized = Count(RoomTutorialTrigger::ObjectColorized);
        const int ends = editEnds;
        ASSERT_TRUE(OpenPanel(c.object));
        // Without a pick, Apply acts on the panel just as it opened.
        if (c.pick >= 0) {
            ASSERT_TRUE(Press(SampleButton(c.pick)));
        }
        ASSERT_TRUE(Press(stage.panel.apply));
        EXPECT_EQ(Coins(), c.balance - c.charged);
        EXPECT_EQ(Rooms().GetColorIndex(c.object), c.storedAfter);
        EXPECT_EQ(IsPopupOpen<Popups::NotEnoughStarPopup>(), c.popup);
        // Goes up in every case, also when nothing was bought: the trigger marks that Apply ended
        // the edit, not that coins were spent.
        EXPECT_EQ(Count(RoomTutorialTrigger::ObjectColorized), colorized + 1);
        EXPECT_EQ(editEnds, ends + 1);
        for (auto* point : stage.points) EXPECT_EQ(point->state, EditPointState::ENABLED);
        if (c.popup) {
            // Taps go through hit-testing, so a popup left open would stand between the next case
            // and its edit point.
            Cube::Popups::PopupsManager::Instance->Hide<Popups::NotEnoughStarPopup>();
        }
        engine.Advance(0.5);
    }
}

TEST_F(ColorPanelFlow, OneEditAtATimeAndEveryPointIsEnabledAgainAfterCancel) {
    StartStage();
    ASSERT_TRUE(OpenPanel(0));
    EXPECT_EQ(stage.points[0]->state, EditPointState::SELECTED);
    EXPECT_EQ(stage.points[1]->state, EditPointState::DISABLED);
    // Counted with the panel already open, so the click and the trigger from opening point 0 are
    // left out of the comparison.
    const int clicks = Count("click");
    const int opened = Count(RoomTutorialTrigger::ObjectEditPointSelected);
    // The tap itself succeeds, as the press lands on the button. It is the point that ignores it
    // while DISABLED, which the unchanged counts and ObjectIndex show.
    ASSERT_TRUE(TapPoint(1));
    EXPECT_EQ(Count("click"), clicks) << "a disabled point plays no sound";
    EXPECT_EQ(Count(RoomTutorialTrigger::ObjectEditPointSelected), opened);
    EXPECT_EQ(stage.panel.panel->ObjectIndex, 0);
    ASSERT_TRUE(Press(stage.panel.cancel));
    // Lets the panel slide out fully before its position is compared with HiddenY.
    engine.Advance(0.4);
    for (auto* point : stage.points) EXPECT_EQ(point->state, EditPointState::ENABLED);
    EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(stage.panel.panel->GetGameObject())->AnchoredPosition().y,
                    Room::SelectObjectColorPanel::HiddenY);
    ASSERT_TRUE(OpenPanel(1)) << "another point can be tapped once the edit ended";
    EXPECT_EQ(stage.panel.panel->ObjectIndex, 1);
}

TEST_F(ColorPanelFlow, AnUncolouredPointPulsesOnlyWhileTheBalanceCoversItsPrice) {
    StartStage();  // 150 coins: every point pulses
    // Gives the three points three different situations at 120 coins: 0 is coloured, 1 costs 100
    // and can be paid, 2 costs 150 and cannot.
    Rooms().SetObjectColor(0, 1);
    SetCoins(120);
    // An edit disables every point and so stops the pulses; its end lights only what 120 coins pay for.
    ASSERT_TRUE(OpenPanel(0));
    ASSERT_TRUE(Press(stage.panel.cancel));
    // One frame for the animators to take up the state set when the edit ended.
    engine.Step(1);
    auto animation = [&](int i) {
        return stage.points[static_cast<std::size_t>(i)]->Animator->CurrentStateName();
    };
    auto sprite = [&](int i) {
        return stage.points[static_cast<std::size_t>(i)]->SpriteRenderer->GetSprite();
    };
    EXPECT_EQ(animation(0), Room::IdleEditorPointAnimation) << "a coloured point never pulses";
    EXPECT_EQ(sprite(0), stage.points[0]->DisabledSprite);
    EXPECT_EQ(animation(1), Room::ActiveEditorPointAnimation);
    EXPECT_EQ(sprite(1), stage.points[1]->NormalSprite);
    EXPECT_NE(animation(2), Room::ActiveEditorPointAnimation) << "150 is more than 120";
    // Lack of coins stops the pulse but not the normal look; DisabledSprite is for the coloured
    // point.
    EXPECT_EQ(sprite(2), stage.points[2]->NormalSprite);
    // Gives the sprite checks above their meaning: if both sprites were the same, they would pass
    // whatever the point showed.
    EXPECT_NE(stage.points[0]->NormalSprite, stage.points[0]->DisabledSprite);
}

TEST_F(ColorPanelFlow, ThePanelShowsOneOpaqueSamplePerColourTheStoredOneMarkedAndThePriceSpaced) {
    StartStage();
    Rooms().SetObjectColor(0, 2);
    // TapPoint rather than OpenPanel, because the next check needs the moment before the 0.4 s
    // slide has run.
    ASSERT_TRUE(TapPoint(0));
    EXPECT_EQ(Count(RoomTutorialTrigger::ColorPanelShowed), 0) << "announced when the slide ends";
    engine.Advance(0.4);
    EXPECT_EQ(Count(RoomTutorialTrigger::ColorPanelShowed), 1);
    EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(stage.panel.panel->GetGameObject())->AnchoredPosition().y,
                    Room::SelectObjectColorPanel::ShownY);
    EXPECT_EQ(stage.panel.panel->PriceLabel->GetText(), " 50 ");

    engine::GameObject* container = stage.panel.colorsContainer->GetGameObject();
    int active = 0, inactive = 0;
    // The conditional picks which counter to raise. Four samples and the template make five
    // children.
    for (std::size_t i = 0; i < container->ChildCount(); ++i)
        (container->ChildAt(i)->ActiveSelf() ? active : inactive) += 1;
    EXPECT_EQ(active, 4);
    EXPECT_EQ(inactive, 1) << "the template stays, inactive";
    const auto& items = stage.panel.panel->ColorItems();
    ASSERT_EQ(items.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // The mark is the selector's alpha: full on the stored colour, index 2, and half on the
        // others.
        EXPECT_FLOAT_EQ(items[static_cast<std::size_t>(k)]->SelectorRenderer->Color().a,
                        k == 2 ? 1.0f : 0.5f);
        EXPECT_FLOAT_EQ(items[static_cast<std::size_t>(k)]->ColorRenderer->Color().a, 1.0f);
    }
    // Colour 3 is configured half see-through, yet its sample above has alpha 1. The panel changes
    // the alpha for display and keeps the configured red.
    const glm::vec4 glass = Services::GameMeta->RoomsSettings[0].RoomObjectSettings[0].Colors[3];
    EXPECT_FLOAT_EQ(glass.a, 0.5f);
    EXPECT_FLOAT_EQ(items[3]->ColorSample.r, glass.r);

    // A choice previews without storing or charging and moves the mark.
    int fitted = -1;
    // Subscribed under `this`, so the fixture's destructor removes it together with the recorders.
    Bus().Subscribe<Room::ColorFittingSignal>(
        this, std::function<void(const Room::ColorFittingSignal*)>(
                  [&](const Room::ColorFittingSignal* s) { fitted = s->ColorIndex(); }));
    ASSERT_TRUE(Press(SampleButton(3)));
    EXPECT_EQ(fitted, 3);
    // Still the stored 2 while 3 is being previewed; storing and charging are left to Apply.
    EXPECT_EQ(Rooms().GetColorIndex(0), 2);
    EXPECT_EQ(Coins(), 150);
    EXPECT_FLOAT_EQ(items[3]->SelectorRenderer->Color().a, 1.0f);
    EXPECT_FLOAT_EQ(items[2]->SelectorRenderer->Color().a, 0.5f);
    EXPECT_EQ(Count(RoomTutorialTrigger::ColorSelected), 1);

    // Opening again for another object replaces the samples.
    ASSERT_TRUE(Press(stage.panel.cancel));
    engine.Advance(0.4);
    ASSERT_TRUE(OpenPanel(1));
    // Object 1 has three colours, so three samples and the template make four children. Samples
    // left over from object 0 would raise the child count above that.
    EXPECT_EQ(stage.panel.panel->ColorItems().size(), 3u);
    EXPECT_EQ(container->ChildCount(), 4u);
    EXPECT_EQ(stage.panel.panel->PriceLabel->GetText(), " 100 ");
}

// Uses no fixture, because it needs two engines in turn over the same data folder.
TEST(ColorPanelRestart, APurchaseIsChargedOnceAndKeptAcrossARestart) {
    // Declared outside the inner block, so the saved data outlives the first engine and is there
    // for the second.
    engine::testing::TempDir folder;
    {
        engine::testing::HeadlessEngine engine({.dataDir = folder.Path()});
        BootRoomEditGame(engine, RoomEditMeta());
        RoomEditStage stage;
        LoadRoomEditStage(engine, stage);
        ASSERT_EQ(Services::GameDataModel->GetCoins(), 150);
        ASSERT_TRUE(
            PressButton(engine, stage.points[1]->GetGameObject()->GetComponent<engine::ui::Button>()));
        engine.Advance(0.4);
        // ColorItems is filled when the panel opens, so the sample can be looked up only after the
        // point has been pressed.
        ASSERT_TRUE(PressButton(engine, stage.panel.panel->ColorItems()[2]
                                            ->GetGameObject()
                                            ->GetComponentInChildren<engine::ui::Button>()));
        ASSERT_TRUE(PressButton(engine, stage.panel.apply));
        engine.Advance(1.0);
        // 150 coins less the price of 100 for object 1.
        EXPECT_EQ(Services::GameDataModel->GetCoins(), 50);
        // The services are shut down while their engine still exists; it is destroyed at the end
        // of the block.
        Services::Shutdown();
    }
    engine::testing::HeadlessEngine engine({.dataDir = folder.Path()});
    // No stage is loaded this time, as the checks read just the data models. A purchase applied
    // again at boot would leave less than 50 coins.
    BootRoomEditGame(engine, RoomEditMeta());
    EXPECT_EQ(Services::GameDataModel->GetCoins(), 50) << "charged once";
    EXPECT_EQ(Services::RoomsDataModel->GetColorIndex(1), 2);
    EXPECT_EQ(Services::RoomsDataModel->GetColorIndex(0), -1);
    Services::Shutdown();
}

}  // namespace

namespace {

TEST_F(ColorPanelFlow, ASecondApplyAsThePanelSlidesAwayEndsNothingMore) {
    StartStage();
    SetCoins(500);
    const int ends = editEnds;
    ASSERT_TRUE(OpenPanel(1));
    ASSERT_TRUE(Press(SampleButton(2)));
    // Buys object 1 for 100, so 500 coins become 400. A second charge would leave 300.
    ASSERT_TRUE(Press(stage.panel.apply));
    // Still on the screen on its way down, but the leaving panel no longer takes a press there.
    const engine::ui::PressCheck again = engine::ui::CheckPress(*stage.panel.apply);
    EXPECT_FALSE(again) << "Apply takes a second press on its way down";
    // Presses that same place all the same, whatever lies there now, to show that the tap neither
    // ends a second edit nor charges again.
    ASSERT_TRUE(PressAnywhere(again.point));
    EXPECT_EQ(editEnds, ends + 1);
    EXPECT_EQ(Coins(), 400);
}

}  // namespace

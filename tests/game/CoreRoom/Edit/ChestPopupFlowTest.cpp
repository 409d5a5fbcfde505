// The gift chest: what it gives, paying once, doubling by video, and the opening animation that brings its
// buttons up.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/fx/AnimatorController.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenTap.h"
#include "engine/ui/Text.h"
#include "game/Popups/Chest/ChestPopup.h"
#include "tests/game/CoreRoom/Edit/RoomEditFixture.h"

namespace {

using namespace testing_game;
using Cube::Popups::Gift::ChestPopup;
using Cube::Popups::Gift::ChestSettings;
using Cube::Popups::Gift::ChestType;

// Runs on the RoomEditMeta settings, where the level chest gives 200 coins first and 3 hints
// later. StartStage has to come before OpenChest, because the stage builds the popup that
// OpenChest shows.
class ChestPopupFlow : public RoomEditScene {
  protected:
    // Show comes first and SetupChest then picks the award and fills in its label. Null comes back
    // when Show has no popup to give, so callers assert on the result.
    ChestPopup* OpenChest() {
        auto* chest = Cube::Popups::PopupsManager::Instance->Show<ChestPopup>();
        if (chest) chest->SetupChest(ChestType::LEVEL_CHEST);
        return chest;
    }
    // Asks the whole hierarchy, so a button that is active itself but sits under an inactive
    // parent counts as hidden. An unset reference counts as hidden too.
    static bool Shown(const engine::Ref<engine::ui::Button>& button) {
        return button && button->GetGameObject()->ActiveInHierarchy();
    }
    static int Hints() { return Services::GameDataModel->Hints(); }
};

TEST(ChestOpeningAnimation, TheAuthoredOpeningCallsShowButtonsAndPlayConfetti) {
    const auto controller = game::ChestOpeningAnimation();
    const engine::AnimatorState* opening = controller->FindState(game::kChestOpeningState);
    ASSERT_TRUE(opening && opening->clip);
    EXPECT_EQ(controller->DefaultState(), game::kChestOpeningState) << "every showing starts with it";
    bool buttons = false, confetti = false;
    for (const auto& event : opening->clip->Events()) {
        // A ShowButtons event timed after the end of the clip does not count.
        if (event.functionName == "ShowButtons") buttons = event.time <= opening->clip->Length();
        if (event.functionName == "PlayConfetti") confetti = true;
    }
    EXPECT_TRUE(buttons);
    EXPECT_TRUE(confetti);
}

TEST_F(ChestPopupFlow, TheFirstChestGivesItsFirstAwardOnceAndLaterChestsDrawFromTheList) {
    UseQuickAds(engine, false);
    StartStage();
    ChestPopup* chest = OpenChest();
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->AwardCount->GetText(), "x200");
    EXPECT_FALSE(Services::GameDataModel->GetChestGathered()) << "marked given with its payout, not before";
    // Stops just past the ShowButtons event: the buttons' moment has come, but the 2 s wait for
    // ReceiveBtn is still running.
    engine.Advance(game::kChestButtonsAt + 0.2);
    EXPECT_FALSE(Shown(chest->x2Btn)) << "no video ready";
    EXPECT_FALSE(Shown(chest->ReceiveBtn));
    engine.Advance(2.0);
    ASSERT_TRUE(Shown(chest->ReceiveBtn)) << "2 s after ShowButtons";
    ASSERT_TRUE(Press(chest->ReceiveBtn.Get()));
    EXPECT_EQ(Coins(), 150 + 200);
    EXPECT_TRUE(Services::GameDataModel->GetChestGathered());
    EXPECT_FALSE(IsPopupOpen<ChestPopup>());
    // Leaves time for a late second payout, which would show as 550 coins.
    engine.Advance(3.0);
    EXPECT_EQ(Coins(), 350) << "paid once";

    // Read before the second opening, so the check below is a difference and does not depend on
    // how many hints the game starts with.
    const int hints = Hints();
    // The gathered flag is set by now, so the award comes from ChestAwards. That list has a single
    // entry, 3 hints, which makes the draw certain. The same popup object is shown again, so
    // `chest` still points at it.
    ASSERT_TRUE(OpenChest());
    EXPECT_EQ(chest->AwardCount->GetText(), "x3");
    engine.Advance(game::kChestButtonsAt + 2.2);
    ASSERT_TRUE(Press(chest->ReceiveBtn.Get()));
    EXPECT_EQ(Hints(), hints + 3);
    EXPECT_EQ(Coins(), 350);
}

// The wheel used to be set back to 0 at each opening; it turns on from where the last closing left it.
TEST_F(ChestPopupFlow, EachOpeningTurnsTheWheelOnFromWhereItStood) {
    UseQuickAds(engine, false);
    StartStage();
    ChestPopup* chest = OpenChest();
    ASSERT_TRUE(chest);
    engine::Transform* wheel = chest->Wheel->GetTransform();
    engine.Advance(game::kChestButtonsAt + 2.2);
    const float stood = wheel->EulerAngles().z;
    ASSERT_GT(stood, 10.0f) << "the wheel turns while the chest is open";
    // The press is checked and injected directly and followed by two frames, so the test itself
    // sets how long the wheel may turn between the reading and the close.
    const engine::ui::PressCheck receive = engine::ui::CheckPress(*chest->ReceiveBtn);
    ASSERT_TRUE(receive) << receive.error;
    ASSERT_TRUE(engine::ui::InjectPress(receive));
    engine.Step(2);
    ASSERT_FALSE(IsPopupOpen<ChestPopup>());
    EXPECT_NEAR(wheel->EulerAngles().z, stood, 3.0f) << "closing stops it";
    // Read again because the wheel may have moved up to 3 degrees while closing. With `stood`
    // above 10, this is above 7, so a wheel put back to 0 would fail the check after the next
    // opening.
    const float closed = wheel->EulerAngles().z;
    ASSERT_TRUE(OpenChest());
    engine.Step(1);
    EXPECT_NEAR(wheel->EulerAngles().z, closed, 3.0f);
}

TEST_F(ChestPopupFlow, AVideoDoublesTheAwardAndPaysItOnce) {
    UseQuickAds(engine, true);
    StartStage();
    // The video has to be ready before ShowButtons runs, or x2Btn would stay hidden as in the test
    // without ads.
    ASSERT_TRUE(WaitForVideo());
    // Marks the first award as given, so this chest draws the 3 hints, which the video turns into
    // 6.
    Services::GameDataModel->SetChestGathered(true);
    const int hints = Hints();
    ChestPopup* chest = OpenChest();
    ASSERT_TRUE(chest);
    engine.Advance(game::kChestButtonsAt + 0.2);
    ASSERT_TRUE(Shown(chest->x2Btn));
    ASSERT_TRUE(Press(chest->x2Btn.Get()));
    // Holds when ReceiveBtn is either disabled or hidden; one of them is enough to stop the single
    // award from being taken as well.
    EXPECT_FALSE(chest->ReceiveBtn->IsActiveAndEnabled() && Shown(chest->ReceiveBtn));
    // Steps until the chest closes by itself. The limit of 400 frames turns a video that does not
    // finish into a failed check instead of an endless loop.
    for (int i = 0; i < 400 && IsPopupOpen<ChestPopup>(); ++i) engine.Step(1);
    EXPECT_FALSE(IsPopupOpen<ChestPopup>());
    EXPECT_EQ(chest->AwardCount->GetText(), "x6");
    EXPECT_EQ(Hints(), hints + 6);
    engine.Advance(3.0);
    EXPECT_EQ(Hints(), hints + 6) << "paid once";
}

TEST_F(ChestPopupFlow, AFailedVideoLeavesReceive) {
    UseQuickAds(engine, true, true);
    StartStage();
    ASSERT_TRUE(WaitForVideo());
    ChestPopup* chest = OpenChest();
    engine.Advance(game::kChestButtonsAt + 0.2);
    ASSERT_TRUE(Shown(chest->x2Btn));
    ASSERT_TRUE(Press(chest->x2Btn.Get()));
    // The chest stays open after a failed video, so the loop waits for x2Btn to go rather than for
    // the popup to close.
    for (int i = 0; i < 400 && Shown(chest->x2Btn); ++i) engine.Step(1);
    EXPECT_FALSE(Shown(chest->x2Btn));
    engine.Advance(2.5);
    ASSERT_TRUE(Press(chest->ReceiveBtn.Get()));
    // The plain first award on top of the starting balance: 150 + 200, with no doubling.
    EXPECT_EQ(Coins(), 350);
}

TEST_F(ChestPopupFlow, WithoutItsSettingsTheChestClosesAndAnEmptyListGivesTheFirstAward) {
    auto meta = RoomEditMeta();
    // Emptied before StartStage, since the game boots from this object and then holds it as const.
    meta->ChestSettings[0].ChestAwards.clear();
    StartStage(meta);
    // With the flag set the chest turns to its list, finds it empty and falls back to FirstAward.
    Services::GameDataModel->SetChestGathered(true);
    ChestPopup* chest = OpenChest();
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->AwardCount->GetText(), "x200") << "the first award stands in";
    engine.Advance(game::kChestButtonsAt + 2.2);
    ASSERT_TRUE(Press(chest->ReceiveBtn.Get()));
    EXPECT_EQ(Coins(), 350);

    // Shown without OpenChest, which would set up a LEVEL_CHEST.
    auto* manager = Cube::Popups::PopupsManager::Instance.Get();
    chest = manager->Show<ChestPopup>();
    ASSERT_TRUE(chest);
    // Has to exist before SetupChest, so that the message logged there is captured.
    engine::ScopedLogCapture log;
    chest->SetupChest(ChestType::STAR_CHEST);  // the test configuration holds none
    EXPECT_FALSE(IsPopupOpen<ChestPopup>());
    EXPECT_TRUE(log.Contains("ChestPopup: no chest of kind 0"));
    engine.Advance(4.0);
    EXPECT_EQ(Coins(), 350) << "nothing paid";
}

}  // namespace

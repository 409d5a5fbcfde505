// The puzzle's hint button and the victory popup on the real scene, headless, pressed only through
// injected pointer events: level 1 cleared by taps, Next to level 2, a hint that turns the next piece
// tapped.

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenTap.h"
#include "engine/ui/Text.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/TopBar/HintButton.h"
#include "game/DataModel/Commands/AddHintByAds/AddHintByAdsCommand.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/GamePrefs.h"
#include "game/DataModel/Signals/DataSignals.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Victory/VictoryPopup.h"
#include "tests/game/CoreGame/PuzzleSceneFixture.h"
#include "tests/game/Tutorial/LessonFlow.h"

namespace {

using CoreGame::Cube::CubeObject;

class PuzzleHudFlow : public testing_game::PuzzleScene {
  protected:
    [[nodiscard]] bool WaitPlaying() {
        for (int i = 0; i < 600 && !(controller && Controller().IsPlaying()); ++i) engine.Step(1);
        engine.Advance(1.0);  // the loading overlay fades out before anything under it takes a tap
        return controller && Controller().IsPlaying();
    }
    // The first piece for which `pick` holds and that shows on the screen.
    template <class Pick>
    CubeObject* Showing(Pick pick) {
        for (CubeObject* p : Controller().Board().allCubes)
            if (pick(*p) && engine::ui::VisiblePoint(*p->GetGameObject())) return p;
        return nullptr;
    }
    Quillo::HintButton* Hint() {
        return engine::SceneManager::Current()->FindObjectOfType<Quillo::HintButton>();
    }
    std::string HintLabel() { return Hint()->Count->GetText(); }
    engine::ui::Button* HintButton() { return Hint()->GetComponent<engine::ui::Button>(); }
};

TEST_F(PuzzleHudFlow, LevelOneClearedByTapsNextByTapThenAHintTurnsTheNextTappedPiece) {
    StartScene(ContentMeta(), 0);
    auto& model = *Services::GameDataModel;
    ASSERT_EQ(model.level, 1);
    ASSERT_TRUE(WaitPlaying());

    engine::ScopedLogCapture log;
    testing_game::FollowLessons(engine);  // the lessons take three of its pieces and a drag
    for (int taps = 0; taps < 20 && !Controller().Board().allCubes.empty(); ++taps) {
        auto free = Showing([&](CubeObject& p) { return Controller().Board().IsFree(p); });
        ASSERT_TRUE(free) << "level 1 clears by taps on free pieces";
        ASSERT_TRUE(Press(free));
    }
    ASSERT_TRUE(Controller().Board().allCubes.empty());
    for (int i = 0; i < 300 && !Controller().LevelWon(); ++i) engine.Step(1);
    ASSERT_TRUE(Controller().LevelWon());
    EXPECT_FALSE(log.Contains("(popup stand-in) open VictoryPopup")) << "the popup does open";

    auto* popups = Cube::Popups::PopupsManager::Instance.Get();
    ASSERT_NE(popups, nullptr);
    ASSERT_TRUE(popups->IsShowed<Popups::VictoryPopup>());
    auto* victory = dynamic_cast<Popups::VictoryPopup*>(popups->OpenWindows().back());
    ASSERT_NE(victory, nullptr);
    EXPECT_EQ(victory->Title->GetText(), "Level 1");
    EXPECT_EQ(model.level, 2) << "counted as complete when the popup opens";
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the popup pauses the puzzle";

    // It scales in first; then a tap at the button where it stands.
    engine.Advance(0.5);
    ASSERT_TRUE(Press(victory->NextSecondButton.Get())) << "no offer on level 1: the big Next";
    engine.Advance(3.0);  // the coin flight, then the interstitial's answer
    EXPECT_FALSE(popups->IsShowed<Popups::VictoryPopup>());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    ASSERT_TRUE(WaitPlaying());
    EXPECT_EQ(model.level, 2) << "Next raises nothing more";
    EXPECT_EQ(Controller().CurrentLevel->GetText(), "Level 2");
    EXPECT_FALSE(Controller().Board().allCubes.empty());

    // A run that began at level 1 keeps the hint button locked until the hint lesson of level 5.
    EXPECT_TRUE(Hint()->IsLocked());
    ASSERT_TRUE(Press(HintButton()));
    EXPECT_FALSE(Controller().ReverseCube());
}

TEST_F(PuzzleHudFlow, AHintTurnsTheNextTappedPieceAndWithNoneLeftAPressAsksForAVideo) {
    Store().SetInt(DataModel::GamePrefs::LEVEL, 6);  // past the lessons: the button is never locked
    StartScene(ContentMeta(), 0);
    auto& model = *Services::GameDataModel;
    ASSERT_TRUE(WaitPlaying());
    EXPECT_FALSE(Hint()->IsLocked());

    // The hint button follows the count, arms the reverse hint, and the piece tapped next turns.
    model.SetHints(2);
    EXPECT_EQ(HintLabel(), "x2");
    ASSERT_TRUE(Press(HintButton()));
    ASSERT_TRUE(Controller().ReverseCube());
    auto piece = Showing([](CubeObject&) { return true; });
    ASSERT_TRUE(piece);
    const auto type = piece->Type();
    ASSERT_TRUE(Press(piece));
    EXPECT_EQ(piece->Type(), CoreGame::Cube::Opposite(type));
    EXPECT_FALSE(Controller().ReverseCube());
    EXPECT_EQ(model.hints, 1);
    EXPECT_EQ(HintLabel(), "x1");

    // None left: the label offers the video, and a press asks for one instead of arming.
    int* videos = Count<DataModel::Commands::AddHintByAds::AddHintByAdsSignal>();
    model.SetHints(0);
    EXPECT_TRUE(Hint()->Ads->GetGameObject()->ActiveSelf()) << "the video icon shows";
    EXPECT_FALSE(Hint()->Badge->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(Press(HintButton()));
    EXPECT_EQ(*videos, 1);
    EXPECT_FALSE(Controller().ReverseCube());
}

TEST_F(PuzzleHudFlow, TheHintButtonLeavesTheBusWhenDestroyed) {
    StartScene(ContentMeta());
    Quillo::HintButton* hint = Hint();
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(Bus().IsSubscribed<DataModel::Signals::HintsUpdatedSignal>(hint));
    engine::Object::DestroyImmediate(hint->GetGameObject());
    EXPECT_FALSE(Bus().IsSubscribed<DataModel::Signals::HintsUpdatedSignal>(hint));
    Services::GameDataModel->SetHints(3);  // reaches no dead button
}

// A win whose popup the manager refuses (one is open already) is an error, not a set-up of nothing.
TEST_F(PuzzleHudFlow, AWinWhosePopupIsRefusedSaysSoAndSetsNothingUp) {
    StartScene(ContentMeta(), 0);
    ASSERT_TRUE(WaitPlaying());
    testing_game::FollowLessons(engine);
    for (int taps = 0; taps < 20 && !Controller().Board().allCubes.empty(); ++taps) {
        auto free = Showing([&](CubeObject& p) { return Controller().Board().IsFree(p); });
        ASSERT_TRUE(free);
        ASSERT_TRUE(Press(free));
    }
    // Every piece is on its way out; the popup opens before the first lands and the win comes.
    ASSERT_FALSE(Controller().LevelWon());
    ASSERT_NE(Cube::Popups::PopupsManager::Instance->Show<Popups::VictoryPopup>(), nullptr);
    const int coins = Services::GameDataModel->coins;
    engine::ScopedLogCapture log;
    for (int i = 0; i < 300 && !Controller().LevelWon(); ++i) engine.Step(1);
    ASSERT_TRUE(Controller().LevelWon());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GC] The victory popup could not open"));
    EXPECT_EQ(Services::GameDataModel->coins, coins) << "no stars paid by a popup that did not open";
}

}  // namespace

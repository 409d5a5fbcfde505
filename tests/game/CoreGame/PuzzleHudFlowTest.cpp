// The puzzle's hint button and victory popup stand-ins on the real scene, headless, pressed only through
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
#include "game/CoreGame/TopBar/HintButtonStandIn.h"
#include "game/DataModel/Commands/AddHintByAds/AddHintByAdsCommand.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Signals/DataSignals.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Victory/VictoryPopup.h"
#include "tests/game/CoreGame/PuzzleSceneFixture.h"

namespace {

using CoreGame::Cube::CubeObject;

class PuzzleHudFlow : public testing_game::PuzzleScene {
  protected:
    [[nodiscard]] bool WaitPlaying() {
        for (int i = 0; i < 600 && !(controller && Controller().IsPlaying()); ++i) engine.Step(1);
        engine.Advance(1.0);  // the loading overlay fades out before anything under it takes a tap
        return controller && Controller().IsPlaying();
    }
    void TapAt(glm::vec2 at) {
        engine::InputState::Current()->InjectMouseDown(at);
        engine::InputState::Current()->InjectMouseUp(at);
        engine.Step(2);
    }
    [[nodiscard]] bool Press(engine::ui::Button* button) {
        const std::optional<glm::vec2> at = button ? engine::ui::ScreenPoint(*button) : std::nullopt;
        if (!at) return false;
        TapAt(*at);
        return true;
    }
    // The first piece for which `pick` holds and that shows on the screen, with where it shows.
    template <class Pick>
    std::optional<std::pair<CubeObject*, glm::vec2>> Showing(Pick pick) {
        for (CubeObject* p : Controller().Board().allCubes)
            if (pick(*p))
                if (auto at = engine::ui::VisiblePoint(*p->GetGameObject())) return std::make_pair(p, *at);
        return std::nullopt;
    }
    Quillo::HintButtonStandIn* Hint() {
        return engine::SceneManager::Current()->FindObjectOfType<Quillo::HintButtonStandIn>();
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
    for (int taps = 0; taps < 20 && !Controller().Board().allCubes.empty(); ++taps) {
        auto free = Showing([&](CubeObject& p) { return Controller().Board().IsFree(p); });
        ASSERT_TRUE(free) << "level 1 clears by taps on free pieces";
        TapAt(free->second);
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

    // The hint button follows the count, arms the reverse hint, and the piece tapped next turns.
    model.SetHints(2);
    EXPECT_EQ(HintLabel(), "x2");
    ASSERT_TRUE(Press(HintButton()));
    ASSERT_TRUE(Controller().ReverseCube());
    auto piece = Showing([](CubeObject&) { return true; });
    ASSERT_TRUE(piece);
    const auto type = piece->first->Type();
    TapAt(piece->second);
    EXPECT_EQ(piece->first->Type(), CoreGame::Cube::Opposite(type));
    EXPECT_FALSE(Controller().ReverseCube());
    EXPECT_EQ(model.hints, 1);
    EXPECT_EQ(HintLabel(), "x1");

    // None left: the label offers the video, and a press asks for one instead of arming.
    int* videos = Count<DataModel::Commands::AddHintByAds::AddHintByAdsSignal>();
    model.SetHints(0);
    EXPECT_EQ(HintLabel(), "Video");
    ASSERT_TRUE(Press(HintButton()));
    EXPECT_EQ(*videos, 1);
    EXPECT_FALSE(Controller().ReverseCube());
}

TEST_F(PuzzleHudFlow, TheHintButtonLeavesTheBusWhenDestroyed) {
    StartScene(ContentMeta());
    Quillo::HintButtonStandIn* hint = Hint();
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(Bus().IsSubscribed<DataModel::Signals::HintsUpdatedSignal>(hint));
    engine::Object::DestroyImmediate(hint->GetGameObject());
    EXPECT_FALSE(Bus().IsSubscribed<DataModel::Signals::HintsUpdatedSignal>(hint));
    Services::GameDataModel->SetHints(3);  // reaches no dead button
}

}  // namespace

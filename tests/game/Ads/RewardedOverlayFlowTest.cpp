// The rewarded-video overlay over the real puzzle scene, pressed only through injected pointer events.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/SdkHost.h"
#include "engine/sdk/SdkOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenTap.h"
#include "game/Ads/AdsService.h"
#include "game/CoreGame/TopBar/HintButton.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "tests/game/CoreGame/PuzzleSceneFixture.h"

namespace {

class RewardedOverlayFlow : public testing_game::PuzzleScene {
  protected:
    void SetUp() override {
        withoutLessons = true;  // the tap lesson of level 1 holds hint requests back
        StartScene(ContentMeta(), 0);
        auto settings = Sdk().Settings();
        settings.Ads.Overlay = true;
        settings.Ads.FillRate = 1.0;
        settings.Ads.DisplayFailRate = 0.0;
        settings.Ads.ShowDurationSeconds = 2.0;
        Sdk().Core().SetSettings(settings);
    }
    engine::sdk::SdkHost& Sdk() { return engine.GetEngine().GetSdk(); }
    engine::sdk::AdsSdk& Ads() { return Sdk().Ads(); }
    // The loading overlay fades out before anything under it takes a tap.
    bool WaitPlaying() {
        for (int i = 0; i < 900 && !(controller && Controller().IsPlaying()); ++i) engine.Step(1);
        engine.Advance(1.0);
        return controller && Controller().IsPlaying();
    }
    bool WaitVideo() {
        for (int i = 0; i < 900 && !Services::AdsService->HasRewardedVideo(); ++i) engine.Step(1);
        return Services::AdsService->HasRewardedVideo();
    }
    // A press held at a checked point: down now, up later.
    void Down(glm::vec2 at) {
        engine::InputState::Current()->InjectMouseDown(at);
        engine.Step(1);
    }
    void Up(glm::vec2 at) {
        engine::InputState::Current()->InjectMouseUp(at);
        engine.Step(2);
    }
    engine::ui::Button* HintButton() {
        auto* hint = engine::SceneManager::Current()->FindObjectOfType<Quillo::HintButton>();
        return hint ? hint->GetComponent<engine::ui::Button>() : nullptr;
    }
};

TEST_F(RewardedOverlayFlow, AHintWithNoneLeftIsEarnedOnlyByAWholeVideoWhoseOverlayTakesEveryPointer) {
    ASSERT_TRUE(WaitPlaying());
    ASSERT_TRUE(WaitVideo());
    auto& model = *Services::GameDataModel;
    model.SetHints(0);
    ASSERT_TRUE(Press(HintButton()));
    engine.Step(3);
    ASSERT_NE(Ads().VideoOverlay(), nullptr);
    // The hint button again, under the overlay: nothing reaches it.
    ASSERT_TRUE(PressCovered(HintButton()));
    EXPECT_EQ(model.hints, 0);
    // Closed early: no hint.
    ASSERT_TRUE(Press(Ads().VideoOverlay()->SecondaryButton()));
    engine.Step(3);
    EXPECT_EQ(Ads().VideoOverlay(), nullptr);
    EXPECT_EQ(model.hints, 0);
    ASSERT_TRUE(WaitVideo());
    ASSERT_TRUE(Press(HintButton()));
    engine.Step(3);
    ASSERT_NE(Ads().VideoOverlay(), nullptr);
    // Held on Close while the video ends, released after: watched, one hint.
    auto at = engine::testing::CheckedPoint(Ads().VideoOverlay()->SecondaryButton());
    ASSERT_TRUE(at);
    Down(*at);
    engine.Advance(3.0);
    EXPECT_EQ(Ads().VideoOverlay(), nullptr);
    Up(*at);
    EXPECT_EQ(model.hints, 1);
    // And the game under it takes presses again.
    ASSERT_TRUE(Press(HintButton()));
    EXPECT_TRUE(Controller().IsPlaying());
}

}  // namespace

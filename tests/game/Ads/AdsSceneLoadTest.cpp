// Rewarded videos and the consent dialog across a scene load: their overlays live in the persistent scene,
// and each request still gets exactly one answer after the scene under it is replaced.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/sdk/SdkOverlay.h"
#include "tests/game/Ads/AdsFixture.h"

namespace {

using engine::sdk::AdShowOutcome;

class AdsSceneLoadTest : public AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // The base SetUp has just turned the overlay off and booted, so these values must come
        // after it. They are in place before a test calls StartSdk.
        auto settings = Host().Settings();
        settings.Ads.Overlay = true;
        settings.Ads.Geography = engine::sdk::ConsentGeography::InRegion;
        Host().Core().SetSettings(settings);
    }
    engine::sdk::AdsSdk& Sdk() { return Host().Ads(); }
};

// Two steps bring the overlay up, then the scene is replaced under it. The overlay must survive
// the load, and the 3 s that follow outlast the 1 s video, so its end, the single success and the
// overlay's removal all happen in the new scene.
TEST_F(AdsSceneLoadTest, AVideoShowingWhileTheSceneReloadsEndsOnceAndTakesItsOverlayAlong) {
    StartSdk();
    ASSERT_TRUE(WaitForVideo());
    auto answers = Request();
    engine.Step(2);
    ASSERT_NE(Sdk().VideoOverlay(), nullptr);
    engine.LoadSceneNow("GameScene");
    EXPECT_NE(Sdk().VideoOverlay(), nullptr);
    engine.Advance(3.0);
    EXPECT_EQ(answers->success, 1);
    EXPECT_EQ(answers->fail, 0);
    EXPECT_EQ(Sdk().VideoOverlay(), nullptr);
    EXPECT_FALSE(Ads().HasOpenRequest());
}

TEST_F(AdsSceneLoadTest, TheConsentDialogOpenAcrossAReloadAnswersOnceAndTakesItsOverlayAlong) {
    StartSdk();
    int done = 0;
    Sdk().ShowConsentFlowForExistingUser([&](const std::optional<std::string>&) { ++done; });
    ASSERT_NE(Sdk().ConsentOverlay(), nullptr);
    engine.LoadSceneNow("GameScene");
    // Answered twice on purpose: the second call finds the dialog already answered and must not
    // run the callback again, so done stays at 1.
    Sdk().AnswerConsentDialog();
    Sdk().AnswerConsentDialog();
    engine.Advance(1.0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Sdk().ConsentOverlay(), nullptr);
}

TEST_F(AdsSceneLoadTest, AReloadDuringTheLoadBackOffStillReloadsTheVideo) {
    // Queued before StartSdk because the SDK's report starts the first load. That load fails about
    // 0.7 s in, and the first retry waits 2 s. The scene is replaced at about 1.1 s, inside that
    // wait, and the last 3 s cover both the retry and its 0.2 s load.
    Script().loads.push_back(engine::sdk::AdLoadOutcome::NoFill);
    StartSdk();
    engine.Advance(0.5);
    ASSERT_EQ(Ads().RewardedRetryAttempt(), 1);
    engine.LoadSceneNow("GameScene");
    engine.Advance(3.0);
    EXPECT_TRUE(Ads().HasRewardedVideo());
}

}  // namespace

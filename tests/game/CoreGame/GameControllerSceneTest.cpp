// The puzzle controller in the real scene, headless: set-up, failure, pause.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"
#include "engine/sdk/SdkHost.h"
#include "engine/ui/Button.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/CoreGame/ThemeBackground.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Loading/LoadingSignals.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/RateUs/RateUsPopup.h"
#include "tests/game/CoreGame/PuzzleSceneFixture.h"

namespace {

using namespace Cube;

// Runs the puzzle controller in its scene and steers it from outside, through the level data, SDK
// settings, a prefab name and bus signals. Most tests prepare their conditions, start the scene,
// then step frames until the controller reports that it is playing, and judge the result by its
// state, counted signals and captured log lines. The waits stop after 600 frames, so a set-up that
// never finishes fails an expectation instead of hanging the run. Whatever a set-up reads must be
// in place before the frame that starts it.
class GameControllerScene : public testing_game::PuzzleScene {};

TEST_F(GameControllerScene, AShapeThatFailsToLoadShowsTheMessageLiftsTheOverlayAndRetries) {
    auto meta = testing_game::TestMeta();
    // Every level gets the bad name, so the set-up fails whichever level is current, and the retry
    // fails too.
    for (auto& level : meta->GameLevels) level.LevelShapeName = "no_such_shape.json";
    engine::ScopedLogCapture log;
    StartScene(meta, 0);
    // Counting starts before any frame is stepped, so the signals of the first set-up are all
    // included.
    int* loading = Count<Signals::StartLoadingSignal>();
    int* complete = Count<Signals::LoadingCompleteSignal>();
    engine.Step(300);

    ASSERT_TRUE(controller);
    EXPECT_EQ(*loading, 1);
    EXPECT_EQ(*complete, 1) << "the overlay does not stay up";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GC] Level 1 could not be set up"));
    ASSERT_TRUE(Controller().LoadFailurePanel);
    EXPECT_TRUE(Controller().LoadFailurePanel->ActiveSelf());
    EXPECT_FALSE(Controller().IsPlaying());
    EXPECT_FALSE(Controller().IsSettingUp());
    const int played = Services::GameDataModel->gamesPlayed;

    auto* retry = Controller().LoadFailurePanel->GetComponentInChildren<engine::ui::Button>();
    ASSERT_NE(retry, nullptr);
    ASSERT_TRUE(Press(retry));
    EXPECT_EQ(*loading, 2);
    EXPECT_EQ(Controller().PendingRequest(), GameController::NextLevelRequest::NormalOrFirstLaunch)
        << "read and reset by the set-up";
    // The pending request is already back at its default by now, so the log is what still shows
    // that the button asked for a restart of the current level.
    EXPECT_TRUE(log.Contains("Handling request=RestartCurrent"));
    engine.Step(10);
    // A retry counts as one more game played even though its shape fails again.
    EXPECT_EQ(Services::GameDataModel->gamesPlayed, played + 1);
    EXPECT_TRUE(Controller().LoadFailurePanel->ActiveSelf());
}

// The first level waits for the advertising SDK's report; one that never comes must not keep the player
// on the loading screen.
TEST_F(GameControllerScene, AFirstStartWhoseAdsSdkNeverAnswersSetsTheLevelUpAfterTheTimeLimit) {
    auto& sdk = engine.GetEngine().GetSdk();
    auto settings = sdk.Settings();
    settings.Ads.NeverInitialise = true;
    settings.Ads.StartTimeoutSeconds = 10.0;
    // The settings must be in before the scene starts, since the first set-up waits on the SDK
    // they describe.
    sdk.Core().SetSettings(settings);
    withoutLessons = true;
    engine::ScopedLogCapture log;
    StartScene(ContentMeta());
    int* complete = Count<Signals::LoadingCompleteSignal>();
    // One second short of the 10 s limit: the controller must still be waiting here. The next
    // advance takes the clock to 11 s, past it.
    engine.Advance(9.0);
    ASSERT_TRUE(controller);
    EXPECT_FALSE(Controller().IsPlaying());
    engine.Advance(2.0);
    for (int i = 0; i < 600 && !Controller().IsPlaying(); ++i) engine.Step(1);
    EXPECT_TRUE(Controller().IsPlaying());
    EXPECT_EQ(*complete, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "going on without ads"));
}

TEST_F(GameControllerScene, AHandMadeContainerThatBuildsNothingKeepsTheShapeContainerAndGenerates) {
    engine::Prefabs::Register("BuildsNothing",
                              [](engine::Transform*) -> engine::GameObject* { return nullptr; });
    engine::ScopedLogCapture log;
    StartScene(ContentMeta(), 0);
    ASSERT_TRUE(controller);
    Services::GameDataModel->JumpLevel(1);
    // Set before the first frame is stepped, so that the set-up of level 1 already finds the name
    // and tries the prefab that yields null.
    Controller().FirstLevelContainerPrefab = "BuildsNothing";
    for (int i = 0; i < 600 && !Controller().IsPlaying(); ++i) engine.Step(1);

    ASSERT_TRUE(Controller().IsPlaying());
    ASSERT_TRUE(Controller().Container) << "the container stays when its replacement can not be made";
    ASSERT_FALSE(Controller().Board().allCubes.empty());
    for (const auto* cube : Controller().Board().allCubes)
        EXPECT_EQ(cube->GetTransform()->GetParent(), Controller().Container.Get()) << "generated into it";

    // And the next set-up still finds it.
    Bus().Fire<Signals::RestartGameFromMenuSignal>();
    for (int i = 0; i < 600 && !Controller().IsPlaying(); ++i) engine.Step(1);
    EXPECT_TRUE(Controller().IsPlaying());
    // The capture has run since before the scene started, so this covers both the first set-up and
    // the restart.
    EXPECT_FALSE(log.Contains("The scene has no shape container"));
}

TEST_F(GameControllerScene, ALevelScaleThatIsNotAFinitePositiveNumberIsReplacedByOne) {
    // Each value fails in its own way: infinity is positive but not finite, NaN makes every
    // ordered comparison false, and -2 is finite but not positive.
    const float scales[] = {std::numeric_limits<float>::infinity(), std::nanf(""), -2.0f};
    // The edits go into a copy, so the levels that ContentMeta() points to keep their scales.
    auto meta = std::make_shared<GameMeta>(*ContentMeta());
    ASSERT_GE(meta->GameLevels.size(), 4u);
    // Levels count from 1 and the list from 0: scales[0] goes to index 1, which is level 2, and
    // scales[2] to index 3, level 4. That is why four entries are required.
    for (int i = 0; i < 3; ++i) meta->GameLevels[static_cast<std::size_t>(i) + 1].Scale = scales[i];
    StartScene(meta, 0);
    for (int level = 2; level <= 4; ++level) {
        SCOPED_TRACE(level);
        // A fresh capture for each level, so a warning from the level before can not satisfy this
        // one.
        engine::ScopedLogCapture log;
        Services::GameDataModel->JumpLevel(level);
        // On the first pass nothing is playing yet and the jump alone picks the level; later
        // passes need the signal to leave the level in play.
        if (Controller().IsPlaying()) Bus().Fire<Signals::StartGameSignal>();
        // One frame before the wait, so that the loop does not end at once on the level that was
        // playing before.
        engine.Step(1);
        for (int i = 0; i < 600 && !Controller().IsPlaying(); ++i) engine.Step(1);
        ASSERT_TRUE(Controller().IsPlaying());
        EXPECT_EQ(Controller().Container->LocalScale(), glm::vec3(1.0f));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not a finite positive number"));
    }
}

TEST_F(GameControllerScene, AThemeBackgroundNameThatLeavesTheBackgroundsFolderIsRefused) {
    StartScene(testing_game::TestMeta());
    auto* bg = engine::GameObject::Create("Bg")->AddComponent<engine::SpriteRenderer>();
    // A valid picture goes in first, so the empty sprite after the first refused name shows that
    // the old one was taken away and not just kept.
    ShowThemeBackground(*bg, "bg_mint", "[T] ");
    EXPECT_TRUE(bg->GetSprite()) << "a theme's own picture shows";
    // One name climbs out with "..", the other is a full path: std::filesystem drops the base
    // folder when an absolute path is appended to it, so a check for ".." alone would not catch
    // it.
    for (const std::string& name : {std::string("../CubeFaces/faces"),
                                    (engine::Paths::ContentDir() / "sprites/CubeFaces/faces").string()}) {
        SCOPED_TRACE(name);
        engine::ScopedLogCapture log;
        ShowThemeBackground(*bg, name, "[T] ");
        EXPECT_FALSE(bg->GetSprite());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not a file inside sprites/Backgrounds"));
    }
}

TEST_F(GameControllerScene, PauseStopsScaledTimeAndResumes) {
    StartScene(testing_game::TestMeta());
    Bus().Fire(Signals::ChangePauseSignal(true));
    EXPECT_TRUE(Controller().isPause);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // Also puts the global time scale back to 1, which the paused half left at 0.
    Bus().Fire(Signals::ChangePauseSignal(false));
    EXPECT_FALSE(Controller().isPause);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(GameControllerScene, TheRateUsPopupComesAtLevel4AndEveryTenthOncePerLevelAndSceneUnlessRated) {
    StartScene(ContentMeta(), 0);
    auto& model = *Services::GameDataModel;
    // Brings a level up and returns whether the popup was open by then. A restart keeps the
    // current level, so its level argument serves only the failure message.
    auto setUp = [&](int level, bool restart) {
        if (!restart) model.JumpLevel(level);
        if (restart) {
            Bus().Fire<Signals::RestartGameFromMenuSignal>();
        } else if (controller && Controller().IsPlaying()) {
            Bus().Fire<Signals::StartGameSignal>();
        }
        engine.Step(1);
        for (int i = 0; i < 600 && !Controller().IsPlaying(); ++i) engine.Step(1);
        EXPECT_TRUE(Controller().IsPlaying()) << level;
        auto* popups = Popups::PopupsManager::Instance.Get();
        const bool open = popups && popups->IsShowed<Popups::RateUs::RateUsPopup>();
        // Closed after reading, so that an open popup is not counted again for the next level.
        if (open) popups->Hide<Popups::RateUs::RateUsPopup>();
        return open;
    };
    EXPECT_FALSE(setUp(3, false));
    EXPECT_TRUE(setUp(4, false));
    EXPECT_FALSE(setUp(4, true)) << "a restart of level 4 does not ask again";
    // 11 is neither level 4 nor a multiple of ten, while 20 is.
    EXPECT_FALSE(setUp(11, false));
    EXPECT_TRUE(setUp(20, false));
    model.DoRate();
    // 30 would be due and has not been asked about, so only the rating can hold the popup back.
    EXPECT_FALSE(setUp(30, false)) << "rated";
}

}  // namespace

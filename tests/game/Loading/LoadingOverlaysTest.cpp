// The loading overlay, the wait indicator and the fade layer in booted scenes built from the game's
// overlay scene data, on the headless frame loop.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/services/Application.h"
#include "game/Fade/FadeService.h"
#include "game/Fade/FadeSignals.h"
#include "game/Loading/LoadingController.h"
#include "game/Loading/LoadingSignals.h"
#include "game/PendingLoading/PendingLoadingController.h"
#include "game/PendingLoading/PendingLoadingSignals.h"
#include "game/Scenes/SceneOverlays.h"
#include "tests/game/Boot/BootFixture.h"

namespace {

using Cube::LoadingController;
using namespace Cube::Signals;

// Returns the first object with that name, or null. Inactive objects are searched too, since the
// hidden wait indicator is found this way.
engine::GameObject* FindIn(engine::Scene& scene, const char* name) {
    for (engine::GameObject* go : scene.AllObjects())
        if (go->GetName() == name) return go;
    return nullptr;
}

// Loads scenes through the scene manager instead of calling Boot, because the overlays under test
// are part of the scenes and are replaced with them.
class LoadingOverlaysTest : public testing_game::BootedGame {
  protected:
    void SetUp() override {
        auto meta = testing_game::TestMeta();
        // The lambda holds its own shared pointer to the meta, since the scene is built again when
        // a test returns to it after SetUp has ended. "PuzzleThing" and "RoomThing" are there only
        // to tell which scene is loaded.
        engine.Scenes().RegisterScene("GameScene", [meta](engine::Scene& scene) {
            game::BuildBootObjects(scene, meta);
            game::BuildSceneOverlays(scene);
            scene.CreateGameObject("PuzzleThing");
        });
        engine.Scenes().RegisterScene("SceneRooms", [](engine::Scene& scene) {
            game::BuildSceneOverlays(scene);
            scene.CreateGameObject("RoomThing");
        });
        engine.LoadSceneNow("GameScene");
    }
    // Searches anew on each call, because a scene change destroys the old overlay and a pointer
    // kept from before would dangle.
    static LoadingController* Overlay() { return engine::FindObjectOfType<LoadingController>(true); }
    static bool Has(const char* name) {
        return FindIn(*engine::SceneManager::GetActiveScene(), name) != nullptr;
    }
    // Frames for `seconds` of time (unscaled: the backend's clock).
    void Run(double seconds) { engine.Advance(seconds); }
};

TEST_F(LoadingOverlaysTest, TheSceneStartsCoveredAndTheFirstSetUpUncoversIt) {
    LoadingController* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->IsCovering());
    EXPECT_FLOAT_EQ(overlay->Alpha(), 1.0f);

    Bus().Fire<StartLoadingSignal>();  // already covered: nothing
    Bus().Fire<LoadingCompleteSignal>();
    // Half way through the fade the alpha lies strictly between 0 and 1, and the overlay still
    // counts as covering. By 0.55 s it is done.
    Run(0.25);
    EXPECT_TRUE(overlay->IsCovering());
    EXPECT_GT(overlay->Alpha(), 0.0f);
    EXPECT_LT(overlay->Alpha(), 1.0f);
    Run(0.3);
    EXPECT_FALSE(overlay->IsCovering());
    EXPECT_FLOAT_EQ(overlay->Alpha(), 0.0f);
    EXPECT_EQ(engine::Screen::GetSleepTimeout(), engine::SleepTimeout::NeverSleep) << "the screen stays on";
}

TEST_F(LoadingOverlaysTest, ALevelChangeFadesInAndOutWhilePaused) {
    Bus().Fire<LoadingCompleteSignal>();
    Run(0.6);
    LoadingController* overlay = Overlay();
    ASSERT_FALSE(overlay->IsCovering());

    engine::Time::SetTimeScale(0.0f);  // a popup pauses the game: the fades go on
    Bus().Fire<StartLoadingSignal>();
    // Covering is reported from the moment of the signal, while the alpha is still 0.
    EXPECT_TRUE(overlay->IsCovering());
    EXPECT_FLOAT_EQ(overlay->Alpha(), 0.0f);
    Run(0.6);
    EXPECT_FLOAT_EQ(overlay->Alpha(), 1.0f);
    EXPECT_TRUE(Has("PuzzleThing"));  // nothing follows that fade

    // An uncover that starts during a cover: both run, and the overlay ends uncovered.
    Bus().Fire<LoadingCompleteSignal>();
    Run(0.6);
    EXPECT_FALSE(overlay->IsCovering());
    Bus().Fire<StartLoadingSignal>();
    // 0.1 s is too short for the cover to finish, so the two fades overlap. The 0.6 s that follow
    // outlast both.
    Run(0.1);
    Bus().Fire<LoadingCompleteSignal>();
    Run(0.6);
    EXPECT_FALSE(overlay->IsCovering());
    // The time scale is global and would otherwise stay at zero for later code.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(LoadingOverlaysTest, AnotherSceneLoadsAtOnceWhenCoveredAndAfterTheFadeOtherwise) {
    // Kept to compare by address after the scene change: the services must survive it as the same
    // object, not be built again.
    engine::GameObject* services = FindIn(engine::SceneManager::Current()->PersistentScene(), "Services");
    ASSERT_NE(services, nullptr);

    Bus().Fire<ShowRoomSceneSignal>();  // covered: no fade
    // With the overlay already covering, a single frame is enough for the new scene to be there.
    engine.Step();
    EXPECT_TRUE(Has("RoomThing"));
    EXPECT_FALSE(Has("PuzzleThing"));
    EXPECT_EQ(FindIn(engine::SceneManager::Current()->PersistentScene(), "Services"), services);
    // Fetched after the load, since the overlay of the first scene went away with it.
    LoadingController* roomOverlay = Overlay();
    EXPECT_TRUE(roomOverlay->IsCovering());  // the new scene starts covered

    Bus().Fire<LoadingCompleteSignal>();
    Run(0.6);
    ASSERT_FALSE(roomOverlay->IsCovering());
    Bus().Fire<ShowCoreSceneSignal>();
    // The load waits for the cover to finish: at 0.4 s the room is still there, at 0.6 s the other
    // scene has replaced it.
    Run(0.4);
    EXPECT_TRUE(Has("RoomThing"));  // still fading in
    EXPECT_TRUE(roomOverlay->IsCovering());
    Run(0.2);
    EXPECT_TRUE(Has("PuzzleThing"));
    EXPECT_FALSE(Has("RoomThing"));
    // Looked up again because roomOverlay belonged to the scene that has just been replaced.
    EXPECT_TRUE(Overlay()->IsCovering());
    // One overlay listens, the new one: the old one unsubscribed when it was destroyed.
    EXPECT_EQ(Bus().SubscriberCount<ShowCoreSceneSignal>(), 1u);
}

TEST_F(LoadingOverlaysTest, TheWaitIndicatorShowsOnRequestAndItsSpinnerTurnsUnseen) {
    engine::GameObject* indicator = FindIn(*engine::SceneManager::GetActiveScene(), "PendingLoading");
    engine::GameObject* spinner = FindIn(*engine::SceneManager::GetActiveScene(), "Spinner");
    ASSERT_TRUE(indicator && spinner);
    EXPECT_FALSE(indicator->ActiveSelf());
    // Half a second turns the spinner by 90 degrees, so a full turn takes two seconds. The angle
    // is read back between 0 and 360, which makes -90 appear as 270. The indicator is still
    // inactive here.
    Run(0.5);                                                                  // a quarter turn, clockwise
    EXPECT_NEAR(spinner->GetTransform()->LocalEulerAngles().z, 270.0f, 3.0f);  // -90

    Bus().Fire<PendingLoading::ShowPendingLoadingSignal>();
    EXPECT_TRUE(indicator->ActiveSelf());
    Bus().Fire<PendingLoading::HidePendingLoadingSignal>();
    EXPECT_FALSE(indicator->ActiveSelf());
}

TEST_F(LoadingOverlaysTest, TheFadeLayerLiftsAnObjectOnceAndPutsItBack) {
    engine.Step();  // the fade service subscribes on its first frame
    engine::Scene& scene = *engine::SceneManager::GetActiveScene();
    engine::GameObject* divider = FindIn(scene, "FadeDivider");
    engine::GameObject* content = FindIn(scene, "FadeContent");
    engine::GameObject* parent = scene.CreateGameObject("Parent");
    // With the parent at (3, 4, 0) and the child at local (1, 0, 0), the child stands at x = 4 in
    // the world.
    parent->GetTransform()->SetPosition({3, 4, 0});
    engine::GameObject* thing = scene.CreateGameObject("Thing", parent->GetTransform());
    thing->GetTransform()->SetLocalPosition({1, 0, 0});
    ASSERT_TRUE(divider && content);
    EXPECT_FALSE(divider->ActiveSelf());

    engine::ScopedLogCapture log;
    Bus().Fire(Fade::TurnOnObjectFadeSignal(thing->GetTransform()));
    // Lifting means moving the object under the fade layer's content, with the divider switched
    // on.
    EXPECT_EQ(thing->GetTransform()->GetParent(), content->GetTransform());
    EXPECT_TRUE(divider->ActiveSelf());
    // The object's parent is now FadeContent, so recording it a second time would lose the way
    // back to "Parent".
    Bus().Fire(Fade::TurnOnObjectFadeSignal(thing->GetTransform()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "FadeService: object Thing already on fade"));

    Bus().Fire(Fade::TurnOffObjectFadeSignal(thing->GetTransform()));
    EXPECT_EQ(thing->GetTransform()->GetParent(), parent->GetTransform());
    // 3 + 1 = 4: after both moves between parents the object is back where it stood.
    EXPECT_NEAR(thing->GetTransform()->Position().x, 4.0f, 1e-4f);
    // No other object was lifted, so the divider goes off with this one.
    EXPECT_FALSE(divider->ActiveSelf());
    Bus().Fire(Fade::TurnOffObjectFadeSignal(thing->GetTransform()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "FadeService: object Thing not on fade"));
}

}  // namespace

// The puzzle controller's start and its checks in the real scene, headless: the analytics consent at the
// start, the rating-unlocked and rank-reached popups, and the hand-made containers of levels 1 and 5.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sdk/SdkHost.h"
#include "game/CoreGame/Cube/BgRotator.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/Cube/CubesContainer.h"
#include "game/CoreGame/Cube/ToysRotator.h"
#include "game/CoreGame/PinchZoom.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Loading/LoadingSignals.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Rating/RatingUnlockedPopup.h"
#include "game/Popups/Rating/ReachedRankPopup.h"
#include "game/Scenes/CubePrefabs.h"
#include "tests/game/CoreGame/PuzzleSceneFixture.h"

namespace {

using namespace Cube;

// Puts the puzzle controller through its start and level set-ups in the whole scene, then checks
// what came out: popups, recorded SDK calls, and the container the controller holds. StartScene
// has to run first, because the helpers work on the controller, the data model and the bus. A test
// then picks a level, steps frames until the controller plays, and fires signals or moves the
// clock by hand. Opened and Kill close the popup they report on, so consecutive checks do not see
// each other's result.
class GameControllerChecks : public testing_game::PuzzleScene {
  protected:
    // The authored configuration with the rating ladder opening at level 3, a rank check every 2 kills
    // and a gate of 60 s.
    static std::shared_ptr<GameMeta> RatingMeta() {
        // The edits go to a copy, so the object that ContentMeta() hands out keeps its values.
        auto meta = std::make_shared<GameMeta>(*ContentMeta());
        meta->UnlockRatingLevel = 3;
        meta->CubesForRatingUp = 2;
        // This overwrites a key that is already there. It adds none, so the gate depends on the
        // configuration listing this key.
        for (auto& key : meta->DefaultConfigKeys.integerValues)
            if (key.Key == "reached_rank_delay") key.value = 60;
        return meta;
    }
    // Sets `level` up and waits until it plays.
    void PlayLevel(int level) {
        Services::GameDataModel->JumpLevel(level);
        // Jumping changes the level in the data model. A controller that already plays needs the
        // signal to set up again, while one that does not yet play gets there by the scene's own
        // start.
        if (Controller().IsPlaying()) Bus().Fire<Signals::StartGameSignal>();
        // One frame runs before the first look at IsPlaying, so the loop does not rely on the flag
        // of the old level having dropped inside Fire.
        engine.Step(1);
        // The cap turns a level that never starts into a failed assertion instead of an endless
        // loop.
        for (int i = 0; i < 600 && !Controller().IsPlaying(); ++i) engine.Step(1);
        ASSERT_TRUE(Controller().IsPlaying()) << level;
    }
    // Whether a T is open; closes it, so the next check starts from none.
    template <class T>
    static bool Opened() {
        auto& manager = *Cube::Popups::PopupsManager::Instance;
        // Read before Hide, which would turn the answer into false.
        const bool open = manager.IsShowed<T>();
        manager.Hide<T>();
        return open;
    }
    // Fires `count` flight ends without a frame between them; true when the rank-reached popup opened.
    bool Kill(int count) {
        for (int i = 0; i < count; ++i) Bus().Fire<Signals::CubeKilledSignal>();
        return Opened<Cube::Popups::Rating::ReachedRankPopup>();
    }
    engine::sdk::SdkRecorder& Recorder() { return engine.GetEngine().GetSdk().Recorder(); }
};

TEST_F(GameControllerChecks, EveryStartGrantsTheFourAnalyticsConsentTypesBeforeTheLevelIsSetUp) {
    StartScene(ContentMeta(), 0);
    // Holding the count at each set-up records the order of the two events, which a total taken at
    // the end could not show.
    std::vector<std::size_t> grantsAtSetUp;  // consent calls made when each set-up began
    Bus().Subscribe<Signals::StartLoadingSignal>(
        this, std::function<void()>(
                  [&] { grantsAtSetUp.push_back(Recorder().Calls("analytics", "SetConsent").size()); }));
    for (int i = 0; i < 600 && !Controller().IsPlaying(); ++i) engine.Step(1);
    ASSERT_TRUE(Controller().IsPlaying());
    // A single entry of 1 says two things: one set-up began, and one grant had been made by then.
    // A grant made after the set-up began would give 0 here.
    EXPECT_EQ(grantsAtSetUp, (std::vector<std::size_t>{1}));
    auto calls = Recorder().Calls("analytics", "SetConsent");
    ASSERT_EQ(calls.size(), 1u);
    for (const char* type : {"ad_personalization", "ad_storage", "analytics_storage", "ad_user_data"})
        EXPECT_EQ(calls[0].Text(type), "granted") << type;
    // Together with the four names above, this rules out any further field.
    EXPECT_EQ(calls[0].fields.size(), 4u);

    // A later scene load continues at once, and grants again.
    engine.LoadSceneNow("GameScene");
    engine.Step(1);
    EXPECT_EQ(Recorder().Calls("analytics", "SetConsent").size(), 2u);
    EXPECT_EQ(grantsAtSetUp, (std::vector<std::size_t>{1, 2}));
    // The handler writes to a local vector, so it has to leave the bus before that vector goes out
    // of scope.
    Bus().Unsubscribe<Signals::StartLoadingSignal>(this);
}

TEST_F(GameControllerChecks, TheRatingUnlockedPopupOpensOnlyAtItsLevelWithTheLadderUnlocked) {
    StartScene(RatingMeta(), 0);
    auto& model = *Services::GameDataModel;
    ASSERT_TRUE(model.PurchasesAndRatingUnlocked) << "a fresh player at level 1 unlocks it";
    struct Case {
        int level;
        bool unlocked, opens;
    };
    // The level must equal UnlockRatingLevel, which is 3 here: level 4 is past it and opens
    // nothing. The last case returns to 3 with the flag off, so the level alone is not enough
    // either.
    for (const Case c :
         {Case{2, true, false}, Case{3, true, true}, Case{4, true, false}, Case{3, false, false}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.unlocked ? " unlocked" : " locked"));
        // Set before the level starts, because the popup has been decided by the time PlayLevel
        // returns.
        model.PurchasesAndRatingUnlocked = c.unlocked;
        PlayLevel(c.level);
        EXPECT_EQ(Opened<Cube::Popups::Rating::RatingUnlockedPopup>(), c.opens);
    }
    // The last case left the level at 3 with the flag off, so the flag is all that must be put
    // back before the restart.
    model.PurchasesAndRatingUnlocked = true;
    Bus().Fire<Signals::RestartGameFromMenuSignal>();
    for (int i = 0; i < 600 && !Controller().IsPlaying(); ++i) engine.Step(1);
    EXPECT_TRUE(Opened<Cube::Popups::Rating::RatingUnlockedPopup>())
        << "a restart of that level opens it again";
}

TEST_F(GameControllerChecks, TheRankReachedPopupComesAtMultiplesOnceTheGateOfItsDelayHasPassed) {
    StartScene(RatingMeta(), 0);
    PlayLevel(4);  // past the unlock level: the ladder is open
    auto& clock = engine.Clock();

    // The kill count runs on through these checks: 2 here, 3 and 4 after the first wait, then 6, 8
    // and 10. No frame runs between them, so the gate sees just the seconds added by hand.
    EXPECT_FALSE(Kill(2)) << "within the delay of the set-up";
    clock.AdvanceSeconds(61);
    EXPECT_FALSE(Kill(1)) << "3 is no multiple of 2";
    EXPECT_TRUE(Kill(1));
    EXPECT_FALSE(Kill(2)) << "the pass renewed the gate";
    clock.AdvanceSeconds(60);
    EXPECT_FALSE(Kill(2)) << "exactly the delay is not more than it";
    // This makes 61 seconds since the popup at 4 kills. Had the refused checks at 6 or 8 stored a
    // new time, the gate would still be shut at 10.
    clock.AdvanceSeconds(1);
    EXPECT_TRUE(Kill(2)) << "the failed check kept the time";

    // Below the unlock level, or with the ladder locked, never.
    for (const auto& [level, unlocked] : {std::pair{2, true}, std::pair{4, false}}) {
        SCOPED_TRACE(level);
        // Each pair breaks one condition: level 2 is below the unlock level with the flag on,
        // level 4 is past it with the flag off.
        Services::GameDataModel->PurchasesAndRatingUnlocked = unlocked;
        PlayLevel(level);
        // Twice the delay, so the gate can not be what refuses. Two kills in a row also pass a
        // multiple of 2 wherever the count stands.
        clock.AdvanceSeconds(120);
        EXPECT_FALSE(Kill(2));
    }
}

TEST_F(GameControllerChecks, LevelsOneAndFiveSwapInTheirHandMadeContainerWithoutZoomOrSeed) {
    StartScene(ContentMeta(), 0);
    for (int i = 0; i < 600 && !Controller().IsPlaying(); ++i) engine.Step(1);
    struct Case {
        int level;
        const std::string* container;  // none: the generated shape's container
    };
    // Generated and hand-made levels alternate, so each set-up has to replace a container of the
    // other kind.
    for (const Case c : {Case{2, nullptr}, Case{1, &game::kFirstLevelContainer}, Case{3, nullptr},
                         Case{5, &game::kHintTutorialContainer}}) {
        SCOPED_TRACE(c.level);
        // A fresh capture for each case, so a seed line from an earlier level can not count for
        // this one.
        engine::ScopedLogCapture log;
        PlayLevel(c.level);
        engine::Transform* root = Controller().Container.Get();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(log.Contains("Level seed: "), !c.container) << "hand-made levels are not generated";
        if (c.container) {
            EXPECT_TRUE(root->GetGameObject()->GetName().starts_with(*c.container));
        }
        ASSERT_TRUE(Controller().PinchZoom);
        EXPECT_EQ(Controller().PinchZoom->IsEnabled(), !c.container) << "no zoom on hand-made levels";
        // The zoom and the background rotator keep their own references to the container, so a
        // swap has to repoint them at the new one.
        EXPECT_EQ(Controller().PinchZoom->targetObject.Get(), root->GetGameObject());
        ASSERT_TRUE(Controller().BgRotator);
        EXPECT_EQ(Controller().BgRotator->_rotator.Get(), root->GetGameObject()->GetComponent<ToysRotator>());
        EXPECT_EQ(Controller().BgRotator->_sphere.Get(),
                  root->GetGameObject()->GetComponent<CubesContainer>());
        // The comparison above would also hold with null on both sides. This excludes that.
        EXPECT_NE(Controller().BgRotator->_rotator.Get(), nullptr);
        for (const auto* cube : Controller().Board().allCubes)
            EXPECT_EQ(cube->GetTransform()->GetParent(), root);
    }
}

}  // namespace

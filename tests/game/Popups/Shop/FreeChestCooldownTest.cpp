// The free chest's cooldown on a fake wall clock: its countdown while the shop is open, and across a restart
// of the game on the same data folder (the real scenes as the app registers them).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/Boot/Services.h"
#include "game/Boot/Utils.h"
#include "game/CoreGame/GameController.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/GamePrefs.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Shop/ShopChestPopup.h"
#include "game/Scenes/GameScenes.h"
#include "tests/game/Popups/PopupFlow.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/TempDir.h"

namespace {

using Cube::Popups::Shop::ShopChestPopup;

// Plays the free chest's waiting time on a wall clock that the tests set and move themselves. A
// GameRun starts the game on a data folder, so a second run on the same folder sees what the first
// one stored. Its OpenShop has to succeed before the small readers are used, because they go
// through the popup pointer it sets. Wall clock seconds decide the time left, while engine frames
// give the popup the chance to refresh its label. The expected texts are all counted from T with a
// cooldown of 900 s.
constexpr std::int64_t T = 1'750'000'000;

class GameRun {
  public:
    GameRun(const std::filesystem::path& folder, std::int64_t now)
        : engine({.dataDir = folder, .unixSeconds = now}) {
        // The ads are set up before the scene loads, so the game already finds the quick ones when
        // it starts.
        testing_game::UseQuickAds(engine);
        game::RegisterScenes(engine.Scenes());
        engine.LoadSceneNow("GameScene");
    }
    // The body runs before the engine member is destroyed, so the services shut down while the
    // engine still exists. They are reached statically, and a later run in the same test needs
    // them gone before it starts.
    ~GameRun() { Services::Shutdown(); }

    [[nodiscard]] bool OpenShop() {
        auto playing = [] {
            // Looked up anew on each call, and a controller that is not there yet counts as not
            // playing.
            auto* c = engine::SceneManager::Current()->FindObjectOfType<Cube::GameController>();
            return c && c->IsPlaying();
        };
        if (!testing_game::WaitUntilPlaying(engine, playing)) return false;
        engine.Advance(0.5);
        shop = testing_game::OpenPopup<ShopChestPopup>(engine, 0.5);
        return shop != nullptr;
    }
    // One second on the wall clock and on the frame clock.
    void Tick(int seconds = 1) {
        for (int i = 0; i < seconds; ++i) {
            // The wall clock moves first, so the frames that follow already see the new second.
            engine.Clock().AdvanceSeconds(1);
            engine.Advance(1.0);
        }
    }
    // Reads through shop without a check, so OpenShop must have returned true. After closing it
    // still reads the old popup's label.
    std::string Countdown() const { return shop->FreeChestCooldown->GetText(); }
    bool CountdownShows() const { return shop->FreeChestCooldown->GetGameObject()->ActiveInHierarchy(); }
    bool TitleShows() const { return shop->FreeChestTitle->GetGameObject()->ActiveInHierarchy(); }
    bool Ready() const { return shop->VideoBuyButton->IsInteractable(); }

    engine::testing::HeadlessEngine engine;
    ShopChestPopup* shop = nullptr;
};

TEST(FreeChestCooldown, TheCountdownRunsWhileOpenAndKeepsCountingAcrossARestart) {
    engine::testing::TempDir dir;
    {
        GameRun run(dir.Path(), T);
        ASSERT_TRUE(run.OpenShop());
        EXPECT_TRUE(run.Ready());
        EXPECT_TRUE(run.TitleShows());
        EXPECT_FALSE(run.CountdownShows());
        ASSERT_TRUE(testing_game::PressButton(run.engine, run.shop->VideoBuyButton.Get()));
        run.engine.Advance(1.5);  // the video plays and rewards: opened at T
        EXPECT_EQ(Services::GameDataModel->GetLastFreeChestOpen(), T);
        EXPECT_FALSE(run.Ready());
        EXPECT_FALSE(run.TitleShows());
        EXPECT_TRUE(run.CountdownShows());
        // Frames alone do not use up the cooldown: after 1.5 s of them the full 900 s are still
        // shown.
        EXPECT_EQ(run.Countdown(), "15m 0s");
        run.Tick();
        EXPECT_EQ(run.Countdown(), "14m 59s");
        run.Tick(5);
        EXPECT_EQ(run.Countdown(), "14m 54s");
    }
    {
        // Back 841 s after the opening: 59 s to go, shown at once.
        GameRun run(dir.Path(), T + 841);
        ASSERT_TRUE(run.OpenShop());
        EXPECT_EQ(run.Countdown(), "59s");
        EXPECT_FALSE(run.Ready());
        // 841 + 58 = 899 s since the opening, so one second is left and the chest must still be
        // shut.
        run.Tick(58);
        EXPECT_EQ(run.Countdown(), "1s");
        EXPECT_FALSE(run.Ready());
        run.Tick();
        EXPECT_TRUE(run.Ready()) << "ready at T + 900 exactly";
        EXPECT_TRUE(run.TitleShows());
        EXPECT_FALSE(run.CountdownShows());
    }
}

TEST(FreeChestCooldown, ClosingStopsTheCountdownAndReopeningShowsTheTimeLeftAtOnce) {
    engine::testing::TempDir dir;
    GameRun run(dir.Path(), T);
    Services::GameDataModel->SetLastFreeChestOpen(T - 100);
    ASSERT_TRUE(run.OpenShop());
    // 900 - 100 = 800 s, which is 13m 20s.
    EXPECT_EQ(run.Countdown(), "13m 20s");
    ASSERT_TRUE(testing_game::PressButton(run.engine, testing_game::ButtonNamed(run.shop, "CloseButton")));
    run.engine.Advance(0.5);
    run.Tick(30);
    EXPECT_EQ(run.Countdown(), "13m 20s") << "no tick while closed";
    run.shop = testing_game::OpenPopup<ShopChestPopup>(run.engine, 0.1);
    ASSERT_NE(run.shop, nullptr);
    // The 30 s spent closed count all the same: 800 - 30 = 770 s, which is 12m 50s.
    EXPECT_EQ(run.Countdown(), "12m 50s");
}

TEST(FreeChestCooldown, AnOpeningStoredAheadOfTheClockCountsFromNow) {
    engine::testing::TempDir dir;
    {
        // This run ends with its block, so the next one has to read the future time back from the
        // folder.
        GameRun run(dir.Path(), T);
        Services::GameDataModel->SetLastFreeChestOpen(T + 86'400);  // the clock was set back a day
    }
    GameRun run(dir.Path(), T);
    engine::ScopedLogCapture log;
    ASSERT_TRUE(run.OpenShop());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "lies ahead of the clock"));
    EXPECT_EQ(run.Countdown(), "15m 0s") << "held for one cooldown, not a day and more";
    // Read from the prefs and not from the model, to show that the corrected time was also stored.
    // Left at T + 86,400, the chest would have stayed shut for 87,300 s.
    EXPECT_EQ(Utils::GetPrefsLongValue(DataModel::GamePrefs::LAST_FREE_CHEST_OPEN, 0), T);
}

}  // namespace

/*
 * Fires purchase signals on the bus of a booted game and checks what the commands behind them do
 * to the coin balance and which signals follow. Counters are subscribed before the fire, since a
 * signal sent earlier would not be seen. Coin purchases are judged right after the fire, while the
 * video revive is judged in two stages, because its reward arrives later through a callback.
 */
#include <gtest/gtest.h>

#include "game/Ads/AdsService.h"
#include "game/Ads/RewardedAds/ShowRewardedAdsSignal.h"
#include "game/CoreGame/Commands/BuyRevive/BuyReviveCommand.h"
#include "game/CoreGame/Commands/BuyReviveAds/BuyReviveAdsCommand.h"
#include "game/CoreGame/Commands/BuyTime/BuyTimeCommand.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "tests/game/Boot/BootFixture.h"

namespace {

using namespace testing_game;
using namespace Cube::Signals;

class PuzzleCommands : public BootedGame {
  protected:
    void SetUp() override { Boot(); }
    // Adds the difference to the current balance, so lowering it passes a negative amount: from
    // 1000 to 999 it adds -1.
    void SetCoins(int coins) { Services::GameDataModel->AddCoins(coins - Services::GameDataModel->coins); }
};

TEST_F(PuzzleCommands, BuyTimeAndBuyRevivePayOnlyWithEnoughCoins) {
    const int cost = Services::GameMeta->CostOfTime;  // CostOfRevive is the same 1000 by default
    struct Case {
        int coins;
        int left;
        int added, revived, restarted;
    };
    // With a price of 1000, exactly 1000 coins pays and leaves 0, while 999 stays untouched. The
    // one restart expected there is the total over both signals.
    for (const Case& c : {Case{cost, 0, 1, 1, 0}, Case{cost - 1, cost - 1, 0, 0, 1}}) {
        int* added = Count<AddTimeSignal>();
        int* revived = Count<ReviveGameSignal>();
        int* restarted = Count<RestartGameSignal>();
        SetCoins(c.coins);
        Bus().Fire(CoreGame::Commands::BuyTime::BuyTimeSignal{});
        EXPECT_EQ(Services::GameDataModel->coins, c.left);
        // The balance is set again because a successful time purchase has just spent it.
        SetCoins(c.coins);
        Bus().Fire(CoreGame::Commands::BuyRevive::BuyReviveSignal{});
        EXPECT_EQ(Services::GameDataModel->coins, c.left);
        EXPECT_EQ(*added, c.added) << c.coins;
        EXPECT_EQ(*revived, c.revived) << c.coins;
        EXPECT_EQ(*restarted, c.restarted) << c.coins;
        // The counter's address is the subscriber key, so this detaches it before the next case
        // makes new ones.
        Bus().UnsubscribeAll(added);
        Bus().UnsubscribeAll(revived);
        Bus().UnsubscribeAll(restarted);
    }
}

// A negative price in the configuration would pay the player: nothing is bought, the revive restarts.
TEST_F(PuzzleCommands, ANegativeConfiguredPriceBuysNothing) {
    // SetUp has already booted the default prices, so those services go down before a second boot
    // with the changed ones.
    Services::Shutdown();
    auto meta = TestMeta();
    meta->CostOfTime = -50;
    meta->CostOfRevive = -50;
    Boot(meta);
    engine::ScopedLogCapture capture;
    int* added = Count<AddTimeSignal>();
    int* revived = Count<ReviveGameSignal>();
    int* restarted = Count<RestartGameSignal>();
    SetCoins(10);
    Bus().Fire(CoreGame::Commands::BuyTime::BuyTimeSignal{});
    Bus().Fire(CoreGame::Commands::BuyRevive::BuyReviveSignal{});
    EXPECT_EQ(Services::GameDataModel->coins, 10);
    EXPECT_EQ(*added, 0);
    EXPECT_EQ(*revived, 0);
    EXPECT_EQ(*restarted, 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u);
}

TEST_F(PuzzleCommands, ReviveByVideoAsksForTheRevivePlacementAndFollowsTheAnswer) {
    int* revived = Count<ReviveGameSignal>();
    int* restarted = Count<RestartGameSignal>();
    // No video is ready: the request fails and the level restarts.
    Bus().Fire(CoreGame::Commands::BuyReviveAds::BuyReviveAdsSignal{});
    EXPECT_EQ(*restarted, 1);

    // A video that pays out, kept until after the fire like a real one.
    Bus().Unsubscribe<Ads::ShowRewardedAdsSignal>(Services::AdsService.get());
    std::optional<Ads::VideoAds::RewardedAdsAction> pending;
    // Serves as the subscriber key through its address; its value is not read.
    int ads = 0;
    Bus().Subscribe<Ads::ShowRewardedAdsSignal>(
        &ads, std::function<void(const Ads::ShowRewardedAdsSignal*)>(
                  [&](const Ads::ShowRewardedAdsSignal* s) { pending = s->Action(); }));
    Bus().Fire(CoreGame::Commands::BuyReviveAds::BuyReviveAdsSignal{});
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->placement(), Ads::RewardedAdsPlacement::revive);
    // Asking for the video must not revive yet; that waits for the success callback.
    EXPECT_EQ(*revived, 0);
    pending->onVideoAdsSuccess()();
    EXPECT_EQ(*revived, 1);
    // Still the one restart from the failed first request.
    EXPECT_EQ(*restarted, 1);
}

}  // namespace

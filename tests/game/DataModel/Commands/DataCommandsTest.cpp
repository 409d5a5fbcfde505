// The data commands through the real boot bindings: buying with coins and earning by rewarded video.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/Ads/AdsService.h"
#include "game/Ads/RewardedAds/ShowRewardedAdsSignal.h"
#include "game/DataModel/Commands/AddCoinsByAds/AddCoinsByAdsCommand.h"
#include "game/DataModel/Commands/AddHintByAds/AddHintByAdsCommand.h"
#include "game/DataModel/Commands/AddShuffleByAds/AddUndoByAdsCommand.h"
#include "game/DataModel/Commands/BuyHints/BuyHintsCommand.h"
#include "game/DataModel/Commands/BuyShuffles/BuyUndosCommand.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Signals/DataSignals.h"
#include "tests/game/Boot/BootFixture.h"

namespace {

using namespace DataModel::Commands;
using DataModel::Signals::HintsUpdatedSignal;
using DataModel::Signals::UndosUpdatedSignal;

// Fires purchase and reward signals on the booted bus and reads the effect from the game data
// model, the update signals and the log. SetUp boots first, then takes the rewarded video requests
// away from the ads service and keeps their actions in a list, so a test decides when a video
// succeeds or fails. Purchases are settled while the signal is fired; a reward waits until its
// action's callback is run.
class DataCommandsTest : public testing_game::BootedGame {
  protected:
    void SetUp() override {
        Boot();
        // The test answers the video requests itself.
        Bus().Unsubscribe<Ads::ShowRewardedAdsSignal>(Services::AdsService.get());
        Bus().Subscribe<Ads::ShowRewardedAdsSignal>(
            &requests, std::function<void(const Ads::ShowRewardedAdsSignal*)>(
                           [this](const Ads::ShowRewardedAdsSignal* s) { requests.push_back(s->Action()); }));
        modelUpdates = 0;
        // Registering calls the listener once at once, so the counter has to be cleared afterwards
        // or each test would start at 1.
        Model().AddModelUpdated(this, [this] { ++modelUpdates; });
        modelUpdates = 0;  // the call at registration
    }
    // The listener captures this fixture, so it has to be removed before the fixture is destroyed.
    void TearDown() override { Model().RemoveModelUpdated(this); }
    DataModel::GameDataModel& Model() { return *Services::GameDataModel; }

    // Kept in the order the signals were fired, so an index names the request.
    std::vector<Ads::VideoAds::RewardedAdsAction> requests;
    int modelUpdates = 0;
};

TEST_F(DataCommandsTest, BuyingChargesThePriceOrGrantsNothing) {
    struct Case {
        bool hints;  // BuyHints, else BuyUndos
        int coins;
        int coinsAfter;
        int added;
        int updates;  // ModelUpdated
    };
    // The defaults: 3 for 900; undos are sold in the hints' count and at their price.
    const Case cases[] = {{true, 1000, 100, 3, 1},
                          {true, 900, 0, 3, 1},
                          {true, 500, 500, 0, 0},
                          {false, 1000, 100, 3, 1},
                          {false, 899, 899, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.hints ? "hints" : "undos") << " with " << c.coins);
        Model().coins = c.coins;
        // Counts carry over from one case to the next, so grants are checked as differences from
        // here.
        const int hints = Model().hints, undos = Model().undos;
        int* hintSignals = Count<HintsUpdatedSignal>();
        int* undoSignals = Count<UndosUpdatedSignal>();
        // Cleared after the coins are set, so that only the purchase is counted.
        modelUpdates = 0;
        engine::ScopedLogCapture log;
        if (c.hints)
            Bus().Fire(BuyHintsSignal{});
        else
            Bus().Fire(BuyShuffles::BuyUndosSignal{});
        // The price is taken whole or not at all: 1000 leaves 100, exactly 900 leaves 0, and 899
        // stays 899.
        EXPECT_EQ(Model().coins, c.coinsAfter);
        EXPECT_EQ(Model().hints - hints, c.hints ? c.added : 0);
        // The other item's count must not move, which would show a purchase booked to the wrong
        // one.
        EXPECT_EQ(Model().undos - undos, c.hints ? 0 : c.added);
        EXPECT_EQ(*hintSignals, c.hints && c.added ? 1 : 0);
        EXPECT_EQ(*undoSignals, !c.hints && c.added ? 1 : 0);
        EXPECT_EQ(modelUpdates, c.updates);
        // A refused purchase leaves one warning, a granted one none.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.added ? 0u : 1u);
    }
}

TEST_F(DataCommandsTest, ANegativeConfiguredPurchaseBuysNothing) {
    // Each pair spoils one value. Simple arithmetic would turn a cost of -900 into a gain, 1000 to
    // 1900, and a count of -3 into lost hints.
    for (const auto& [count, cost] : {std::pair{3, -900}, std::pair{-3, 900}}) {
        // SetUp has already booted with the default configuration, so those services have to go
        // before booting with this one.
        Services::Shutdown();
        auto meta = testing_game::TestMeta();
        meta->CountOfBuyingHints = count;
        meta->CostOfBuyingHints = cost;
        Boot(meta);
        Model().coins = 1000;
        const int hints = Model().hints, undos = Model().undos;
        engine::ScopedLogCapture log;
        Bus().Fire(BuyHintsSignal{});
        Bus().Fire(BuyShuffles::BuyUndosSignal{});
        EXPECT_EQ(Model().coins, 1000) << count << " for " << cost;
        EXPECT_EQ(Model().hints, hints);
        EXPECT_EQ(Model().undos, undos);
        // One error from each command, since both read the same two configured values.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    }
}

TEST_F(DataCommandsTest, EachVideoRequestPaysOnceOnSuccessAndLogsOnFailure) {
    const int hints = Model().hints, undos = Model().undos, coins = Model().coins;
    Bus().Fire(AddHintByAds::AddHintByAdsSignal{});
    Bus().Fire(AddHintByAds::AddHintByAdsSignal{});
    Bus().Fire(AddShuffleByAds::AddUndoByAdsSignal{});
    Bus().Fire(AddCoinsByAds::AddCoinsByAdsSignal{});
    // Equal requests are not merged: two for hints stay two, and each pays by itself below. Fatal,
    // because the indices are used next.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].placement(), Ads::RewardedAdsPlacement::add_hint);
    EXPECT_EQ(requests[1].placement(), Ads::RewardedAdsPlacement::add_hint);
    EXPECT_EQ(requests[2].placement(), Ads::RewardedAdsPlacement::add_undo);
    EXPECT_EQ(requests[3].placement(), Ads::RewardedAdsPlacement::add_coins);
    EXPECT_EQ(Model().hints, hints);  // nothing before the video pays

    // The first call fetches the stored callback, the second runs it as a finished video would.
    requests[0].onVideoAdsSuccess()();
    requests[1].onVideoAdsSuccess()();
    requests[2].onVideoAdsSuccess()();
    requests[3].onVideoAdsSuccess()();
    EXPECT_EQ(Model().hints, hints + 2);
    EXPECT_EQ(Model().undos, undos + 1);
    // The reward comes from the configuration, so the expected sum follows it when the value
    // changes.
    EXPECT_EQ(Model().coins, coins + Services::GameMeta->CoinsByAds);

    const char* lines[] = {"Fail to add Hint", "Fail to add Hint", "Fail to add Undo", "Fail to add Coins"};
    for (std::size_t i = 0; i < requests.size(); ++i) {
        engine::ScopedLogCapture log;
        // Run on the same requests that were already paid; a failure only logs, so the hints and
        // coins checked below keep their paid values.
        requests[i].onVideoAdsFail()();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, lines[i])) << lines[i];
    }
    EXPECT_EQ(Model().hints, hints + 2);
    EXPECT_EQ(Model().coins, coins + Services::GameMeta->CoinsByAds);
}

}  // namespace

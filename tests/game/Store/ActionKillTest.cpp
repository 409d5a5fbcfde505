// Each player action that writes several stored values, run in the real game and killed at each of its
// writes: a start afterwards finds all of the action or none of it.
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreRoom/Commands/ColorizeObjectSignal.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/GamePrefs.h"
#include "game/Popups/Shop/ShopChestPopup.h"
#include "game/Scenes/GameScenes.h"
#include "tests/game/Popups/PopupFlow.h"
#include "tests/game/Store/KillAtEachWrite.h"

namespace {

using DataModel::GamePrefs;
using engine::testing::HeadlessEngine;
using testing_game::KillAtEachWrite;

// The game as it starts: its own scenes and configuration, the first scene built and running.
void StartGame(HeadlessEngine& game) {
    game::RegisterScenes(game.Scenes());
    game.LoadSceneNow("GameScene");
    game.Step(5);
}

void SetCoins(int coins) {
    auto& model = *Services::GameDataModel;
    model.AddCoins(coins - model.GetCoins());
}

const std::string& Row(const testing_game::StoreRows& rows, const std::string& key) {
    static const std::string none = "(none)";
    auto it = rows.find(key);
    return it == rows.end() ? none : it->second;
}

TEST(ActionKill, ARoomPurchaseSavesThePaymentAndTheColourTogether) {
    KillAtEachWrite run(
        StartGame, [](HeadlessEngine&) { SetCoins(3000); },
        [](HeadlessEngine&) { Services::SignalBus->Fire(Room::Commands::ColorizeObjectSignal(0, 1)); });
    run.Run();
    EXPECT_NE(Row(run.all, "coins"), "int|3000") << "the purchase was paid";
    EXPECT_EQ(Row(run.all, GamePrefs::CURRENT_ROOM_COLORS).rfind("string|1;", 0), 0u)
        << Row(run.all, GamePrefs::CURRENT_ROOM_COLORS);
}

TEST(ActionKill, MovingToTheNextRoomSavesItsIdAndItsFreshColoursTogether) {
    KillAtEachWrite run(
        StartGame,
        [](HeadlessEngine&) {
            auto& rooms = *Services::RoomsDataModel;
            for (std::size_t i = 0; i < rooms.CurrentRoomColors().size(); ++i)
                rooms.SetObjectColor(static_cast<int>(i), 0);
        },
        [](HeadlessEngine&) { Services::RoomsDataModel->UpgradeRoom(); });
    run.Run();
    EXPECT_NE(Row(run.all, GamePrefs::CURRENT_ROOM), Row(run.none, GamePrefs::CURRENT_ROOM));
    EXPECT_EQ(Row(run.all, GamePrefs::CURRENT_ROOM_COLORS).find(";0"), std::string::npos)
        << "the next room starts uncoloured: " << Row(run.all, GamePrefs::CURRENT_ROOM_COLORS);
}

TEST(ActionKill, APaidChestSavesThePaymentAndTheStickerTogether) {
    using Cube::Popups::Shop::ShopChestPopup;
    ShopChestPopup* shop = nullptr;
    KillAtEachWrite run(
        StartGame,
        [&shop](HeadlessEngine& game) {
            game.Advance(2.0);  // the loading overlay fades out
            SetCoins(3000);
            shop = testing_game::OpenPopup<ShopChestPopup>(game, 0.5);
            ASSERT_NE(shop, nullptr);
        },
        [&shop](HeadlessEngine& game) {
            ASSERT_TRUE(shop && testing_game::PressButton(game, shop->EpicBuyButton.Get()));
            for (int i = 0; i < 100 && shop->IsLocked(); ++i) game.Advance(0.1);  // flight and reveal
            EXPECT_FALSE(shop->IsLocked());
        });
    run.Run();
    EXPECT_EQ(Row(run.all, "coins"), "int|0") << "the epic chest was paid";
    EXPECT_NE(testing_game::Difference(run.all, run.none).find("album_"), std::string::npos)
        << "a sticker was awarded";
}

}  // namespace

// Each player action that writes several stored values, run in the real game and killed at each of its
// writes: a start afterwards finds all of the action or none of it.
#include <gtest/gtest.h>

#include "autoplay/AutoplayBot.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/GameController.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/CoreRoom/Commands/ColorizeObjectSignal.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/DataModel/Commands/BuyHints/BuyHintsCommand.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/GamePrefs.h"
#include "game/DataModel/Stickers/StickersDataModel.h"
#include "game/Popups/Album/StickersAlbumPopup.h"
#include "game/Popups/Chest/ChestPopup.h"
#include "game/Popups/Shop/ShopChestPopup.h"
#include "game/Popups/Victory/VictoryPopup.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/Rooms/ChestPopupBuilder.h"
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

TEST(ActionKill, TheFreeChestSavesItsCooldownAndItsStickerTogether) {
    using Cube::Popups::Shop::ShopChestPopup;
    ShopChestPopup* shop = nullptr;
    KillAtEachWrite run(
        StartGame,
        [&shop](HeadlessEngine& game) {
            testing_game::UseQuickAds(game);
            game.Advance(2.0);  // the loading overlay fades out, a video loads
            shop = testing_game::OpenPopup<ShopChestPopup>(game, 0.5);
            ASSERT_NE(shop, nullptr);
        },
        [&shop](HeadlessEngine& game) {
            ASSERT_TRUE(testing_game::PressButton(game, shop->VideoBuyButton.Get()));
            for (int i = 0; i < 150 && shop->IsLocked(); ++i) game.Advance(0.1);  // video and reveal
            EXPECT_FALSE(shop->IsLocked());
        });
    // The video's revenue is booked on its own.
    run.otherActionsKeys = {"revenueAllTime",    "revenue10VideoAds",     "counter10VideoAds",
                            "revenueVideoAdsTH", "counterVideoAdsTH",     "lastRevenueEventIndex",
                            "usd005_Day0",       "reward_showed_all_time"};
    run.Run();
    EXPECT_NE(Row(run.all, GamePrefs::LAST_FREE_CHEST_OPEN), Row(run.none, GamePrefs::LAST_FREE_CHEST_OPEN));
    EXPECT_NE(testing_game::Difference(run.all, run.none).find("album_"), std::string::npos);
}

TEST(ActionKill, BuyingHintsSavesTheHintsAndTheirPriceTogether) {
    KillAtEachWrite run(
        StartGame, [](HeadlessEngine&) { SetCoins(3000); },
        [](HeadlessEngine&) { Services::SignalBus->Fire<DataModel::Commands::BuyHintsSignal>(); });
    run.Run();
    EXPECT_NE(Row(run.all, "coins"), "int|3000");
    EXPECT_NE(Row(run.all, GamePrefs::HINTS), Row(run.none, GamePrefs::HINTS));
}

// Taps every free piece but `leave`, as the player would, until only `leave` pieces are left.
void ClearBoardDownTo(HeadlessEngine& game, std::size_t leave) {
    auto* controller = engine::SceneManager::Current()->FindObjectOfType<Cube::GameController>();
    ASSERT_NE(controller, nullptr);
    for (int guard = 0; guard < 4000 && controller->Board().allCubes.size() > leave; ++guard) {
        for (auto* cube : std::vector(controller->Board().allCubes))
            if (controller->Board().IsFree(*cube)) {
                Services::SignalBus->Fire(
                    Cube::Signals::CubeSelectedSignal(engine::Ref<CoreGame::Cube::CubeObject>(cube)));
                break;
            }
        game.Step(1);
    }
    ASSERT_EQ(controller->Board().allCubes.size(), leave);
}

TEST(ActionKill, AWinSavesTheRaisedLevelAndTheLevelsCoinsTogether) {
    KillAtEachWrite run(
        StartGame,
        [](HeadlessEngine& game) {
            // Past the first lessons, on a level of its own.
            Services::GameDataModel->JumpLevel(7);
            game.LoadSceneNow("GameScene");
            game.Advance(2.0);
            ClearBoardDownTo(game, 1);
            game.Advance(3.0);  // every flight so far has landed
        },
        [](HeadlessEngine& game) {
            ClearBoardDownTo(game, 0);
            for (int i = 0; i < 50 && !testing_game::IsPopupOpen<Popups::VictoryPopup>(); ++i)
                game.Advance(0.1);
            EXPECT_TRUE(testing_game::IsPopupOpen<Popups::VictoryPopup>());
        });
    run.Run();
    EXPECT_EQ(Row(run.all, GamePrefs::LEVEL), "int|8");
    EXPECT_NE(Row(run.all, "coins"), Row(run.none, "coins")) << "the level's stars were paid as coins";
}

TEST(ActionKill, TheFirstGiftChestSavesItsMarkAndItsAwardTogether) {
    using Cube::Popups::Gift::ChestPopup;
    KillAtEachWrite run(
        StartGame,
        [](HeadlessEngine& game) {
            game.LoadSceneNow("SceneRooms");
            game.Advance(2.0);
        },
        [](HeadlessEngine& game) {
            auto* chest = Cube::Popups::PopupsManager::Instance->Show<ChestPopup>();
            ASSERT_NE(chest, nullptr);
            chest->SetupChest(Cube::Popups::Gift::ChestType::LEVEL_CHEST);
            game.Advance(game::kChestButtonsAt + 2.5);
            ASSERT_TRUE(testing_game::PressButton(game, chest->ReceiveBtn.Get()));
            game.Advance(0.5);
        });
    run.Run();
    EXPECT_EQ(Row(run.all, GamePrefs::CHEST_GATHERED), "int|1");
    EXPECT_NE(Row(run.all, "coins") + Row(run.all, GamePrefs::HINTS),
              Row(run.none, "coins") + Row(run.none, GamePrefs::HINTS))
        << "the first award was paid";
}

TEST(ActionKill, ABonusWinSavesTheNextBonusLevelAndItsStickerTogether) {
    KillAtEachWrite run(
        StartGame,
        [](HeadlessEngine& game) {
            testing_game::UseQuickAds(game);
            auto& model = *Services::GameDataModel;
            model.JumpLevel(2);
            model.StickersUnlocked = true;
            Services::RoomsDataModel->LastVisitLevel->SetValue(100000);  // Next stays in the puzzle
            game.LoadSceneNow("GameScene");
            game.Advance(2.0);
            Cube::AutoplayBot bot(game.Backend());
            ASSERT_TRUE(bot.PlayLevel().won);
            std::string failure;
            ASSERT_TRUE(bot.NextLevel(false, nullptr, nullptr, &failure)) << failure;
            Cube::GameController* controller = nullptr;
            for (int i = 0; i < 200 && !(controller && controller->BonusActive() && controller->IsPlaying());
                 ++i) {
                game.Advance(0.1);
                controller = engine::SceneManager::Current()->FindObjectOfType<Cube::GameController>();
            }
            ASSERT_TRUE(controller && controller->BonusActive());
            ClearBoardDownTo(game, 1);
            game.Advance(3.0);
        },
        [](HeadlessEngine& game) {
            ClearBoardDownTo(game, 0);
            game.Advance(1.0);  // the sticker's flight under way
        });
    run.Run();
    EXPECT_NE(Row(run.all, GamePrefs::CURRENT_SPECIAL_LEVEL_IDX),
              Row(run.none, GamePrefs::CURRENT_SPECIAL_LEVEL_IDX));
    EXPECT_NE(testing_game::Difference(run.all, run.none).find("album_"), std::string::npos)
        << "the sticker is the player's once the bonus level is won";
}

// Each step of the album's cascade pays on its own, and closing settles what is still owed; killed at any of
// their writes, the next start and a full opening pay in all what one whole opening pays: nothing twice, no
// mark cleared without its coins.
TEST(ActionKill, TheAlbumsCascadeSavesEachStepsCoinsWithItsMark) {
    using Album = Cube::Popups::StickersAlbumPopup;
    const struct {
        const char* name;
        double closeAt;
    } cases[] = {{"the whole cascade, the reward and its video", 20.0}, {"closed after the first step", 2.6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto openAndCloseAt = [](double closeAt) {
            return [closeAt](HeadlessEngine& game) {
                game.Advance(2.0);  // the loading overlay fades out
                auto* album = testing_game::OpenPopup<Album>(game, 0.2);
                ASSERT_NE(album, nullptr);
                game.Advance(closeAt);
                Cube::Popups::PopupsManager::Instance->Hide(album);
                game.Advance(1.0);
            };
        };
        KillAtEachWrite run(
            StartGame,
            [](HeadlessEngine&) {
                // Seven animals owned and seen, a new duplicate of the seventh and the last two new: the
                // second of them completes the album and brings its reward.
                auto& stickers = *Services::StickersDataModel;
                for (int i = 0; i < 7; ++i) stickers.Albums["animals"][static_cast<std::size_t>(i)] = 1;
                stickers.Save();
                for (int index : {6, 7, 8}) {
                    DataModel::StickersDataModel::StickerTempData prize;
                    prize.AlbumId = "animals";
                    prize.StickerIndex = index;
                    prize.Count = stickers.Albums["animals"][static_cast<std::size_t>(index)];
                    stickers.ApplyStickersPrize({prize});
                }
            },
            openAndCloseAt(c.closeAt));
        run.finish = openAndCloseAt(20.0);
        run.Run();
        EXPECT_EQ(Row(run.finished, "album_prize_receivedanimals"), "int|1");
        EXPECT_NE(Row(run.finished, "coins"), Row(run.none, "coins")) << "the cascade paid";
    }
}

}  // namespace

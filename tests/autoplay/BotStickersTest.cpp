// The bot's album visit on the real scene: with the last sticker of an album new, the badge shows at the
// level's start, the bot opens the album, lets the cascade, the album's reward and its video run, closes
// it, and counts what the marks said was due, which the model's balance then shows.

#include <gtest/gtest.h>

#include "autoplay/AutoplayBot.h"
#include "autoplay/BotStickers.h"
#include "engine/core/Clock.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/DataModel/Stickers/GameSession.h"
#include "game/DataModel/Stickers/StickersDataModel.h"
#include "game/Popups/Album/StickersAlbumPopup.h"
#include "game/Popups/PopupsManager.h"
#include "tests/game/CoreGame/PuzzleSceneFixture.h"

namespace {

class BotStickersScene : public testing_game::PuzzleScene, public testing::WithParamInterface<bool> {};

// Without a chest to be had the visit is the album's alone; with the free chest ready the bot also takes it
// from the album, and the album presents that sticker when it comes back.
TEST_P(BotStickersScene, AnAlbumVisitPaysTheStickersAndTheRewardOfTheAlbumTheyComplete) {
    const bool freeChestReady = GetParam();
    StartScene(ContentMeta(), 0);
    if (!freeChestReady) Services::GameDataModel->SetLastFreeChestOpen(engine::Clock::UnixSeconds());
    auto& stickers = *Services::StickersDataModel;
    const auto& album = Services::GameMeta->Stickers.Albums.at(0);
    // Every sticker of the first album owned and seen but the last, which comes now, with one duplicate.
    std::vector<DataModel::StickersDataModel::StickerTempData> prize;
    for (std::size_t i = 0; i + 1 < album.Stickers.size(); ++i)
        prize.push_back({album.ID, static_cast<int>(i), 0, album.Stickers[i]});
    stickers.ApplyStickersPrize(prize);
    auto& session = *Services::GameDataModel->GameSession;
    auto seen = session.CloneNewStickers();
    for (auto& [id, marks] : seen) marks.assign(marks.size(), false);
    session.SyncNewStickers(seen);
    const int last = static_cast<int>(album.Stickers.size()) - 1;
    stickers.ApplyStickersPrize(
        {{album.ID, last, 0, album.Stickers.back()}, {album.ID, 0, 1, album.Stickers[0]}});
    ASSERT_TRUE(session.HasNewStickers());
    Services::GameDataModel->JumpLevel(3);
    Services::GameDataModel->StickersUnlocked = true;

    Cube::AutoplayBot bot(engine.Backend());
    Cube::BotStickers bonus(bot);
    const int before = Services::GameDataModel->GetCoins();
    long long expected = 0;
    ASSERT_TRUE(bonus.VisitAlbumIfBadge(expected));

    // The chest's sticker, new or a duplicate, is presented for its coins too.
    const int perSticker = Cube::Popups::StickersAlbumPopup::CoinsPerSticker;
    const int due = 2 * perSticker + album.Reward + (freeChestReady ? perSticker : 0);
    EXPECT_EQ(expected, due);
    EXPECT_EQ(Services::GameDataModel->GetCoins() - before, due);
    EXPECT_TRUE(stickers.GetIsPrizeReceived(album.ID));
    EXPECT_FALSE(Cube::Popups::PopupsManager::Instance->IsShowed<Cube::Popups::StickersAlbumPopup>())
        << "closed";
    EXPECT_FALSE(session.HasNewStickers());
}

INSTANTIATE_TEST_SUITE_P(FreeChest, BotStickersScene, testing::Bool(),
                         [](const auto& info) { return info.param ? "Ready" : "NotReady"; });

}  // namespace

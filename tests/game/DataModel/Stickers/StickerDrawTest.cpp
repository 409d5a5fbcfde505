// The sticker draw: which albums may give, the first sticker of a new collector, the rank roll against
// the source's odds, and a prize applied as new stickers and unseen duplicates.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/DataModel/Meta/GameMetaLoader.h"
#include "tests/game/DataModel/Stickers/StickersFixture.h"

namespace {

using namespace testing_game;
using DataModel::StickerSource;
using Prize = DataModel::StickersDataModel::StickerTempData;

std::vector<std::string> Ids(const std::vector<const DataModel::StickersAlbumData*>& albums) {
    std::vector<std::string> ids;
    for (const auto* album : albums) ids.push_back(album->ID);
    return ids;
}

class StickerDraw : public StickersGame {};

TEST_F(StickerDraw, ANewCollectorFirstGetsTheFirstFiveStarStickerOfTheFirstAlbum) {
    struct Case {
        int count;
        StickerSource source;
        std::size_t prizes;
    };
    for (const Case c : {Case{1, StickerSource::BonusCube, 1u}, Case{3, StickerSource::BonusCube, 3u},
                         Case{0, StickerSource::EpicChest, 1u}, Case{1, StickerSource::FreeVideoChest, 1u}}) {
        SCOPED_TRACE(c.count);
        Boot();
        const auto prizes = Model().GetStickersPrize(c.count, c.source);
        ASSERT_EQ(prizes.size(), c.prizes);
        EXPECT_EQ(prizes[0].AlbumId, "A");
        EXPECT_EQ(prizes[0].StickerIndex, 2);  // A's first five-star sticker
        EXPECT_EQ(prizes[0].Count, 0);
        EXPECT_EQ(prizes[0].StickerData.Stars, 5);
        EXPECT_EQ(Model().GetAllStickersCount(), 0) << "drawing changes no count";
        Services::Shutdown();
    }
    // Once one sticker is owned, every prize is drawn: rolls of 99 (one star), picks of 0.
    Boot();
    Own("C", 1);
    ints->values = {99, 0, 99, 0};
    const auto drawn = Model().GetStickersPrize(2, StickerSource::BonusCube);
    ASSERT_EQ(drawn.size(), 2u);
    for (const auto& prize : drawn) EXPECT_EQ(prize.StickerData.Stars, 1);
}

TEST_F(StickerDraw, EligibleAlbumsFollowTheFirstAlbumsProgress) {
    struct Case {
        int ownedInA;  // of 4
        std::vector<std::string> albums;
    };
    for (const Case& c : {Case{0, {"A"}}, Case{2, {"A"}}, Case{3, {"A", "B"}}, Case{4, {"A", "B", "C"}}}) {
        SCOPED_TRACE(c.ownedInA);
        Boot();
        Own("A", c.ownedInA, 2);  // copies beyond one do not count as more stickers
        EXPECT_EQ(Ids(Model().GetPrizeAlbums()), c.albums);
        Services::Shutdown();
    }
    // One album only, a sticker short: the draw keeps to it instead of reading a second one.
    auto single = StickersMeta();
    single->Stickers.Albums.resize(1);
    Boot(single);
    Own("A", 3);
    EXPECT_EQ(Ids(Model().GetPrizeAlbums()), std::vector<std::string>{"A"});
    Services::Shutdown();
    // No album at all: nothing is eligible and nothing is drawn.
    auto none = StickersMeta();
    none->Stickers.Albums.clear();
    Boot(none);
    EXPECT_TRUE(Model().GetPrizeAlbums().empty());
    EXPECT_TRUE(Model().GetStickersPrize(3, StickerSource::BonusCube).empty());
}

TEST_F(StickerDraw, TheRollPicksTheRankAndThePickRunsAlbumByAlbumInStickerOrder) {
    // Odds 10/30: rolls below 10 give five stars, below 40 three, the rest one.
    struct Case {
        int roll;
        int pick;
        std::string album;
        int index;
    };
    Boot();
    Own("A", 4);  // every album eligible; five-star candidates A2, A3, B2; three-star A1, B1
    for (const Case& c : {Case{0, 0, "A", 2}, Case{9, 2, "B", 2}, Case{10, 0, "A", 1}, Case{39, 1, "B", 1},
                          Case{40, 0, "A", 0}, Case{99, 3, "C", 1}}) {
        SCOPED_TRACE(c.roll);
        ints->values = {c.roll, c.pick};
        const auto prizes = Model().GetStickersPrize(1, StickerSource::BonusCube);
        ASSERT_EQ(prizes.size(), 1u);
        EXPECT_EQ(prizes[0].AlbumId, c.album);
        EXPECT_EQ(prizes[0].StickerIndex, c.index);
        EXPECT_EQ(prizes[0].Count, c.album == "A" ? 1 : 0);
    }
}

TEST_F(StickerDraw, ASourceWithoutOddsDrawsOneStarOrAnyStickerWhenNoneIsEligible) {
    Boot();
    using Odds = std::pair<int, int>;
    EXPECT_EQ(Model().GetProbabilitiesForSource(StickerSource::BonusCube), Odds(10, 30));
    EXPECT_EQ(Model().GetProbabilitiesForSource(StickerSource::FreeVideoChest), Odds(20, 50));
    EXPECT_EQ(Model().GetProbabilitiesForSource(StickerSource::BigChest), Odds(0, 0));  // no entry
    EXPECT_EQ(Model().GetProbabilitiesForSource(StickerSource::EpicChest), Odds(0, 0));
    EXPECT_EQ(Model().GetProbabilitiesForSource(static_cast<StickerSource>(9)), Odds(0, 0));

    Own("A", 1);
    ints->values = {0, 0};  // the lowest roll still gives one star at (0, 0)
    auto prizes = Model().GetStickersPrize(1, StickerSource::BigChest);
    ASSERT_EQ(prizes.size(), 1u);
    EXPECT_EQ(prizes[0].StickerData.Stars, 1);
    Services::Shutdown();

    // No one-star sticker among the eligible ones: the pick runs over every eligible sticker.
    auto meta = StickersMeta();
    meta->Stickers.Albums[0] = AlbumOf("A", {3, 5, 5, 3});
    Boot(meta);
    Own("A", 1);
    ints->values = {50, 3};
    prizes = Model().GetStickersPrize(1, StickerSource::EpicChest);
    ASSERT_EQ(prizes.size(), 1u);
    EXPECT_EQ(prizes[0].AlbumId, "A");
    EXPECT_EQ(prizes[0].StickerIndex, 3);
}

TEST_F(StickerDraw, TheSameStickerTwiceInOnePrizeIsNewOnceThenADuplicate) {
    Boot();
    const Prize first{"B", 1, 0, {3, "", ""}};
    Model().ApplyStickersPrize({first, first});
    EXPECT_EQ(Model().GetAlbum("B"), (std::vector<int>{0, 2, 0}));
    EXPECT_TRUE(Session().IsNewSticker("B", 1));
    EXPECT_EQ(Session().GetDuplicateCount("B", 1), 1);
    EXPECT_TRUE(Session().HasNewStickers());
    EXPECT_TRUE(Session().HasNewDuplicates());
    EXPECT_EQ(Store().GetString("album_B"), "0,2,0");
    EXPECT_EQ(Store().GetString("new_stickers_B"), "0,1,0");
    EXPECT_EQ(Store().GetString("new_duplicates_B"), "0,1,0");

    // A prize naming no configured sticker is skipped; the rest still counts.
    engine::ScopedLogCapture log;
    Model().ApplyStickersPrize({{"Z", 0, 0, {}}, {"C", 5, 0, {}}, {"C", 0, 0, {1, "", ""}}});
    EXPECT_EQ(Model().GetAlbum("C"), (std::vector<int>{1, 0}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

TEST_F(StickerDraw, EveryStickerForTheDeveloperMarksOnlyTheUnownedNew) {
    Boot();
    Own("C", 1, 3);
    Model().GetAllStickers();
    EXPECT_EQ(Model().GetAlbum("C"), (std::vector<int>{4, 1}));
    EXPECT_FALSE(Session().IsNewSticker("C", 0));
    EXPECT_TRUE(Session().IsNewSticker("C", 1));
    EXPECT_EQ(Model().GetAllStickersCount(), 9);
    EXPECT_EQ(Store().GetString("album_A"), "1,1,1,1");
}

TEST_F(StickerDraw, TheRewardFlagIsStoredPerAlbum) {
    Boot();
    EXPECT_FALSE(Model().GetIsPrizeReceived("B"));
    Model().SetPrizeIsReceives("B");
    EXPECT_TRUE(Model().GetIsPrizeReceived("B"));
    EXPECT_EQ(Store().GetInt("album_prize_receivedB", -1), 1);
    EXPECT_EQ(Store().GetInt("album_prize_receivedA", -1), 0);
    EXPECT_FALSE(Model().GetIsPrizeReceived("nope"));
}

// 100,000 prizes from each source, over the authored configuration: each rank lands within one percentage
// point of its configured odds.
TEST_F(StickerDraw, SeededPrizesLandOnTheConfiguredRankOdds) {
    auto meta = std::make_shared<GameMeta>();
    {
        engine::ScopedLogCapture quiet;
        GameMetaLoader::Load(std::filesystem::path(CUBE_SOURCE_DIR) / "content" / "config", *meta);
    }
    Boot(meta);
    engine.GetEngine().SetRandomSource(std::make_unique<engine::SeededRandomSource>(20261228));
    Own(meta->Stickers.Albums.front().ID, static_cast<int>(meta->Stickers.Albums.front().Stickers.size()));
    constexpr int prizes = 100'000;
    for (const auto source : {StickerSource::BonusCube, StickerSource::FreeVideoChest,
                              StickerSource::BigChest, StickerSource::EpicChest}) {
        SCOPED_TRACE(static_cast<int>(source));
        const auto [p5, p3] = Model().GetProbabilitiesForSource(source);
        ASSERT_GT(p5, 0);
        ASSERT_GT(p3, 0);
        const auto drawn = Model().GetStickersPrize(prizes, source);
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(prizes));
        std::map<int, int> byRank;
        for (const auto& prize : drawn) ++byRank[prize.StickerData.Stars];
        const std::map<int, double> expected = {{5, p5}, {3, p3}, {1, 100.0 - p5 - p3}};
        for (const auto& [rank, percent] : expected)
            EXPECT_NEAR(100.0 * byRank[rank] / prizes, percent, 1.0) << rank << " stars";
    }
}

}  // namespace

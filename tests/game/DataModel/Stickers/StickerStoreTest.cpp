// What the sticker collection and the session marks read back from the store, damaged texts included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/game/DataModel/Stickers/StickersFixture.h"

namespace {

using namespace testing_game;

class StickerStore : public StickersGame {};

// Each case stores a text, boots a game on it and compares the list read, the text written back
// and the warning. A piece that is negative or no number reads as 0, a list shorter than the album
// is filled with zeros, and a longer one keeps its extra counts. So "1,x,,3" becomes 1, 0, 0, 3
// and is stored again as "1,0,0,3".
TEST_F(StickerStore, OwnedCountsAreReadLenientlyAndShortListsArePaddedAndWrittenBack) {
    struct Case {
        const char* stored;  // album "A" has four stickers
        std::vector<int> counts;
        const char* storedAfter;
        bool warned;
    };
    for (const Case& c : {Case{"2,0,1,0", {2, 0, 1, 0}, "2,0,1,0", false},
                          Case{"1,x,,3", {1, 0, 0, 3}, "1,0,0,3", true},  // no boot failure
                          Case{"1,-4,0,0", {1, 0, 0, 0}, "1,0,0,0", true},
                          Case{"5,1", {5, 1, 0, 0}, "5,1,0,0", true},  // the album grew
                          Case{"", {0, 0, 0, 0}, "0,0,0,0", true},
                          Case{"1,1,1,1,7", {1, 1, 1, 1, 7}, "1,1,1,1,7", false}}) {  // kept whole
        SCOPED_TRACE(c.stored);
        Store().SetString("album_A", c.stored);
        // The capture starts before Boot because the list is read, repaired and reported during
        // the boot.
        engine::ScopedLogCapture log;
        Boot();
        EXPECT_EQ(Model().GetAlbum("A"), c.counts);
        EXPECT_EQ(Store().GetString("album_A"), c.storedAfter);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "album \"A\""), c.warned);
        // Ends this game so that the next case boots a new one, which reads its own stored text.
        Services::Shutdown();
    }
}

// A later load reads the store again: what the model held in memory gives way to what is stored.
TEST_F(StickerStore, ASecondLoadReadsTheStoreAgain) {
    Boot();
    Own("A", 4);
    Model().PrizesReceived["A"] = true;
    Model().Albums["B"] = {2, 2, 2};
    Store().SetString("album_A", "3,0,1,0");
    Store().SetInt("album_prize_receivedA", 0);
    Store().SetInt("album_prize_receivedB", 1);
    // With its key gone, "B" must fall back to three zeros, not to the 2, 2, 2 still in memory.
    Store().DeleteKey("album_B");
    Model().Load();
    EXPECT_EQ(Model().GetAlbum("A"), (std::vector<int>{3, 0, 1, 0}));
    EXPECT_FALSE(Model().GetIsPrizeReceived("A"));
    EXPECT_EQ(Model().GetAlbum("B"), (std::vector<int>{0, 0, 0})) << "a missing key reads its default";
    EXPECT_TRUE(Model().GetIsPrizeReceived("B"));
    // Counts the different stickers owned, not the copies: "A" holds 3 and 1 copies of two
    // stickers, "B" and "C" hold none, which gives 2 and not 4.
    EXPECT_EQ(Model().GetAllStickersCount(), 2);
}

TEST_F(StickerStore, AnAlbumWithNoStickersIsAnEmptyListAndAnUnknownAlbumReadsEmpty) {
    auto meta = StickersMeta();
    meta->Stickers.Albums.push_back(AlbumOf("E", {}));
    engine::ScopedLogCapture log;
    Boot(meta);
    EXPECT_TRUE(Model().GetAlbum("E").empty());
    EXPECT_EQ(Store().GetString("album_E"), "");
    EXPECT_EQ(Store().GetString("new_stickers_E"), "");
    // An empty text is complete for an album of no stickers, so nothing is padded or reported. The
    // same text does warn for the four-sticker album "A".
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    EXPECT_TRUE(Model().GetAlbum("nope").empty());
    EXPECT_EQ(Model().GetAllStickersCount(), 0);
}

TEST_F(StickerStore, SessionMarksArePaddedAndParsed) {
    struct Case {
        const char* newStickers;
        const char* duplicates;
        std::vector<bool> flags;  // album "B" has three stickers
        std::vector<int> counts;
    };
    // In the first case "x" reads as unset and "y" as 0. In the last, the fourth mark and the
    // count 4 lie past the album's three stickers and are kept, as extra owned counts are.
    for (const Case& c :
         {Case{"1,0,x", "2,y,1", {true, false, false}, {2, 0, 1}},
          Case{"1", "3", {true, false, false}, {3, 0, 0}}, Case{"", "", {false, false, false}, {0, 0, 0}},
          Case{"0,0,1,1", "0,0,0,4", {false, false, true, true}, {0, 0, 0, 4}}}) {
        SCOPED_TRACE(c.newStickers);
        Store().SetString("new_stickers_B", c.newStickers);
        Store().SetString("new_duplicates_B", c.duplicates);
        Boot();
        EXPECT_EQ(Session().NewStickers.at("B"), c.flags);
        EXPECT_EQ(Session().NewDuplicates.at("B"), c.counts);
        // Two flags are enough here: the second is false in every case, and the fourth is set only
        // together with the third.
        EXPECT_EQ(Session().HasNewStickers(), c.flags[0] || c.flags[2]);
        Services::Shutdown();
    }
}

TEST_F(StickerStore, SessionIgnoresUnknownAlbumsAndSavesOnlyTheAlbumsItHolds) {
    Boot();
    EXPECT_FALSE(Session().IsNewSticker("Z", 0));
    EXPECT_FALSE(Session().IsNewSticker("B", 3));
    EXPECT_EQ(Session().GetDuplicateCount("Z", 0), 0);
    Session().AddNewDuplicate("Z", 0);
    EXPECT_FALSE(Session().HasNewDuplicates());
    {
        engine::ScopedLogCapture log;
        Session().SetIsNewSticker("B", 7);  // past the album
        Session().AddNewDuplicate("B", -1);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    }

    Session().SetIsNewSticker("A", 1);
    Session().AddNewDuplicate("C", 0);
    // A mark reaches the store at once, as a full list with one entry per sticker: four for "A",
    // two for "C".
    EXPECT_EQ(Store().GetString("new_stickers_A"), "0,1,0,0");
    EXPECT_EQ(Store().GetString("new_duplicates_C"), "1,0");

    // The popup's copies come back without "A": its stored marks stay as they are.
    auto stickers = Session().CloneNewStickers();
    auto duplicates = Session().CloneNewDuplicates();
    stickers.erase("A");
    stickers.at("B") = {true, true, false};
    duplicates.at("C") = {0, 0};
    EXPECT_TRUE(Session().IsNewSticker("A", 1)) << "the clones are copies";
    // A sync replaces the whole set in memory but writes only the albums in the map it is given.
    // That is why "A" loses its mark in memory below while its stored text keeps it.
    Session().SyncNewStickers(std::move(stickers));
    Session().SyncNewDuplicates(std::move(duplicates));
    EXPECT_EQ(Store().GetString("new_stickers_A"), "0,1,0,0");
    EXPECT_EQ(Store().GetString("new_stickers_B"), "1,1,0");
    EXPECT_EQ(Store().GetString("new_duplicates_C"), "0,0");
    EXPECT_FALSE(Session().IsNewSticker("A", 1));
    EXPECT_FALSE(Session().HasNewDuplicates());
}

}  // namespace

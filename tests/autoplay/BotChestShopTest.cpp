// The bot's chest flow on the real scene: from the open album, with coins for two chests and the free
// chest ready, it buys three, one line each, and leaves the shop for the album.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay/BotChestShop.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Popups/Album/StickersAlbumPopup.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Shop/ShopChestPopup.h"
#include "tests/game/Popups/PopupFlow.h"

namespace {

class BotChestShopScene : public testing_game::PopupScene {};

TEST_F(BotChestShopScene, ItBuysWhatItCanAndPrintsALinePerChest) {
    testing_game::UseQuickAds(engine);
    StartScene(ContentMeta());
    ASSERT_TRUE(WaitPlaying());
    engine.Advance(0.5);
    SetCoins(4600);
    // The album's own flow is not here: it is opened as that flow would leave it.
    ASSERT_NE(Open<Cube::Popups::StickersAlbumPopup>(0.5), nullptr);

    testing::internal::CaptureStdout();
    const Cube::ChestShopVisit visit = Cube::BotChestShop(engine.Backend()).Visit(5);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(visit.failure.empty()) << visit.failure;

    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("chest: ", 0) == 0) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << out;
    const std::regex shape(
        R"(chest: (FreeVideoChest|BigChest|EpicChest), sticker [a-z]+/\d+, coins \d+ -> \d+)");
    for (const auto& line : lines) EXPECT_TRUE(std::regex_match(line, shape)) << line;
    EXPECT_EQ(lines[0].substr(0, 30), "chest: FreeVideoChest, sticker");
    EXPECT_NE(lines[1].find("EpicChest"), std::string::npos);
    EXPECT_NE(lines[1].find("coins 4600 -> 1600"), std::string::npos);
    EXPECT_NE(lines[2].find("BigChest"), std::string::npos);
    EXPECT_NE(lines[2].find("coins 1600 -> 100"), std::string::npos);
    EXPECT_EQ(visit.chests, 3);
    EXPECT_EQ(visit.coinsSpent, 4500);
    EXPECT_FALSE(IsOpen<Cube::Popups::Shop::ShopChestPopup>());
    EXPECT_TRUE(IsOpen<Cube::Popups::StickersAlbumPopup>()) << "back in the album";

    // Nothing more to be had: no visit.
    testing::internal::CaptureStdout();
    const Cube::ChestShopVisit none = Cube::BotChestShop(engine.Backend()).Visit(5);
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("chest: "), std::string::npos);
    EXPECT_EQ(none.chests, 0);
}

}  // namespace

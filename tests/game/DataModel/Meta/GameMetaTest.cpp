/*
 * Checks the game configuration at three levels: the defaults and lookups of GameMeta itself, the
 * problems GameMetaLoader::Validate finds in one held in memory, and what GameMetaLoader::Load
 * makes of JSON files. The load tests write small files to a temporary directory, load them into a
 * GameMeta that starts from its code defaults, then compare the filled object, the returned result
 * and the captured log. The log capture has to exist before Load runs, because it is the log that
 * shows how a refused value was reported. Two tests read the authored configuration instead, one
 * as the subject and one as a sound starting point.
 */
#include "game/DataModel/Meta/GameMeta.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/DataModel/Meta/GameMetaLoader.h"
#include "game/Scenes/GameScenes.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using Cube::Popups::Gift::ChestSettings;
using Cube::Popups::Gift::ChestType;

// The stream is a temporary, so it is flushed and closed at the end of the statement and a Load on
// the next line reads the whole text. The directory must already exist, since opening a stream
// creates none.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

TEST(GameMetaConfig, CodeDefaults) {
    const GameMeta m;
    const std::vector<std::pair<const char*, int>> ints = {
        {"StartHintsValue", m.StartHintsValue},
        {"StartShuffleValue", m.StartShuffleValue},
        {"LevelsWithoutVisitRoom", m.LevelsWithoutVisitRoom},
        {"StartQTELevel", m.StartQTELevel},
        {"HomeButtonStartLevel", m.HomeButtonStartLevel},
        {"StartStars", m.StartStars},
        {"StartCoins", m.StartCoins},
        {"CoinsByAds", m.CoinsByAds},
        {"CountOfBuyingHints", m.CountOfBuyingHints},
        {"CostOfBuyingHints", m.CostOfBuyingHints},
        {"CostOfRevive", m.CostOfRevive},
        {"CostOfTime", m.CostOfTime},
        {"AddTimeSec", m.AddTimeSec},
        {"SoftSeedLevels", m.SoftSeedLevels},
        {"FreeChestCooldown", m.FreeChestCooldown},
        {"CubesPerSpecial", m.CubesPerSpecial},
        {"SpecialCubesStartLevel", m.SpecialCubesStartLevel},
        {"InterstitialTimeOut", m.InterstitialTimeOut},
        {"RewardedTimeOut", m.RewardedTimeOut},
        {"StartInterstitialLevel", m.StartInterstitialLevel},
        {"BannerShowLevel", m.BannerShowLevel},
        {"CubesForRatingUp", m.CubesForRatingUp},
        {"UnlockRatingLevel", m.UnlockRatingLevel},
    };
    // Matched to the list above by position, not by name: index 9 is CostOfBuyingHints, 900. A
    // field added in the middle of one list needs its value at the same place in the other.
    const std::vector<int> expected = {0,  0, 3,   4,  4, 100, 100, 100, 3, 900, 1000, 1000,
                                       60, 5, 900, 50, 7, 60,  30,  5,   5, 35,  9};
    // Stops the test on a length mismatch, which would otherwise let the loop index past the end
    // of the expected values.
    ASSERT_EQ(ints.size(), expected.size());
    for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(ints[i].second, expected[i]) << ints[i].first;
    EXPECT_FLOAT_EQ(m.LoadingFadeDuration, 0.5f);
    EXPECT_EQ(m.Box1Chance + m.Box2Chance + m.Box3Chance, 0.0f);
    EXPECT_TRUE(m.PolicyLink.empty());
    EXPECT_TRUE(m.GameLevels.empty() && m.StarsChests.empty() && m.RoomsSettings.empty());
}

TEST(GameMetaConfig, LookupsByTypeAndId) {
    GameMeta m;
    EXPECT_EQ(m.GetStarsChestSettingsByID(-1), nullptr);  // an empty list gives nothing, not a crash
    m.StarsChests = {{30, 1}, {50, 2}};
    EXPECT_EQ(m.GetStarsChestSettingsByID(2)->Stars, 50);
    // No chest has ID -1, so the lookup falls back to the first entry, the one with 30 stars. Null
    // comes back only when the list is empty.
    EXPECT_EQ(m.GetStarsChestSettingsByID(-1)->Stars, 30);

    ChestSettings a, b;
    a.Type = b.Type = ChestType::LEVEL_CHEST;
    a.OpenedChest = "first";
    m.ChestSettings = {b, a};
    // Both entries are level chests, and the vector holds copies, so the rename has to go through
    // the list. The order is now "earlier", "first", and the lookup must return the first match.
    m.ChestSettings[0].OpenedChest = "earlier";
    EXPECT_EQ(m.GetChestByType(ChestType::LEVEL_CHEST)->OpenedChest, "earlier");
    // Unlike the star chest lookup, a type that is not listed gives null and no fallback entry.
    EXPECT_EQ(m.GetChestByType(ChestType::STAR_CHEST), nullptr);
}

TEST(GameMetaConfig, AuthoredConfigurationLoadsWithoutProblems) {
    GameMeta m;
    engine::ScopedLogCapture log;
    const auto result =
        GameMetaLoader::Load(std::filesystem::path(CUBE_SOURCE_DIR) / "content" / "config", m);
    EXPECT_TRUE(result.fileErrors.empty()) << (result.fileErrors.empty() ? "" : result.fileErrors.front());
    EXPECT_TRUE(result.problems.empty()) << (result.problems.empty() ? "" : result.problems.front());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    // The code default is 0 and the lists below start empty, so these minimums also prove that the
    // files were really read.
    EXPECT_GE(m.StartHintsValue, 1);
    EXPECT_GE(m.Stickers.Albums.size(), 2u);
    EXPECT_GE(m.RoomsSettings.size(), 5u);
    EXPECT_EQ(m.StarsChests.front().InstanceID, 1);
}

TEST(GameMetaConfig, MissingMembersKeepDefaultsAndBadFilesAreNamed) {
    engine::testing::TempDir dir;
    // One file with a good value, a value of the wrong type and a partly filled chest. The load
    // must take the good members and keep the defaults for the rest, member by member.
    Write(dir.Path() / "GameMeta.json",
          R"({"StartCoins": 250, "CostOfTime": "lots", "StarsChests": [{"Stars": 9}]})");
    Write(dir.Path() / "Stickers.json", R"({"Albums": [ )");  // malformed
    GameMeta m;
    engine::ScopedLogCapture log;
    const auto result = GameMetaLoader::Load(dir.Path(), m);
    EXPECT_EQ(m.StartCoins, 250);
    EXPECT_EQ(m.CostOfTime, 1000);  // wrong type: warned, default kept
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CostOfTime"));
    EXPECT_EQ(m.CostOfRevive, 1000);
    ASSERT_EQ(m.StarsChests.size(), 1u);
    EXPECT_EQ(m.StarsChests[0].Stars, 9);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Stickers.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RoomsSettings.json"));  // missing
    EXPECT_FALSE(result.Ok());
    // GameMeta.json is the only well-formed file here. The count is a lower bound, so a loader
    // that reads further files still passes.
    EXPECT_GE(result.fileErrors.size(), 7u);
}

// The hint lesson sets the hints to the start value and lets only the hint button be pressed.
TEST(GameMetaConfig, AStartHintsValueBelowOneIsWarnedAtLoad) {
    // The boundary lies between 0 and 1: 0 and -2 are warned about, 1 is not.
    for (const auto& [value, warned] : {std::pair{0, true}, std::pair{-2, true}, std::pair{1, false}}) {
        SCOPED_TRACE(value);
        engine::testing::TempDir dir;
        Write(dir.Path() / "GameMeta.json", "{\"StartHintsValue\": " + std::to_string(value) + "}");
        GameMeta m;
        engine::ScopedLogCapture log;
        GameMetaLoader::Load(dir.Path(), m);
        // The other configuration files are absent and log lines of their own, so the check looks
        // for this text and does not count lines.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "StartHintsValue is " + std::to_string(value)),
                  warned);
    }
}

TEST(GameMetaConfig, ValidationReportsWhatTheGameWouldTripOn) {
    GameMeta m;
    const auto problems = GameMetaLoader::Validate(m);
    // Searches the list taken from the untouched defaults. It does not follow later changes to the
    // object, which is why the checks further down call Validate again.
    auto mentions = [&](const std::string& text) {
        for (const auto& p : problems)
            if (p.find(text) != std::string::npos) return true;
        return false;
    };
    for (const char* text :
         {"StarsChests", "SpecialGameLevels", "LevelThemes", "LEVEL_CHEST", "RoomsSettings", "Albums",
          "AwardPlaces", "AbsenceNegativeBoostPeriod", "reached_rank_delay", "revenueAdTH",
          "NotificationsTime", "RatingSettings.Names", "RatingSettings.Flags"})
        EXPECT_TRUE(mentions(text)) << text;

    // A first place listed with no awards is as empty as none listed.
    m.RatingSettings.AwardPlaces.resize(1);
    EXPECT_TRUE([&] {
        for (const auto& p : GameMetaLoader::Validate(m))
            if (p.find("AwardPlaces has no awards for first place") != std::string::npos) return true;
        return false;
    }());

    Room::RoomSettings room;
    room.RoomID = 4;
    // The same room twice gives two entries with ID 4, the smallest list that breaks the rule of
    // unique IDs.
    m.RoomsSettings = {room, room};
    EXPECT_TRUE([&] {
        for (const auto& p : GameMetaLoader::Validate(m))
            if (p.find("room 4 appears more than once") != std::string::npos) return true;
        return false;
    }());
}

TEST(GameMetaConfig, ARepeatedAlbumIdIsRefusedAtLoad) {
    engine::testing::TempDir dir;
    Write(dir.Path() / "Stickers.json", R"({"Albums": [
        {"ID": "x", "Reward": 1, "Stickers": [{"Stars": 5}]},
        {"ID": "y", "Reward": 2, "Stickers": [{"Stars": 5}]},
        {"ID": "x", "Reward": 3, "Stickers": [{"Stars": 1}, {"Stars": 1}]}]})");
    GameMeta m;
    engine::ScopedLogCapture log;
    const auto result = GameMetaLoader::Load(dir.Path(), m);
    // Three albums go in and two stay: the first "x" with reward 1 and "y". The later "x" with
    // reward 3 is dropped and does not replace the earlier one.
    ASSERT_EQ(m.Stickers.Albums.size(), 2u);
    EXPECT_EQ(m.Stickers.Albums[0].Reward, 1);
    EXPECT_EQ(m.Stickers.Albums[1].ID, "y");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "album \"x\" appears more than once"));
    EXPECT_FALSE(result.Ok());
}

}  // namespace

TEST(GameMetaConfig, ChestPricesOddsAndTheCooldownAreCheckedAtLoad) {
    struct Row {
        const char* name;
        std::function<void(GameMeta&)> change;
        const char* problem;  // null: none about the chests
    };
    // Each row breaks one rule of an otherwise sound configuration, so exactly one chest problem
    // is expected from it.
    const Row rows[] = {
        {"as authored", [](GameMeta&) {}, nullptr},
        {"one price", [](GameMeta& m) { m.Stickers.chestPrices = {1500}; }, "chestPrices needs 2 entries"},
        {"a negative price",
         [](GameMeta& m) {
             m.Stickers.chestPrices = {1500, -1};
         },
         "chestPrices[1] is negative"},
        {"two odds", [](GameMeta& m) { m.Stickers.chestProbabilities.resize(2); }, "needs 3 entries"},
        {"odds over 100",
         [](GameMeta& m) {
             // Each of the odds is possible alone, but together they make 110, over the limit of
             // 100.
             m.Stickers.chestProbabilities[2] = {60, 50};
         },
         "chestProbabilities[2] needs"},
        {"negative odds",
         [](GameMeta& m) {
             // The sum is 15, within the limit, so only a check of each value's sign can catch
             // this.
             m.Stickers.chestProbabilities[0] = {-5, 20};
         },
         "chestProbabilities[0]"},
        {"a negative cooldown", [](GameMeta& m) { m.FreeChestCooldown = -1; },
         "FreeChestCooldown is negative"},
    };
    // Default values would not do as a base: they already report StarsChests, which the filter
    // below would count as a chest problem.
    const GameMeta authored = *game::LoadGameMeta(engine::Paths::ContentDir() / "config");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh copy for each row keeps one row's change from reaching the next.
        GameMeta m = authored;
        row.change(m);
        std::vector<std::string> chestProblems;
        // The search is case-sensitive, and both spellings occur: chestPrices and
        // FreeChestCooldown.
        for (const auto& p : GameMetaLoader::Validate(m))
            if (p.find("chest") != std::string::npos || p.find("Chest") != std::string::npos)
                chestProblems.push_back(p);
        if (!row.problem) {
            // The streamed message is evaluated only when the check fails, and then the list has a
            // first element.
            EXPECT_TRUE(chestProblems.empty()) << chestProblems.front();
            // Skips the comparison below, which must not be given a null text to find.
            continue;
        }
        ASSERT_EQ(chestProblems.size(), 1u);
        EXPECT_NE(chestProblems.front().find(row.problem), std::string::npos) << chestProblems.front();
    }
}

// Values that would leave the game unplayable, or pay the player, are refused at load: one line naming
// the file, the field and the value, and the code default in their place.
TEST(GameMetaConfig, ValuesThatWouldBreakTheGameAreRefusedWithOneLineAndTheDefault) {
    struct Row {
        const char* file;
        const char* text;
        const char* line;  // after "Configuration: "
        // Looks at the loaded object, to show that the refused value gave way to its default and
        // that its neighbours were kept.
        std::function<void(const GameMeta&)> check;
    };
    // Where an expected line ends in a comma, the number must end there too: "is 60," does not
    // match 600, nor "is 0," a value of 0.5.
    const Row rows[] = {
        {"GameMeta.json", R"({"StartCoins": -5})", "GameMeta.json: StartCoins is -5",
         [](const GameMeta& m) { EXPECT_EQ(m.StartCoins, 100); }},
        {"GameMeta.json", R"({"LoadingFadeDuration": 60})", "GameMeta.json: LoadingFadeDuration is 60,",
         [](const GameMeta& m) { EXPECT_FLOAT_EQ(m.LoadingFadeDuration, 0.5f); }},
        {"GameMeta.json", R"({"LoadingFadeDuration": 2147483647})",
         "GameMeta.json: LoadingFadeDuration is 2.14748e+09",
         [](const GameMeta& m) { EXPECT_FLOAT_EQ(m.LoadingFadeDuration, 0.5f); }},
        {"GameMeta.json", R"({"LoadingFadeDuration": -1})", "GameMeta.json: LoadingFadeDuration is -1,",
         [](const GameMeta& m) { EXPECT_FLOAT_EQ(m.LoadingFadeDuration, 0.5f); }},
        {"levels.json", R"({"GameLevels": [{"Scale": 2}, {"Scale": 1000}]})",
         "levels.json: GameLevels[1].Scale is 1000",
         [](const GameMeta& m) {
             // Inside a lambda a failed ASSERT leaves only the lambda, which is enough to keep the
             // indexing below within the list.
             ASSERT_EQ(m.GameLevels.size(), 2u);
             EXPECT_FLOAT_EQ(m.GameLevels[0].Scale, 2.0f);
             EXPECT_FLOAT_EQ(m.GameLevels[1].Scale, 1.0f);
         }},
        {"levels.json", R"({"SpecialGameLevels": [{"Scale": 0}]})",
         "levels.json: SpecialGameLevels[0].Scale is 0,",
         [](const GameMeta& m) { EXPECT_FLOAT_EQ(m.SpecialGameLevels.at(0).Scale, 1.0f); }},
        {"RoomsSettings.json",
         R"({"RoomsSettings": [{"RoomID": 3, "RoomObjectSettings": [{"Price": 10}, {"Price": -50}]}]})",
         "RoomsSettings.json: room 3 object 1 Price is -50",
         [](const GameMeta& m) {
             // Only the refused price falls back to 0. The object stays in the list, so the
             // positions of the others do not shift.
             const auto& objects = m.RoomsSettings.at(0).RoomObjectSettings;
             EXPECT_EQ(objects.at(0).Price, 10);
             EXPECT_EQ(objects.at(1).Price, 0);
         }},
        // Added in int these wrap round to -2 and pass.
        {"Stickers.json",
         R"({"chestProbabilities": [{"star5Probability": 2147483647, "star3Probability": 2147483647}]})",
         "Stickers.json: chestProbabilities[0] needs star5Probability and star3Probability of 0 or more, "
         "100 at most together, not 2147483647 and 2147483647",
         [](const GameMeta& m) {
             // The odds are refused as a pair: both go to 0, not just the one that takes the sum
             // over 100.
             EXPECT_EQ(m.Stickers.chestProbabilities.at(0).star5Probability, 0);
             EXPECT_EQ(m.Stickers.chestProbabilities.at(0).star3Probability, 0);
         }},
        {"Stickers.json", R"({"bonusCube5StarProbability": 2147483647, "bonusCube3StarProbability": 1})",
         "Stickers.json: the bonus level needs bonusCube5StarProbability and bonusCube3StarProbability",
         [](const GameMeta& m) { EXPECT_EQ(m.Stickers.bonusCube5StarProbability, 0); }},
    };
    for (const Row& row : rows) {
        // The check functions do not know which row they serve, so the trace adds the row's JSON
        // to their failures.
        SCOPED_TRACE(row.text);
        // A new directory for each row, or a file left by an earlier row would be loaded along
        // with this one.
        engine::testing::TempDir dir;
        Write(dir.Path() / row.file, row.text);
        GameMeta m;
        engine::ScopedLogCapture log;
        GameMetaLoader::Load(dir.Path(), m);
        const std::string line = std::string("Configuration: ") + row.line;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, line));
        std::size_t lines = 0;
        // Counts records of every level and without the "Configuration: " prefix, so the same
        // fault reported a second time in another form, such as a warning, fails the row.
        for (const auto& record : log.Sink().Records())
            if (record.text.find(row.line) != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1u);
        row.check(m);
    }
}

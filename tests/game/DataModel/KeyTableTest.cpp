// What a fresh install holds after boot: every key the boot writes, with its kind, value and encoding.
// The key set is the models' own table (BootStoredKeys), so keys of models yet to come follow it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <variant>

#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/GamePrefs.h"
#include "game/DataModel/StarsChest/StarsChestModel.h"
#include "game/DataModel/StoredKeys.h"
#include "game/Statistics/AdjustService.h"
#include "tests/game/Boot/BootFixture.h"

namespace {

using namespace testing_game;
using DataModel::GamePrefs;
using engine::PrefsKind;

// Does not boot in a SetUp of its own: the tests first prepare the configuration or the store and
// then boot themselves.
class KeyTable : public BootedGame {};

// Two albums of three and two stickers.
std::shared_ptr<GameMeta> AlbumsMeta() {
    // The albums differ in size, so the lists stored per album can be told apart: "0,0,0" for a
    // and "0,0" for b.
    auto meta = TestMeta();
    DataModel::StickersAlbumData a, b;
    a.ID = "a";
    a.Stickers = {{1, "", ""}, {3, "", ""}, {5, "", ""}};
    b.ID = "b";
    b.Stickers = {{1, "", ""}, {5, "", ""}};
    meta->Stickers.Albums = {a, b};
    return meta;
}

TEST_F(KeyTable, FreshInstallStoresEveryDefaultWithItsEncoding) {
    const auto meta = AlbumsMeta();
    Boot(meta);  // the fake clock reads 1,700,000,000
    // The values this boot writes; the key set and the kinds come from the table the models share.
    const std::map<std::string, std::variant<int, float, std::string>> values = {
        {"IABTCF_EnableAdvertiserConsentMode", std::string("true")},
        {GamePrefs::LEVEL, 1},
        {GamePrefs::HINTS, 2},  // StartHintsValue
        {GamePrefs::UNDOS, 1},  // StartShuffleValue
        {GamePrefs::GIFT_PROGRESS, 0},
        {GamePrefs::HINT_COLLECTED, 0},
        {GamePrefs::GAMES_PLAYED, 0},
        {GamePrefs::COINS, 150},  // StartCoins
        {GamePrefs::RATED, 0},
        {GamePrefs::CHEST_GATHERED, 0},
        {GamePrefs::FIRST_LAUNCH, std::string("1700000000")},
        {"r1Sended", 0},
        {"r3Sended", 0},
        {"usd005_Day0", 0},
        {GamePrefs::INTER_SHOWED_ALL_TIME, 0},
        {GamePrefs::REWARD_SHOWED_ALL_TIME, 0},
        {GamePrefs::LAST_FREE_CHEST_OPEN, std::string("0")},
        {GamePrefs::CURRENT_SPECIAL_LEVEL_IDX, 0},
        {GamePrefs::PURCHASES_AND_RATING_UNLOCKED, 1},  // a new player at level 1 unlocks both
        {GamePrefs::STICKERS_UNLOCKED, 1},
        {"revenue10VideoAds", std::string("0")},
        {"counter10VideoAds", 0},
        {"revenueVideoAdsTH", std::string("0")},
        {"counterVideoAdsTH", 0},
        {"revenueAllTime", 0.0f},  // a native float, unlike the other two revenue values
        {"lastRevenueEventIndex", 0},
        {DataModel::StarsChestModel::STARS_CHEST_VALUE, 0},
        {DataModel::StarsChestModel::STARS_CHEST_SETTINGS_ID, 1},  // the first stars chest's id
        {GamePrefs::SOUNDS, 1},
        {GamePrefs::VIBRA, 1},
        {GamePrefs::COMPLETED_ROOMS, 0},
        {GamePrefs::CURRENT_ROOM, -1},  // the test configuration has no room
        {GamePrefs::STARS_COUNT, 100},  // StartStars
        {GamePrefs::TUTORIAL_PHASE, -1},
        {GamePrefs::TUTORIAL_HOME_PHASE, -1},
        {GamePrefs::LAST_VISIT_LEVEL, 1},
        {GamePrefs::CURRENT_ROOM_COLORS, std::string("")},
        {"new_stickers_a", std::string("0,0,0")},
        {"new_duplicates_a", std::string("0,0,0")},
        {"new_stickers_b", std::string("0,0")},
        {"new_duplicates_b", std::string("0,0")},
        {"album_a", std::string("0,0,0")},
        {"album_prize_receiveda", 0},
        {"album_b", std::string("0,0")},
        {"album_prize_receivedb", 0},
        {"LAST_RATING_UPDATE_TIME", std::string("-1")},
        {"RATING_PROGRESS", 0.0f},
        {"RATING_END_TIME", std::string("1700259200")},  // one period of three days from now
    };
    // Gathers the table's keys for the two checks after the loop: the values above must all be
    // listed in it, and the store must hold exactly these keys.
    std::set<std::string> expected;
    // The table is built from the same configuration as the boot, because some keys contain album
    // ids.
    for (const DataModel::OwnerKeys& owner : DataModel::BootStoredKeys(*meta)) {
        for (const DataModel::StoredKey& stored : owner.Keys) {
            const std::string key = stored.Key;
            SCOPED_TRACE(std::string(owner.Owner) + " " + key);
            // insert reports false for a key it already holds, which catches two owners claiming
            // the same key.
            EXPECT_TRUE(expected.insert(key).second) << "listed twice";
            // Checked before the value lookup, so a key without an entry in the map still has its
            // kind compared.
            EXPECT_EQ(Store().KindOf(key), stored.Kind);
            const auto value = values.find(key);
            if (value == values.end()) continue;  // a later model's key: its own tests give the value
            // The type written in the map states the kind as well as the value: revenue10VideoAds
            // is the text "0" and must be stored as a string, while counter10VideoAds is the
            // integer 0.
            if (auto* i = std::get_if<int>(&value->second)) {
                EXPECT_EQ(stored.Kind, PrefsKind::Int);
                // Many defaults are 0, so reading with a default of 0 would hide a missing key;
                // -999 makes it show.
                EXPECT_EQ(Store().GetInt(key, -999), *i);
            } else if (auto* f = std::get_if<float>(&value->second)) {
                EXPECT_EQ(stored.Kind, PrefsKind::Float);
                EXPECT_EQ(Store().GetFloat(key, -999.0f), *f);
            } else {
                EXPECT_EQ(stored.Kind, PrefsKind::String);
                EXPECT_EQ(Store().GetString(key), std::get<std::string>(value->second));
            }
        }
    }
    // The opposite direction: a value whose key is not in the table was never reached by the loop
    // above and would go unchecked.
    for (const auto& [key, value] : values)
        EXPECT_TRUE(expected.count(key)) << key << " is missing in the table";
    // Compared as sets, so the order in which the store returns its keys does not matter. A key
    // too many fails here just as a missing one does.
    const auto keys = Store().Keys();
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), expected)
        << "a model that stores keys at boot lists them in BootStoredKeys";
    // These names are declared as constants, but boot must not write them. Given the equality
    // above, they must not appear in the table either.
    for (const char* unused :
         {GamePrefs::DARK_THEME, GamePrefs::CAN_SHOW_NATIVE_RATE, GamePrefs::STARS_CHEST,
          GamePrefs::FIRST_SESSION_STARTED_TIMESTAMP, GamePrefs::LAUNCHED, GamePrefs::ADS_ENABLED})
        EXPECT_FALSE(Store().HasKey(unused)) << unused;
}

TEST_F(KeyTable, ReturningPlayerKeepsStoredValuesAndSendsNoNewPlayerToken) {
    Store().SetInt(GamePrefs::LEVEL, 7);
    Store().SetInt(GamePrefs::COINS, 42);
    // A fresh install stores 1 here, so a 0 that is still there after boot shows that the stored
    // value was respected.
    Store().SetInt(GamePrefs::STICKERS_UNLOCKED, 0);
    Store().SetString(GamePrefs::FIRST_LAUNCH, "1600000000");
    Boot();
    EXPECT_EQ(Services::GameDataModel->level, 7);
    EXPECT_EQ(Services::GameDataModel->coins, 42);
    EXPECT_EQ(Services::GameDataModel->firstLaunch, 1'600'000'000);
    EXPECT_FALSE(Services::GameDataModel->StickersUnlocked);
    // Nothing was stored for this flag, and the unlock for a new player at level 1 does not apply
    // at level 7, so it starts out false.
    EXPECT_FALSE(Services::GameDataModel->PurchasesAndRatingUnlocked);
    // The default of -1 tells the kept 0 from a key that was removed.
    EXPECT_EQ(Store().GetInt(GamePrefs::STICKERS_UNLOCKED, -1), 0);
    EXPECT_TRUE(Services::AdjustService->Queue().empty());
}

TEST_F(KeyTable, DamagedStoredValuesFallBackToDefaultsWithoutStoppingBoot) {
    // Text under a key that is read as an integer: boot takes the default of 1 and writes it back
    // as an integer, replacing the damaged entry.
    Store().SetString(GamePrefs::LEVEL, "three");
    Store().SetString(GamePrefs::FIRST_LAUNCH, "soon");
    Store().SetString("revenue10VideoAds", "0,75");  // written under a decimal-comma format
    engine::ScopedLogCapture log;
    Boot();
    EXPECT_EQ(Services::GameDataModel->level, 1);
    EXPECT_EQ(Store().GetInt(GamePrefs::LEVEL, -1), 1);
    // An unreadable first launch becomes the fake clock's current time, as on a fresh install.
    EXPECT_EQ(Services::GameDataModel->firstLaunch, 1'700'000'000);
    // The decimal comma is understood, so the amount is kept as 0.75 instead of falling back to 0.
    EXPECT_DOUBLE_EQ(Services::GameDataModel->revenue10VideoAds, 0.75);
    // Three stored values were odd, but two fell back to a default, the level and the first
    // launch, which matches the two warnings.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

}  // namespace

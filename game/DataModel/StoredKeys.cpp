/*
 * Builds the table of stored keys in two stages. Keys with fixed names are written out as a
 * literal, grouped by owner, and the sticker keys are then appended for each configured album. It
 * only describes the keys and their kinds; no pref is read or written here.
 */
#include "game/DataModel/StoredKeys.h"

#include <set>
#include <string_view>

#include "game/DataModel/GamePrefs.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/DataModel/Rating/RatingDataModel.h"
#include "game/DataModel/StarsChest/StarsChestModel.h"
#include "game/DataModel/Stickers/StickerKeys.h"

namespace DataModel {

namespace {

// Short names for the kinds, to keep the table below readable. Text also covers values that are
// not strings in the models, such as longs and doubles.
constexpr engine::PrefsKind Int = engine::PrefsKind::Int;
constexpr engine::PrefsKind Float = engine::PrefsKind::Float;
constexpr engine::PrefsKind Text = engine::PrefsKind::String;

}  // namespace

// The result depends on `meta` only through its sticker albums; with none configured, the two
// sticker owners stay in the table with empty key lists.
std::vector<OwnerKeys> BootStoredKeys(const GameMeta& meta) {
    // Bools are stored as ints, longs and doubles as text.
    std::vector<OwnerKeys> table = {
        {"Services", {{"IABTCF_EnableAdvertiserConsentMode", Text}}},
        {"GameDataModel",
         {{GamePrefs::LEVEL, Int},
          {GamePrefs::HINTS, Int},
          {GamePrefs::UNDOS, Int},
          {GamePrefs::GIFT_PROGRESS, Int},
          {GamePrefs::HINT_COLLECTED, Int},
          {GamePrefs::GAMES_PLAYED, Int},
          {GamePrefs::COINS, Int},
          {GamePrefs::RATED, Int},
          {GamePrefs::CHEST_GATHERED, Int},
          {GamePrefs::FIRST_LAUNCH, Text},
          {"r1Sended", Int},
          {"r3Sended", Int},
          {"usd005_Day0", Int},
          {GamePrefs::INTER_SHOWED_ALL_TIME, Int},
          {GamePrefs::REWARD_SHOWED_ALL_TIME, Int},
          {GamePrefs::LAST_FREE_CHEST_OPEN, Text},
          {GamePrefs::CURRENT_SPECIAL_LEVEL_IDX, Int},
          {GamePrefs::PURCHASES_AND_RATING_UNLOCKED, Int},
          {GamePrefs::STICKERS_UNLOCKED, Int},
          {"revenue10VideoAds", Text},
          {"counter10VideoAds", Int},
          {"revenueVideoAdsTH", Text},
          {"counterVideoAdsTH", Int},
          {"revenueAllTime", Float},
          {"lastRevenueEventIndex", Int}}},
        {"GameSession", {}},
        {"StickersDataModel", {}},
        {"RatingDataModel",
         {{Rating::RatingDataModel::LAST_RATING_UPDATE_TIME, Text},
          {Rating::RatingDataModel::RATING_PROGRESS, Float},
          {Rating::RatingDataModel::RATING_END_TIME, Text}}},
        {"StarsChestModel",
         {{StarsChestModel::STARS_CHEST_VALUE, Int}, {StarsChestModel::STARS_CHEST_SETTINGS_ID, Int}}},
        {"GameSettings", {{GamePrefs::SOUNDS, Int}, {GamePrefs::VIBRA, Int}}},
        {"RoomsDataModel",
         {{GamePrefs::COMPLETED_ROOMS, Int},
          {GamePrefs::CURRENT_ROOM, Int},
          {GamePrefs::STARS_COUNT, Int},
          {GamePrefs::TUTORIAL_PHASE, Int},
          {GamePrefs::TUTORIAL_HOME_PHASE, Int},
          {GamePrefs::LAST_VISIT_LEVEL, Int},
          {GamePrefs::CURRENT_ROOM_COLORS, Text}}},
    };
    // The session is made inside GameDataModel::Load; the collection right after the progress model.
    auto keysOf = [&table](std::string_view owner) -> std::vector<StoredKey>& {
        // Compares the text of the names, as `owner` is a string_view, so it does not matter that
        // the two literals may have different addresses.
        for (auto& entry : table)
            if (owner == entry.Owner) return entry.Keys;
        return table.front().Keys;  // not reached: both owners are listed above
    };
    // Both references point into `table`, so no owner may be added to it from here on: growing the
    // outer vector could move its entries and leave them dangling. Appending to the inner key
    // lists is fine.
    auto& session = keysOf("GameSession");
    auto& collection = keysOf("StickersDataModel");
    std::set<std::string> albums;
    for (const auto& album : meta.Stickers.Albums) {
        // A repeated album id would produce the same four keys again, so only its first occurrence
        // is listed, as in the models' own loading.
        if (!albums.insert(album.ID).second) continue;
        // Names come from the StickerKeys helpers the models use, so the two cannot drift apart.
        // An album "a" adds "new_stickers_a" and "new_duplicates_a" to the session, "album_a" and
        // "album_prize_receiveda" to the collection.
        session.push_back({StickerKeys::NewStickers(album.ID), Text});
        session.push_back({StickerKeys::NewDuplicates(album.ID), Text});
        collection.push_back({StickerKeys::Album(album.ID), Text});
        // The reward flag is a bool, hence Int; the other three are joined lists and so Text.
        collection.push_back({StickerKeys::PrizeReceived(album.ID), Int});
    }
    return table;
}

}  // namespace DataModel

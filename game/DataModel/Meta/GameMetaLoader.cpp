/*
 * Fills a GameMeta from the JSON files of one configuration folder and lists what is wrong with
 * the outcome. The ReadJson overloads and the small Read wrappers map JSON members to fields; Load
 * goes through the files in turn, and a file that fails is noted in the Result without stopping
 * the ones after it. Repeated albums are dropped right after the sticker file is read, and stars
 * chests are numbered once the files are in. Then come the range repairs, the read-only checks and
 * the logging. That order matters: repairs made before the checks keep one fault from being listed
 * twice.
 */
#include "game/DataModel/Meta/GameMetaLoader.h"

#include <set>
#include <string>

#include "engine/assets/JsonReader.h"
#include "engine/core/Log.h"
#include "game/DataModel/Levels/LevelsConfig.h"

// Member lists of the configuration records, found by the JSON reader through argument-dependent lookup.

void ReadJson(const engine::JsonReader& r, StarsChestSettings& s) {
    // InstanceID is not read from the file. Load assigns it from the entry's position, so
    // inserting a chest at the front shifts the ids of the chests behind it.
    r.Get("Stars", s.Stars);
}

namespace DataModel {

void ReadJson(const engine::JsonReader& r, StickerData& s) {
    r.Get("Stars", s.Stars);
    r.Get("PrefabPath", s.PrefabPath);
    r.Get("IconPath", s.IconPath);
}

void ReadJson(const engine::JsonReader& r, StickersAlbumData& a) {
    // The ID must be unique across albums, as RefuseRepeatedAlbums drops a later album that
    // repeats one.
    r.Get("ID", a.ID);
    r.Get("Name", a.Name);
    r.Get("Reward", a.Reward);
    r.Get("PagePrefabPath", a.PagePrefabPath);
    r.Get("VideoPath", a.VideoPath);
    r.Get("Stickers", a.Stickers);
}

void ReadJson(const engine::JsonReader& r, ChestProbability& p) {
    // The two odds share one budget of 100: 60 and 50 make 110, which RefuseOutOfRange puts back
    // to the defaults.
    r.Get("star5Probability", p.star5Probability);
    r.Get("star3Probability", p.star3Probability);
}

void ReadJson(const engine::JsonReader& r, Stickers& s) {
    r.Get("starsSpritePath", s.starsSpritePath);
    // Validate expects at least two prices here, big before epic, and three chestProbabilities,
    // with the free video in front of those two.
    r.Get("chestPrices", s.chestPrices);
    r.Get("bonusCube5StarProbability", s.bonusCube5StarProbability);
    r.Get("bonusCube3StarProbability", s.bonusCube3StarProbability);
    r.Get("chestProbabilities", s.chestProbabilities);
    r.Get("Albums", s.Albums);
}

void ReadJson(const engine::JsonReader& r, RatingSettings::RatingAward& a) {
    r.Get("Count", a.Count);
    r.Get("Type", a.Type);
}

void ReadJson(const engine::JsonReader& r, RatingSettings::RatingPlaceAwards& a) {
    r.Get("Awards", a.Awards);
}

namespace {
// Adapter that gives engine::Keyframe a member list for the reader without adding an overload to
// the engine's namespace.
struct CurveKey {
    engine::Keyframe key;
    void Read(const engine::JsonReader& r) {
        r.Get("time", key.time);
        r.Get("value", key.value);
        r.Get("inTangent", key.inTangent);
        r.Get("outTangent", key.outTangent);
    }
};
}  // namespace

void ReadJson(const engine::JsonReader& r, RatingSettings& s) {
    r.Get("Names", s.Names);
    r.Get("Flags", s.Flags);
    r.Get("CountPlaces", s.CountPlaces);
    // The curve is built from a temporary key list, so it is replaced only when the member is
    // present. Without this test a file lacking PlacesCurve would overwrite the default curve with
    // one that has no keys.
    if (r.Has("PlacesCurve")) {
        std::vector<CurveKey> keys;
        r.Get("PlacesCurve", keys);
        std::vector<engine::Keyframe> frames;
        for (const auto& k : keys) frames.push_back(k.key);
        s.PlacesCurve = engine::AnimationCurve(std::move(frames));
    }
    r.Get("NegativeBoost", s.NegativeBoost);
    r.Get("LevelBoost", s.LevelBoost);
    r.Get("RewardBoosts", s.RewardBoosts);
    r.Get("AbsenceNegativeBoost", s.AbsenceNegativeBoost);
    r.Get("AbsenceNegativeBoostPeriod", s.AbsenceNegativeBoostPeriod);
    r.Get("AwardPlaces", s.AwardPlaces);
}

}  // namespace DataModel

namespace Cube::Popups::Gift {

void ReadJson(const engine::JsonReader& r, ChestSettings::ChestAward& a) {
    r.Get("Type", a.Type);
    r.Get("Count", a.Count);
    r.Get("Icon", a.Icon);
}

void ReadJson(const engine::JsonReader& r, ChestSettings& c) {
    r.Get("Type", c.Type);
    r.Get("OpenedChest", c.OpenedChest);
    r.Get("ClosedChest", c.ClosedChest);
    r.Get("ChestAwards", c.ChestAwards);
    r.Get("FirstAward", c.FirstAward);
}

}  // namespace Cube::Popups::Gift

namespace Room {

void ReadJson(const engine::JsonReader& r, RoomObjectSettings& o) {
    r.Get("ObjectMaskPath", o.ObjectMaskPath);
    r.Get("ObjectMaskName", o.ObjectMaskName);
    // A negative price is put back to its default by RefuseOutOfRange during Load.
    r.Get("Price", o.Price);
    r.Get("Colors", o.Colors);
    r.Get("EditPointPosition", o.EditPointPosition);
}

void ReadJson(const engine::JsonReader& r, RoomSettings& s) {
    r.Get("RoomID", s.RoomID);
    r.Get("MainBgPath", s.MainBgPath);
    r.Get("AlphaMaskPath", s.AlphaMaskPath);
    r.Get("RoomObjectSettings", s.RoomObjectSettings);
}

}  // namespace Room

void ReadJson(const engine::JsonReader& r, BackgroundTextColor& c) {
    r.Get("Background", c.Background);
    r.Get("Color", c.Color);
}

void ReadJson(const engine::JsonReader& r, TextColorSettings& c) {
    r.Get("DefaultColor", c.DefaultColor);
    r.Get("Backgrounds", c.Backgrounds);
}

// One template serves the integer, string and double lists; T is deduced from the list's element
// type.
template <class T>
void ReadJson(const engine::JsonReader& r, DefaultConfigKeys::ConfigKey<T>& k) {
    r.Get("Key", k.Key);
    r.Get("value", k.value);
}

void ReadJson(const engine::JsonReader& r, DefaultConfigKeys& d) {
    r.Get("integerValues", d.integerValues);
    r.Get("stringValues", d.stringValues);
    r.Get("doubleValues", d.doubleValues);
}

namespace Notification {

void ReadJson(const engine::JsonReader& r, NotificationTextSettings& t) {
    r.Get("Title", t.Title);
    r.Get("Text", t.Text);
}

void ReadJson(const engine::JsonReader& r, NotificationTimeSettings& t) {
    r.Get("Day", t.Day);
    r.Get("Hours", t.Hours);
    r.Get("Minutes", t.Minutes);
}

void ReadJson(const engine::JsonReader& r, NotificationSettings& s) {
    r.Get("NotificationsText", s.NotificationsText);
    r.Get("NotificationsTime", s.NotificationsTime);
}

}  // namespace Notification

namespace {

// The scalar fields of GameMeta and its stars chests.
struct GameMetaFields {
    // Not owned; must point to a live GameMeta for as long as the reading lasts. Both users point
    // it at a local copy.
    GameMeta* meta;
    void Read(const engine::JsonReader& r) {
        // Lists that have their own file (levels, chests, rooms, stickers and so on) are not read
        // here, so putting them into GameMeta.json has no effect.
        GameMeta& m = *meta;
        r.Get("StartHintsValue", m.StartHintsValue);
        r.Get("StartShuffleValue", m.StartShuffleValue);
        r.Get("StarsChests", m.StarsChests);
        r.Get("LevelsWithoutVisitRoom", m.LevelsWithoutVisitRoom);
        r.Get("StartQTELevel", m.StartQTELevel);
        r.Get("HomeButtonStartLevel", m.HomeButtonStartLevel);
        r.Get("StartStars", m.StartStars);
        r.Get("LoadingFadeDuration", m.LoadingFadeDuration);
        r.Get("StartCoins", m.StartCoins);
        r.Get("CoinsByAds", m.CoinsByAds);
        r.Get("CountOfBuyingHints", m.CountOfBuyingHints);
        r.Get("CostOfBuyingHints", m.CostOfBuyingHints);
        r.Get("CostOfRevive", m.CostOfRevive);
        r.Get("CostOfTime", m.CostOfTime);
        r.Get("AddTimeSec", m.AddTimeSec);
        r.Get("SoftSeedLevels", m.SoftSeedLevels);
        r.Get("FreeChestCooldown", m.FreeChestCooldown);
        r.Get("CubesPerSpecial", m.CubesPerSpecial);
        r.Get("SpecialCubesStartLevel", m.SpecialCubesStartLevel);
        r.Get("Box1Chance", m.Box1Chance);
        r.Get("Box2Chance", m.Box2Chance);
        r.Get("Box3Chance", m.Box3Chance);
        r.Get("InterstitialTimeOut", m.InterstitialTimeOut);
        r.Get("RewardedTimeOut", m.RewardedTimeOut);
        r.Get("StartInterstitialLevel", m.StartInterstitialLevel);
        r.Get("BannerShowLevel", m.BannerShowLevel);
        r.Get("CubesForRatingUp", m.CubesForRatingUp);
        r.Get("UnlockRatingLevel", m.UnlockRatingLevel);
        r.Get("PolicyLink", m.PolicyLink);
    }
};

// A file holding one list under the member `name`.
template <class T>
struct ListFile {
    // The JSON member name, which the callers pass as a string literal.
    const char* name;
    // Not owned: the entries go straight into the list of the GameMeta being loaded.
    std::vector<T>* list;
    void Read(const engine::JsonReader& r) { r.Get(name, *list); }
};

template <class T>
bool LoadFile(const std::filesystem::path& folder, const char* file, T& record,
              GameMetaLoader::Result& result) {
    // A failure is recorded in the result and returned. Most calls in Load ignore the return
    // value, because a failed file must not keep the others from being read.
    const auto path = folder / file;
    const auto read = engine::LoadJsonRecordFile(path, record);
    if (!read)
        result.fileErrors.push_back(read.error.empty() ? path.string() + ": can't be read" : read.error);
    return read.ok;
}

// An album id names the album's stored keys, so a later album with an id already taken is dropped: it
// would read and overwrite the first one's collection.
void RefuseRepeatedAlbums(DataModel::Stickers& stickers, GameMetaLoader::Result& result) {
    std::set<std::string> ids;
    auto& albums = stickers.Albums;
    for (auto it = albums.begin(); it != albums.end();) {
        // The first album with an ID wins: the IDs a, b, a leave a and b. The comparison is exact,
        // so IDs that differ in case count as different.
        if (ids.insert(it->ID).second) {
            ++it;
            continue;
        }
        result.problems.push_back("album \"" + it->ID +
                                  "\" appears more than once; the later one is dropped");
        // The problem text above must be built before this, since erasing invalidates the
        // iterator. The returned iterator already points to the next album, hence no increment on
        // this path.
        it = albums.erase(it);
    }
}

}  // namespace

bool GameMetaLoader::ReadGameMetaText(std::string_view text, std::string_view source, GameMeta& meta) {
    // Reads into a copy so that malformed text leaves the caller's meta untouched. Members the
    // text lacks keep the values meta already had. The stars chests are not numbered here; that
    // happens in Load.
    GameMeta copy = meta;
    GameMetaFields fields{&copy};
    if (!engine::ReadJsonRecord(text, source, fields)) return false;
    meta = std::move(copy);
    return true;
}

GameMetaLoader::Result GameMetaLoader::Load(const std::filesystem::path& folder, GameMeta& meta) {
    Result result;
    {
        // Same copy-then-commit as ReadGameMetaText: a file that breaks off halfway must not leave
        // a mix of old and new scalars.
        GameMeta copy = meta;
        GameMetaFields fields{&copy};
        if (LoadFile(folder, GameMetaFile, fields, result)) meta = std::move(copy);
    }

    // Starts from empty lists and replaces all five level members together. A levels file that
    // parses but lacks LevelThemes therefore leaves meta without themes, even if it held some
    // before; Validate then reports the empty list.
    LevelsConfig levels;
    if (LevelsConfig::Load((folder / LevelsFile).string(), levels)) {
        meta.GameLevels = std::move(levels.GameLevels);
        meta.InfinityLevelSettings = std::move(levels.InfinityLevelSettings);
        meta.LevelThemes = std::move(levels.LevelThemes);
        meta.SpecialGameLevels = std::move(levels.SpecialGameLevels);
        meta.BonusLevelBackground = std::move(levels.BonusLevelBackground);
    } else {
        result.fileErrors.push_back((folder / LevelsFile).string() + ": levels not loaded");
    }

    // Duplicates go before Validate runs, so its own album check does not report the same ID
    // again.
    if (LoadFile(folder, StickersFile, meta.Stickers, result)) RefuseRepeatedAlbums(meta.Stickers, result);
    LoadFile(folder, RatingFile, meta.RatingSettings, result);
    {
        ListFile<Cube::Popups::Gift::ChestSettings> chests{"ChestSettings", &meta.ChestSettings};
        LoadFile(folder, ChestsFile, chests, result);
    }
    {
        ListFile<Room::RoomSettings> rooms{"RoomsSettings", &meta.RoomsSettings};
        LoadFile(folder, RoomsFile, rooms, result);
    }
    LoadFile(folder, RemoteDefaultsFile, meta.DefaultConfigKeys, result);
    LoadFile(folder, NotificationsFile, meta.NotificationSettings, result);
    LoadFile(folder, TextColorsFile, meta.TextColors, result);

    // Ids start at 1, so the entry at index 0 gets 1 and the one at index 2 gets 3.
    for (std::size_t i = 0; i < meta.StarsChests.size(); ++i)
        meta.StarsChests[i].InstanceID = static_cast<int>(i) + 1;

    // Must come before Validate, which runs the same repairs on its own copy. With StartCoins at
    // -5, this call sets 100 and reports it; Validate then sees 100 and adds nothing.
    for (auto& problem : RefuseOutOfRange(meta)) result.problems.push_back(std::move(problem));
    for (auto& problem : Validate(meta)) result.problems.push_back(std::move(problem));
    for (const auto& problem : result.problems) engine::Log::Error("Configuration: " + problem);
    // The hint lesson sets the hints to this and then blocks all but the hint button: with none, the press
    // asks for a video, and where none can be shown the player stays behind the lesson's fade.
    if (meta.StartHintsValue < 1)
        engine::Log::Warning("Configuration: StartHintsValue is " + std::to_string(meta.StartHintsValue) +
                             ", below 1: the hint lesson of level 5 leaves a player without a hint");
    // The hint warning is only logged, not added to the problems, so Ok() can still be true after
    // it.
    return result;
}

std::vector<std::string> GameMetaLoader::Validate(const GameMeta& meta) {
    // RefuseOutOfRange changes what it is given, so it works on a copy and the caller's meta stays
    // as it was. Its findings come first in the returned list, and the checks below look at the
    // repaired values.
    GameMeta m = meta;
    std::vector<std::string> p = RefuseOutOfRange(m);
    using Cube::Popups::Gift::ChestType;

    // With no authored entries even level 1 is past the list and is drawn from the pool with seed
    // 0.
    if (m.GameLevels.empty()) p.push_back("GameLevels is empty: every level comes from the infinity pool");
    if (m.InfinityLevelSettings.GameLevels.empty())
        p.push_back(
            "InfinityLevelSettings.GameLevels is empty: levels past the authored list have no template");
    if (m.LevelThemes.empty()) p.push_back("LevelThemes is empty: levels have no background");
    if (m.SpecialGameLevels.empty()) p.push_back("SpecialGameLevels is empty: bonus levels cannot be chosen");
    if (m.StarsChests.empty()) p.push_back("StarsChests is empty: at least one stars chest is required");
    if (m.SoftSeedLevels < 0) p.push_back("SoftSeedLevels is negative");

    // Points into the local copy m, so it must not outlive this call. The null test has to come
    // before the look at ChestAwards.
    const auto* levelChest = m.GetChestByType(ChestType::LEVEL_CHEST);
    if (!levelChest)
        p.push_back(
            "ChestSettings has no LEVEL_CHEST: the gift chest of a finished room has nothing to give");
    else if (levelChest->ChestAwards.empty())
        p.push_back("the LEVEL_CHEST has no ChestAwards");

    if (m.RoomsSettings.empty()) p.push_back("RoomsSettings is empty: at least one room is required");
    std::set<int> roomIds;
    for (const auto& room : m.RoomsSettings) {
        const std::string name = "room " + std::to_string(room.RoomID);
        // Each repeat is reported: the ids 1, 2, 1, 1 give two problems. A repeated room still
        // gets the object checks below.
        if (!roomIds.insert(room.RoomID).second) p.push_back(name + " appears more than once");
        if (room.RoomObjectSettings.empty()) p.push_back(name + " has no RoomObjectSettings");
        // Objects are counted from 0 in the message, as in the file's array.
        for (std::size_t i = 0; i < room.RoomObjectSettings.size(); ++i)
            if (room.RoomObjectSettings[i].Colors.empty())
                p.push_back(name + " object " + std::to_string(i) + " has no Colors");
    }

    const auto& st = m.Stickers;
    if (st.Albums.empty()) p.push_back("Stickers.Albums is empty");
    std::set<std::string> albumIds;
    for (const auto& album : st.Albums) {
        // Matters for callers that validate a GameMeta not filled by Load, where no repeats have
        // been dropped.
        if (!albumIds.insert(album.ID).second)
            p.push_back("album \"" + album.ID + "\" appears more than once");
        if (album.Stickers.empty()) p.push_back("album \"" + album.ID + "\" has no stickers");
        for (const auto& sticker : album.Stickers)
            if (sticker.Stars != 1 && sticker.Stars != 3 && sticker.Stars != 5)
                p.push_back("album \"" + album.ID + "\" has a sticker with " + std::to_string(sticker.Stars) +
                            " stars (1, 3 or 5 expected)");
    }
    // The test for an empty list guards front(). Only the first album needs a five-star sticker;
    // if it has no stickers at all, it is reported here as well as above.
    if (!st.Albums.empty()) {
        bool hasFiveStar = false;
        for (const auto& sticker : st.Albums.front().Stickers)
            hasFiveStar = hasFiveStar || sticker.Stars == 5;
        if (!hasFiveStar) p.push_back("the first album has no five-star sticker");
    }
    // The sizes are minimums: extra entries pass without a problem.
    if (st.starsSpritePath.size() < 3)
        p.push_back("Stickers.starsSpritePath needs 3 entries (1, 3, 5 stars)");
    if (st.chestPrices.size() < 2) p.push_back("Stickers.chestPrices needs 2 entries (big, epic)");
    if (st.chestProbabilities.size() < 3)
        p.push_back("Stickers.chestProbabilities needs 3 entries (free video, big, epic)");
    // A price of 0 is accepted; only negative ones are reported, each with its index.
    for (std::size_t i = 0; i < st.chestPrices.size(); ++i)
        if (st.chestPrices[i] < 0)
            p.push_back("Stickers.chestPrices[" + std::to_string(i) + "] is negative; that chest stays shut");
    if (m.FreeChestCooldown < 0) p.push_back("FreeChestCooldown is negative; the free chest has no cooldown");

    const auto& rs = m.RatingSettings;
    if (rs.CountPlaces < 1) p.push_back("RatingSettings.CountPlaces must be at least 1");
    if (rs.PlacesCurve.Empty()) p.push_back("RatingSettings.PlacesCurve has no keys");
    // The order of the two tests matters, as front() on an empty list is undefined.
    if (rs.AwardPlaces.empty() || rs.AwardPlaces.front().Awards.empty())
        p.push_back("RatingSettings.AwardPlaces has no awards for first place");
    if (rs.Names.empty()) p.push_back("RatingSettings.Names is empty: rivals have no names");
    if (rs.Flags.empty()) p.push_back("RatingSettings.Flags is empty: rivals have no flags");
    // The negated form also reports NaN, for which a plain "<= 0" test would be false.
    if (!(rs.AbsenceNegativeBoostPeriod > 0.0f))
        p.push_back("RatingSettings.AbsenceNegativeBoostPeriod must be above 0 (it divides the absence)");

    // Only the presence of each key in the list of its type is checked, not its value. A
    // revenueAdTH placed among the integers still counts as lacking.
    bool hasDelay = false, hasRevenue = false;
    for (const auto& k : m.DefaultConfigKeys.integerValues)
        hasDelay = hasDelay || k.Key == "reached_rank_delay";
    for (const auto& k : m.DefaultConfigKeys.doubleValues) hasRevenue = hasRevenue || k.Key == "revenueAdTH";
    if (!hasDelay) p.push_back("DefaultConfigKeys.integerValues lacks \"reached_rank_delay\"");
    if (!hasRevenue) p.push_back("DefaultConfigKeys.doubleValues lacks \"revenueAdTH\"");

    const auto& ns = m.NotificationSettings;
    if (ns.NotificationsTime.empty()) p.push_back("NotificationSettings.NotificationsTime is empty");
    // Four time slots with three texts are reported, while surplus texts are fine. With both lists
    // empty, only the line above reports.
    if (ns.NotificationsText.size() < ns.NotificationsTime.size())
        p.push_back("NotificationSettings has fewer texts than time slots");
    return p;
}

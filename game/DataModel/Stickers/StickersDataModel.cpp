/*
 * Keeps the owned copies of each sticker in memory per album, draws prizes and writes changes to
 * the prefs store. Initialize takes the shared objects from Services and then loads, so it has to
 * run before any method that reads the configuration. A prize passes through two steps:
 * GetStickersPrize picks stickers without touching a count, and ApplyStickersPrize later marks
 * them in the session and raises the counts. Albums and PrizesReceived are keyed by album id,
 * while the order and size of the albums come from GameMeta, so most methods walk the
 * configuration and look each id up in the maps.
 */
#include "game/DataModel/Stickers/StickersDataModel.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PrefsTransaction.h"
#include "game/Boot/Services.h"
#include "game/Boot/Utils.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/DataModel/SaturatingMath.h"
#include "game/DataModel/Stickers/GameSession.h"
#include "game/DataModel/Stickers/StickerKeys.h"
#include "game/DataModel/Stickers/StickerMarksText.h"

namespace DataModel {

namespace {

constexpr const char* Name = "StickersDataModel: ";

// Counts stickers with at least one copy, not the copies, and looks no further than the album's
// present size. For stored counts 2,0,1,5 and an album of 3 stickers the result is 2: the fourth
// entry belongs to no configured sticker. The smaller of the two sizes also keeps the end iterator
// inside a list shorter than the album.
int OwnedIn(const std::vector<int>& counts, std::size_t stickers) {
    const auto end = counts.begin() + static_cast<std::ptrdiff_t>(std::min(stickers, counts.size()));
    return static_cast<int>(std::count_if(counts.begin(), end, [](int c) { return c > 0; }));
}

}  // namespace

StickersDataModel::StickersDataModel() = default;
StickersDataModel::~StickersDataModel() = default;

void StickersDataModel::Initialize() {
    GameMeta = Services::GameMeta;
    SignalBus = Services::SignalBus.get();
    // A borrowed pointer: the session belongs to the GameDataModel held by Services, so it must
    // not be deleted here.
    GameSession = Services::GameDataModel ? Services::GameDataModel->GameSession.get() : nullptr;
    if (!GameMeta) {
        engine::Log::Error(std::string(Name) + "no GameMeta; the collection holds no album");
        // An empty configuration stands in for the absent one, so ConfiguredAlbums and the odds
        // lookup can dereference GameMeta without a test.
        GameMeta = std::make_shared<const ::GameMeta>();
    }
    if (!GameSession)
        engine::Log::Error(std::string(Name) + "no GameSession; prizes are counted but not marked new");
    Load();
}

// Needs GameMeta set, which Initialize ensures. The reference points into the configuration
// object, not into this model.
const std::vector<StickersAlbumData>& StickersDataModel::ConfiguredAlbums() const {
    return GameMeta->Stickers.Albums;
}

// Builds both maps aside and moves them in at the end. References obtained earlier from GetAlbum
// must not be used after a call.
void StickersDataModel::Load() {
    using namespace StickerMarksText;
    // Everything comes from the store: a later load replaces what the model held.
    std::map<std::string, std::vector<int>> albums;
    std::map<std::string, bool> prizes;
    for (const auto& album : ConfiguredAlbums()) {
        if (albums.count(album.ID)) continue;  // a repeated id: the first album holds the keys
        const std::size_t n = album.Stickers.size();
        const std::string key = StickerKeys::Album(album.ID);
        // The fallback for an absent key is one zero per sticker, such as "0,0,0" for three. An
        // album without stickers gives an empty text, which parses to an empty list and needs no
        // repair.
        const std::string text = Utils::GetPrefsStringValue(key, JoinCounts(std::vector<int>(n, 0)));
        bool damaged = false;
        auto counts = ParseCounts(text, damaged);
        const bool shorter = counts.size() < n;
        if (shorter) counts.resize(n, 0);
        // The repaired text is stored at once. With 4 stickers and a stored "2,x", parsing gives
        // 2,0 and sets damaged, padding makes it 2,0,0,0, and "2,0,0,0" is written back. A list
        // that is merely longer than the album triggers neither condition.
        if (damaged || shorter) {
            engine::Log::Warning(std::string(Name) + "stored counts \"" + text + "\" of album \"" + album.ID +
                                 "\" do not fit its " + std::to_string(n) +
                                 " stickers; a missing or unreadable count is 0");
            Utils::SetPrefsStringValue(key, JoinCounts(counts));
        }
        albums.emplace(album.ID, std::move(counts));
        prizes.emplace(album.ID, Utils::GetPrefsBoolValue(StickerKeys::PrizeReceived(album.ID), false));
    }
    Albums = std::move(albums);
    PrizesReceived = std::move(prizes);
}

// Writes whole lists, including entries beyond an album's present size, so those counts survive a
// save.
void StickersDataModel::Save() const {
    for (const auto& album : ConfiguredAlbums()) {
        const auto it = Albums.find(album.ID);
        if (it != Albums.end())
            Utils::SetPrefsStringValue(StickerKeys::Album(album.ID),
                                       StickerMarksText::JoinCounts(it->second));
    }
}

void StickersDataModel::SavePrizes() const {
    for (const auto& album : ConfiguredAlbums()) {
        const auto it = PrizesReceived.find(album.ID);
        if (it != PrizesReceived.end())
            Utils::SetPrefsBoolValue(StickerKeys::PrizeReceived(album.ID), it->second);
    }
}

// Returns a reference rather than a copy, so later changes to the counts show through it. An
// unknown id yields the shared empty list, so callers must check the size before indexing.
const std::vector<int>& StickersDataModel::GetAlbum(const std::string& albumId) const {
    const auto it = Albums.find(albumId);
    if (it != Albums.end()) return it->second;
    engine::Log::Warning(std::string(Name) + "album \"" + albumId + "\" is not configured");
    return noAlbum;
}

bool StickersDataModel::GetIsPrizeReceived(const std::string& albumId) const {
    const auto it = PrizesReceived.find(albumId);
    return it != PrizesReceived.end() && it->second;
}

// Only records the flag and stores it; paying the reward is left to the caller. An unknown id is
// refused, so no entry is created for it.
void StickersDataModel::SetPrizeIsReceives(const std::string& albumId) {
    const auto it = PrizesReceived.find(albumId);
    if (it == PrizesReceived.end()) {
        engine::Log::Warning(std::string(Name) + "album \"" + albumId +
                             "\" is not configured; no reward flag");
        return;
    }
    it->second = true;
    SavePrizes();
}

int StickersDataModel::GetAllStickersCount() const {
    int owned = 0;
    // Two configured albums with the same id share one list of counts, so the set lets that list
    // be counted once.
    std::set<std::string> seen;
    for (const auto& album : ConfiguredAlbums()) {
        const auto it = Albums.find(album.ID);
        if (it != Albums.end() && seen.insert(album.ID).second)
            owned += OwnedIn(it->second, album.Stickers.size());
    }
    return owned;
}

std::vector<const StickersAlbumData*> StickersDataModel::GetPrizeAlbums() const {
    const auto& albums = ConfiguredAlbums();
    std::vector<const StickersAlbumData*> eligible;
    if (albums.empty()) return eligible;
    const StickersAlbumData& first = albums.front();
    const int n = static_cast<int>(first.Stickers.size());
    const auto it = Albums.find(first.ID);
    const int k = it == Albums.end() ? 0 : OwnedIn(it->second, first.Stickers.size());
    // With 9 stickers in the first album, 7 owned gives that album alone, 8 adds the second album
    // and 9 opens them all. A first album with no stickers has k = n = 0 and so counts as
    // complete. The returned pointers refer to the configuration and are valid only as long as it
    // is.
    if (k >= n) {
        for (const auto& album : albums) eligible.push_back(&album);
    } else {
        eligible.push_back(&first);
        // With one album only, the missing last sticker still comes from it.
        if (k == n - 1 && albums.size() > 1) eligible.push_back(&albums[1]);
    }
    return eligible;
}

// The chest odds are stored by chest position, which is one less than the enum value: EpicChest is
// 3 but reads entry 2. A result of (0, 0) does not stop a draw; GetStickersPrize then rolls rank 1
// each time.
std::pair<int, int> StickersDataModel::GetProbabilitiesForSource(StickerSource source) const {
    const auto& stickers = GameMeta->Stickers;
    std::size_t chest = 0;
    switch (source) {
        case StickerSource::BonusCube:
            return {stickers.bonusCube5StarProbability, stickers.bonusCube3StarProbability};
        case StickerSource::FreeVideoChest:
            chest = 0;
            break;
        case StickerSource::BigChest:
            chest = 1;
            break;
        case StickerSource::EpicChest:
            chest = 2;
            break;
        default:
            return {0, 0};
    }
    if (chest >= stickers.chestProbabilities.size()) return {0, 0};
    const auto& odds = stickers.chestProbabilities[chest];
    return {odds.star5Probability, odds.star3Probability};
}

std::vector<StickersDataModel::StickerTempData> StickersDataModel::GetStickersPrize(
    int count, StickerSource source) const {
    // Fixed for the whole draw: a prize picked here cannot complete the first album and open
    // others for the next one.
    const auto eligible = GetPrizeAlbums();
    std::vector<StickerTempData> prizes;
    int left = count;

    // The welcome prize bypasses the odds. It uses one of the requested prizes, so a count of 3
    // leaves 2 rolls; a count of 0 leaves -1, and the loop below does not run.
    if (GetAllStickersCount() == 0 && !eligible.empty()) {
        const StickersAlbumData& first = *eligible.front();
        const auto five = std::find_if(first.Stickers.begin(), first.Stickers.end(),
                                       [](const StickerData& s) { return s.Stars == 5; });
        if (five != first.Stickers.end()) {
            const int index = static_cast<int>(five - first.Stickers.begin());
            prizes.push_back({first.ID, index, OwnedCount(first.ID, index), *five});
            --left;
        } else {
            engine::Log::Warning(std::string(Name) +
                                 "the first album has no five-star sticker to give first");
        }
    }

    struct Candidate {
        const StickersAlbumData* album;
        int index;
    };
    std::vector<Candidate> candidates;
    for (int i = 0; i < left; ++i) {
        const auto [p5, p3] = GetProbabilitiesForSource(source);
        const int roll = engine::Random::Range(0, 100);
        // The two percentages are stacked. With p5 = 10 and p3 = 30, a roll of 9 gives five stars,
        // 10 to 39 gives three and 40 or more gives one. The sum is taken in long long so that
        // large configured values cannot overflow int.
        const int rank =
            roll < p5 ? 5 : (static_cast<long long>(roll) < static_cast<long long>(p5) + p3 ? 3 : 1);

        candidates.clear();
        for (const auto* album : eligible)
            for (std::size_t s = 0; s < album->Stickers.size(); ++s)
                if (album->Stickers[s].Stars == rank) candidates.push_back({album, static_cast<int>(s)});
        // When no eligible album has a sticker of the rolled rank, any of their stickers may be
        // drawn. If there are none at all, the round is skipped and the result is shorter than
        // asked.
        if (candidates.empty())
            for (const auto* album : eligible)
                for (std::size_t s = 0; s < album->Stickers.size(); ++s)
                    candidates.push_back({album, static_cast<int>(s)});
        if (candidates.empty()) continue;

        const int last = static_cast<int>(candidates.size()) - 1;
        const Candidate pick = candidates[static_cast<std::size_t>(
            std::clamp(engine::Random::Range(0, static_cast<int>(candidates.size())), 0, last))];
        // Count is what the player owned before the whole prize, so a sticker drawn twice carries
        // the same Count both times.
        prizes.push_back({pick.album->ID, pick.index, OwnedCount(pick.album->ID, pick.index),
                          pick.album->Stickers[static_cast<std::size_t>(pick.index)]});
    }
    return prizes;
}

// Uses only the album id and index of each prize and reads the owned count afresh; the Count
// stored at the draw is ignored. An entry that fits no list is skipped and the rest still apply.
void StickersDataModel::ApplyStickersPrize(const std::vector<StickerTempData>& stickers) {
    // The counts and the new and duplicate marks of the whole prize are saved as one.
    engine::PrefsTransaction prize;
    for (const auto& prize : stickers) {
        const auto it = Albums.find(prize.AlbumId);
        if (it == Albums.end() || prize.StickerIndex < 0 ||
            static_cast<std::size_t>(prize.StickerIndex) >= it->second.size()) {
            engine::Log::Warning(std::string(Name) + "no sticker " + std::to_string(prize.StickerIndex) +
                                 " in album \"" + prize.AlbumId + "\"; the prize is skipped");
            continue;
        }
        int& owned = it->second[static_cast<std::size_t>(prize.StickerIndex)];
        // Read now, so the same sticker twice in one prize is new once, then a duplicate.
        if (owned > 0)
            MarkDuplicate(prize.AlbumId, prize.StickerIndex);
        else
            MarkNew(prize.AlbumId, prize.StickerIndex);
        owned = SaturatingAdd(owned, 1);
    }
    Save();
}

// Owned stickers gain a copy without a duplicate mark; only unowned ones are marked. Counts 0,2
// become 1,3 with one new mark.
void StickersDataModel::GetAllStickers() {
    engine::PrefsTransaction all;
    for (const auto& album : ConfiguredAlbums()) {
        const auto it = Albums.find(album.ID);
        if (it == Albums.end()) continue;
        auto& counts = it->second;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            if (counts[i] == 0) MarkNew(album.ID, static_cast<int>(i));
            counts[i] = SaturatingAdd(counts[i], 1);
        }
    }
    Save();
}

int StickersDataModel::OwnedCount(const std::string& albumId, int index) const {
    const auto it = Albums.find(albumId);
    // The negative test must precede the cast, which would turn -1 into a huge index.
    if (it == Albums.end() || index < 0 || static_cast<std::size_t>(index) >= it->second.size()) return 0;
    return it->second[static_cast<std::size_t>(index)];
}

// Without a session the mark is dropped, but the callers still raise the count.
void StickersDataModel::MarkNew(const std::string& albumId, int index) const {
    if (GameSession) GameSession->SetIsNewSticker(albumId, index);
}

void StickersDataModel::MarkDuplicate(const std::string& albumId, int index) const {
    if (GameSession) GameSession->AddNewDuplicate(albumId, index);
}

}  // namespace DataModel

/*
 * Holds two lists per album id, indexed by sticker position: a flag for new stickers and a count
 * of new duplicates. Reset fills both maps from the configured albums and the text stored in
 * prefs. After that, queries read memory alone, while a change to one map writes that map's lists
 * back for the configured albums. Access by index goes through one shared bounds check, so an
 * unknown album or position reads as false or 0 and changes nothing.
 */
#include "game/DataModel/Stickers/GameSession.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/Boot/Services.h"
#include "game/Boot/Utils.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/DataModel/Stickers/StickerKeys.h"
#include "game/DataModel/Stickers/StickerMarksText.h"

namespace DataModel {

namespace {

constexpr const char* Name = "GameSession: ";

// The album's list when it holds `index`, else nullptr.
template <class TMarks>
auto* ListHolding(TMarks& marks, const std::string& albumId, int index) {
    // A lookup by find leaves the map as it was, where operator[] would add an empty list for an
    // unknown id.
    const auto it = marks.find(albumId);
    using Pointer = decltype(&it->second);
    if (it == marks.end() || index < 0 || static_cast<std::size_t>(index) >= it->second.size())
        return static_cast<Pointer>(nullptr);
    // Points into the map itself, so writes through it change the held marks. It is a const
    // pointer when the map is const.
    return &it->second;
}

}  // namespace

GameSession::GameSession() : GameMeta(Services::GameMeta) {
    if (!GameMeta) {
        engine::Log::Error(std::string(Name) + "no GameMeta; the session holds no album");
        // An empty record keeps the pointer non-null, because loading and saving dereference it
        // without a check.
        GameMeta = std::make_shared<const ::GameMeta>();
    }
    Reset();
}

void GameSession::Reset() {
    // Both maps must be empty before Load, which skips ids already present and would otherwise
    // keep the old marks.
    NewStickers = {};
    NewDuplicates = {};
    Load();
}

void GameSession::Load() {
    using namespace StickerMarksText;
    for (const auto& album : GameMeta->Stickers.Albums) {
        if (NewStickers.count(album.ID)) continue;  // a repeated id: the first album holds the key
        const std::size_t n = album.Stickers.size();
        // The default for both reads: an album with nothing stored goes through the same parsing
        // as a saved one.
        const std::string zeros = JoinCounts(std::vector<int>(n, 0));

        auto flags = ParseFlags(Utils::GetPrefsStringValue(StickerKeys::NewStickers(album.ID), zeros));
        // Stored text can be shorter than the album: 3 flags for 5 stickers gain two false ones. A
        // longer list is not cut, so the index check goes by the list's size, not the album's.
        if (flags.size() < n) flags.resize(n, false);
        NewStickers.emplace(album.ID, std::move(flags));

        bool damaged = false;
        const std::string text = Utils::GetPrefsStringValue(StickerKeys::NewDuplicates(album.ID), zeros);
        auto counts = ParseCounts(text, damaged);
        if (damaged)
            engine::Log::Warning(std::string(Name) + "stored duplicates \"" + text + "\" of album \"" +
                                 album.ID + "\" hold a piece that is no number; it counts 0");
        if (counts.size() < n) counts.resize(n, 0);
        NewDuplicates.emplace(album.ID, std::move(counts));
    }
}

void GameSession::SaveNewStickers() const {
    // Walks the configured albums, not the map: an entry whose id no album has is not written, and
    // an album absent from the map keeps its stored text.
    for (const auto& album : GameMeta->Stickers.Albums) {
        const auto it = NewStickers.find(album.ID);
        if (it != NewStickers.end())
            Utils::SetPrefsStringValue(StickerKeys::NewStickers(album.ID),
                                       StickerMarksText::JoinFlags(it->second));
    }
}

void GameSession::SaveNewDuplicates() const {
    for (const auto& album : GameMeta->Stickers.Albums) {
        const auto it = NewDuplicates.find(album.ID);
        if (it != NewDuplicates.end())
            Utils::SetPrefsStringValue(StickerKeys::NewDuplicates(album.ID),
                                       StickerMarksText::JoinCounts(it->second));
    }
}

bool GameSession::IsNewSticker(const std::string& albumId, int index) const {
    const auto* flags = ListHolding(NewStickers, albumId, index);
    return flags && (*flags)[static_cast<std::size_t>(index)];
}

void GameSession::SetIsNewSticker(const std::string& albumId, int index) {
    auto* flags = ListHolding(NewStickers, albumId, index);
    if (!flags) {
        engine::Log::Warning(std::string(Name) + "no sticker " + std::to_string(index) + " in album \"" +
                             albumId + "\" to mark new");
        return;
    }
    (*flags)[static_cast<std::size_t>(index)] = true;
    SaveNewStickers();
}

bool GameSession::HasNewStickers() const {
    return std::any_of(NewStickers.begin(), NewStickers.end(), [](const auto& album) {
        return std::find(album.second.begin(), album.second.end(), true) != album.second.end();
    });
}

void GameSession::ClearNewSticker(const std::string& albumId, int index) {
    auto* flags = ListHolding(NewStickers, albumId, index);
    // A flag that is already clear returns here, which spares a needless write of the lists.
    if (!flags || !(*flags)[static_cast<std::size_t>(index)]) return;
    (*flags)[static_cast<std::size_t>(index)] = false;
    SaveNewStickers();
}

int GameSession::GetDuplicateCount(const std::string& albumId, int index) const {
    const auto* counts = ListHolding(NewDuplicates, albumId, index);
    return counts ? (*counts)[static_cast<std::size_t>(index)] : 0;
}

void GameSession::AddNewDuplicate(const std::string& albumId, int index) {
    auto* counts = ListHolding(NewDuplicates, albumId, index);
    if (!counts) {
        // An unknown album is passed over silently; a bad position in a known album is logged.
        // SetIsNewSticker warns in both cases.
        if (NewDuplicates.count(albumId))
            engine::Log::Warning(std::string(Name) + "no sticker " + std::to_string(index) + " in album \"" +
                                 albumId + "\" to count a duplicate of");
        return;
    }
    ++(*counts)[static_cast<std::size_t>(index)];
    SaveNewDuplicates();
}

bool GameSession::HasNewDuplicates() const {
    return std::any_of(NewDuplicates.begin(), NewDuplicates.end(), [](const auto& album) {
        return std::any_of(album.second.begin(), album.second.end(), [](int c) { return c > 0; });
    });
}

void GameSession::TakeNewDuplicate(const std::string& albumId, int index) {
    auto* counts = ListHolding(NewDuplicates, albumId, index);
    // The count stops at 0: from 1, the first call stores 0 and a second one returns without
    // writing.
    if (!counts || (*counts)[static_cast<std::size_t>(index)] <= 0) return;
    --(*counts)[static_cast<std::size_t>(index)];
    SaveNewDuplicates();
}

// Replaces the whole map without padding lists to album size, so positions past a short list count
// as unknown until the next Reset. An album left out of the marks loses them in memory, but its
// stored text stays and is read again by Reset.
void GameSession::SyncNewStickers(NewStickersMarks marks) {
    NewStickers = std::move(marks);
    SaveNewStickers();
}

void GameSession::SyncNewDuplicates(NewDuplicatesMarks marks) {
    NewDuplicates = std::move(marks);
    SaveNewDuplicates();
}

}  // namespace DataModel

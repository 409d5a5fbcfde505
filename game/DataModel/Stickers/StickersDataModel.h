#pragma once
// The player's sticker collection: how many copies of each sticker are owned, per album, whether each
// album's completion reward has been paid, and the prize draw (which albums may give, a star rank rolled
// from the source's odds, then a sticker of that rank). Every change is stored at once.
//
// Stored counts are read leniently: a piece that is no number counts 0, an album with no stickers is an
// empty list, and a list shorter than its album is padded with 0 and written back, so every sticker of
// the album can be indexed. A longer list (an album that shrank) is kept whole.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/DataModel/Meta/StickersSettings.h"

class GameMeta;
class SignalBus;

namespace DataModel {

class GameSession;

enum class StickerSource { BonusCube = 0, FreeVideoChest = 1, BigChest = 2, EpicChest = 3 };

class StickersDataModel {
  public:
    // One drawn prize.
    struct StickerTempData {
        std::string AlbumId;
        int StickerIndex = 0;
        int Count = 0;  // owned when drawn; 0: the prize is new
        DataModel::StickerData StickerData;
    };

    StickersDataModel();
    ~StickersDataModel();
    StickersDataModel(const StickersDataModel&) = delete;
    StickersDataModel& operator=(const StickersDataModel&) = delete;

    // Takes the configuration, the bus and the progress model's session from the boot object, then loads.
    void Initialize();
    // Reads every configured album from the store; a later call replaces what the model holds.
    void Load();
    void Save() const;
    void SavePrizes() const;

    // The model's own list of owned counts; an empty list for an album that is not configured.
    const std::vector<int>& GetAlbum(const std::string& albumId) const;
    bool GetIsPrizeReceived(const std::string& albumId) const;
    void SetPrizeIsReceives(const std::string& albumId);
    // Distinct stickers owned, over all albums.
    int GetAllStickersCount() const;

    // The albums a draw may use, from the first album's progress: it alone while two or more of its
    // stickers are missing; it and the second album while one is; every album once it is complete.
    std::vector<const StickersAlbumData*> GetPrizeAlbums() const;
    // (five-star percent, three-star percent); (0, 0) for a source with no configured odds.
    std::pair<int, int> GetProbabilitiesForSource(StickerSource source) const;
    // Draws `count` prizes without changing a count; a player owning no sticker first gets the first
    // album's first five-star sticker, which takes one of the `count` (and comes even with a count of 0).
    std::vector<StickerTempData> GetStickersPrize(int count, StickerSource source) const;
    // Raises each drawn sticker's count, marking it new or as an unseen duplicate first.
    void ApplyStickersPrize(const std::vector<StickerTempData>& stickers);
    // Developer tool: one more copy of every sticker.
    void GetAllStickers();

    std::shared_ptr<const ::GameMeta> GameMeta;
    ::SignalBus* SignalBus = nullptr;  // nothing is fired through it
    DataModel::GameSession* GameSession = nullptr;
    std::map<std::string, std::vector<int>> Albums;
    std::map<std::string, bool> PrizesReceived;

  private:
    const std::vector<StickersAlbumData>& ConfiguredAlbums() const;
    // The owned count, 0 for an album or index the model does not hold.
    int OwnedCount(const std::string& albumId, int index) const;
    void MarkNew(const std::string& albumId, int index) const;
    void MarkDuplicate(const std::string& albumId, int index) const;

    std::vector<int> noAlbum;
};

}  // namespace DataModel

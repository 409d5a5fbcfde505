#pragma once
// The player's unseen sticker marks, per album: which stickers are new (not yet seen in the album) and how
// many duplicates of each have not yet been shown. The album popup works on copies while it is open, clears
// each presented mark as its coins are paid and hands the rest back on close; every change is stored at once.

#include <map>
#include <memory>
#include <string>
#include <vector>

class GameMeta;

namespace DataModel {

class GameSession {
  public:
    using NewStickersMarks = std::map<std::string, std::vector<bool>>;
    using NewDuplicatesMarks = std::map<std::string, std::vector<int>>;

    // Takes the configuration from the boot object and loads the marks.
    GameSession();

    void Reset();
    // Per configured album with n stickers, each list is read and padded to n (a longer one stays whole).
    void Load();
    // Write each configured album the dictionary holds; the others keep their stored text.
    void SaveNewStickers() const;
    void SaveNewDuplicates() const;

    // False for an album or index the marks do not hold.
    bool IsNewSticker(const std::string& albumId, int index) const;
    void SetIsNewSticker(const std::string& albumId, int index);
    bool HasNewStickers() const;
    // Clears one mark once the album has presented it; ignored for an album or index the marks do not hold.
    void ClearNewSticker(const std::string& albumId, int index);

    // 0 for an album or index the marks do not hold.
    int GetDuplicateCount(const std::string& albumId, int index) const;
    // Ignored for an album the marks do not hold.
    void AddNewDuplicate(const std::string& albumId, int index);
    bool HasNewDuplicates() const;
    // Takes one presented duplicate off the count, never below 0.
    void TakeNewDuplicate(const std::string& albumId, int index);

    NewStickersMarks CloneNewStickers() const { return NewStickers; }
    NewDuplicatesMarks CloneNewDuplicates() const { return NewDuplicates; }
    void SyncNewStickers(NewStickersMarks marks);
    void SyncNewDuplicates(NewDuplicatesMarks marks);

    std::shared_ptr<const ::GameMeta> GameMeta;
    NewStickersMarks NewStickers;
    NewDuplicatesMarks NewDuplicates;
};

}  // namespace DataModel

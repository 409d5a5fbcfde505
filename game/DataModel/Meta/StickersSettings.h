#pragma once
// The sticker collection's configuration: badges, chest prices and odds, and the albums.

#include <string>
#include <vector>

namespace DataModel {

struct StickerData {
    int Stars = 0;           // 1, 3 or 5
    std::string PrefabPath;  // the 3D sticker's prepared object; empty when it has none
    std::string IconPath;    // the 2D icon
};

struct StickersAlbumData {
    std::string ID;  // unique; suffix of the album's stored keys
    std::string Name;
    int Reward = 0;  // coins paid once when the album is complete
    std::string PagePrefabPath;
    std::string VideoPath;
    std::vector<StickerData> Stickers;  // in page order
};

struct ChestProbability {
    int star5Probability = 0;  // percent
    int star3Probability = 0;  // percent
};

class Stickers {
  public:
    std::vector<std::string> starsSpritePath;  // badges: [0] one star, [1] three stars, [2] five stars
    std::vector<int> chestPrices;              // coins: [0] big chest, [1] epic chest
    int bonusCube5StarProbability = 0;         // percent
    int bonusCube3StarProbability = 0;         // percent
    std::vector<ChestProbability> chestProbabilities;  // [0] free video chest, [1] big, [2] epic
    std::vector<StickersAlbumData> Albums;             // in album order
};

}  // namespace DataModel

#pragma once
// The stored keys of one album: a fixed prefix with the album's id appended, no separator.

#include <string>

namespace DataModel::StickerKeys {

inline std::string Album(const std::string& id) {
    return "album_" + id;
}
inline std::string PrizeReceived(const std::string& id) {
    return "album_prize_received" + id;
}
inline std::string NewStickers(const std::string& id) {
    return "new_stickers_" + id;
}
inline std::string NewDuplicates(const std::string& id) {
    return "new_duplicates_" + id;
}

}  // namespace DataModel::StickerKeys

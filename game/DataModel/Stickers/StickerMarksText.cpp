/*
 * Converts per-sticker lists to and from comma-joined text. Both parsers take their pieces from
 * Split and give one value per piece, so positions are kept even where a piece is bad; fitting the
 * list to an album's size is left to the caller.
 */
#include "game/DataModel/Stickers/StickerMarksText.h"

#include <charconv>

namespace DataModel::StickerMarksText {

// The pieces are views into `text`, so its characters must outlive them. Empty pieces are kept:
// "1,,3" gives "1", "" and "3", and "1," gives "1" and "".
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> pieces;
    if (text.empty()) return pieces;
    while (true) {
        const auto cut = text.find(',');
        pieces.push_back(text.substr(0, cut));
        if (cut == std::string_view::npos) break;
        text.remove_prefix(cut + 1);
    }
    return pieces;
}

// `damaged` is only ever set, so the caller must start it at false.
std::vector<int> ParseCounts(std::string_view text, bool& damaged) {
    std::vector<int> counts;
    for (const std::string_view piece : Split(text)) {
        int value = 0;
        const char* end = piece.data() + piece.size();
        const auto [ptr, ec] = std::from_chars(piece.data(), end, value);
        // Requiring `ptr` to reach the end rejects "3x", which from_chars would otherwise accept
        // as 3. A number too large for int fails through `ec`.
        if (piece.empty() || ec != std::errc() || ptr != end || value < 0) {
            value = 0;
            damaged = true;
        }
        counts.push_back(value);
    }
    return counts;
}

std::vector<bool> ParseFlags(std::string_view text) {
    std::vector<bool> flags;
    for (const std::string_view piece : Split(text)) flags.push_back(piece == "1");
    return flags;
}

std::string JoinCounts(const std::vector<int>& counts) {
    std::string text;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(counts[i]);
    }
    return text;
}

std::string JoinFlags(const std::vector<bool>& flags) {
    std::string text;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (i > 0) text += ',';
        text += flags[i] ? '1' : '0';
    }
    return text;
}

}  // namespace DataModel::StickerMarksText

#pragma once
// The stored text of a per-sticker list: decimal pieces joined by ",". Reading is lenient, so a damaged
// piece never stops a boot: it counts 0, and an empty text is an empty list.

#include <string>
#include <string_view>
#include <vector>

namespace DataModel::StickerMarksText {

// The pieces of `text` split at ","; none for an empty text.
std::vector<std::string_view> Split(std::string_view text);

// Each piece as a decimal count; a piece that is no number, or is negative, counts 0 and sets `damaged`.
std::vector<int> ParseCounts(std::string_view text, bool& damaged);

// True for a piece that is exactly "1", false for anything else.
std::vector<bool> ParseFlags(std::string_view text);

std::string JoinCounts(const std::vector<int>& counts);
std::string JoinFlags(const std::vector<bool>& flags);

}  // namespace DataModel::StickerMarksText

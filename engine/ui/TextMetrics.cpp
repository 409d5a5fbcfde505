/*
 * Counts and cuts UTF-8 text by telling lead bytes from continuation bytes, and estimates text
 * size from character and line counts.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>

namespace engine {

namespace {
bool IsContinuation(char c) {
    // Bytes after a character's first have the form 10xxxxxx: in the pair C3 A9, A9 masked gives
    // 80, while C3 gives C0.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

std::size_t Utf8Length(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

std::string Utf8Prefix(std::string_view text, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuation(text[i])) {
            // Cuts at the lead byte of the next character, so the last kept one retains its
            // continuation bytes.
            if (chars == maxChars) return std::string(text.substr(0, i));
            ++chars;
        }
    }
    return std::string(text);
}

std::string Utf8DropLast(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && IsContinuation(text[end - 1])) --end;
    if (end > 0) --end;
    return std::string(text.substr(0, end));
}

glm::vec2 EstimateTextSize(std::string_view text, float fontSize) {
    if (text.empty()) return {0, 0};
    std::size_t longest = 0, lines = 1, start = 0;
    // Runs one step past the end to close the last line. Lines of 2 and 4 characters at size 10
    // give 20 by 24; a trailing line break adds an empty line to the height.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            longest = std::max(longest, Utf8Length(text.substr(start, i - start)));
            if (i < text.size()) ++lines;
            start = i + 1;
        }
    }
    return {longest * fontSize * kTextAdvance, lines * fontSize * kTextLineHeight};
}

}  // namespace engine

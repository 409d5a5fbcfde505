#pragma once
// Text measuring without a font. The desktop backend draws real glyphs; layout and tests use this estimate:
// every character advances a fixed fraction of the font size and lines are a fixed height apart.

#include <cstddef>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

inline constexpr float kTextAdvance = 0.5f;     // of the font size, per character
inline constexpr float kTextLineHeight = 1.2f;  // of the font size, per line

// Characters (UTF-8 code points) in the text.
std::size_t Utf8Length(std::string_view text);
// The first `maxChars` characters, never cutting a character in two.
std::string Utf8Prefix(std::string_view text, std::size_t maxChars);
// The text without its last character (for backspace).
std::string Utf8DropLast(std::string_view text);

// Width of the longest line and the height of all lines ("\n" separates lines).
glm::vec2 EstimateTextSize(std::string_view text, float fontSize);

}  // namespace engine

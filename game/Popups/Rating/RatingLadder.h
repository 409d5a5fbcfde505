#pragma once
// The ladder's geometry in the popup's layout units: rows 141 high, the top visible place m in the slot
// from y 0 down, rival rows with a top pivot, the player's row with a centre pivot.

#include <algorithm>

namespace Cube::Popups::Rating::Ladder {

inline constexpr int RowHeight = 141;
inline constexpr float SelfTopY = -static_cast<float>(RowHeight / 2);                 // on first place
inline constexpr float SelfSecondY = -static_cast<float>(RowHeight + RowHeight / 2);  // otherwise
inline constexpr float RecycleBelowY = -900.0f;
inline constexpr float ScrollSeconds = 4.0f;
inline constexpr float ShiftSeconds = 0.4f;

inline float SelfY(int place) {
    return place == 1 ? SelfTopY : SelfSecondY;
}

// Before the boost: the first rival row's place and each row's y for the shown place c.
inline int PreparedTopPlace(int c) {
    return std::max(c + 4, 6);
}
inline float PreparedY(int c, int place) {
    return static_cast<float>((std::max(c - 1, 1) - place) * RowHeight);
}

// The scroll from place c to place n.
struct Scroll {
    int m = 1;         // the top visible place after the scroll
    int top = 8;       // the first rival row's place as the scroll starts
    float height = 0;  // how far the rows move
};
inline Scroll ScrollFor(int c, int n) {
    Scroll s;
    s.m = std::max(n - 1, 1);
    s.top = std::max(c + 6, 8);
    s.height = static_cast<float>(RowHeight * (s.top - s.m - 5));
    return s;
}
inline float ScrollY(const Scroll& s, int place, float offset) {
    return s.height - static_cast<float>(RowHeight * (place - s.m)) - offset;
}
// Where every rival row settles once the player has taken its place.
inline float SlotY(const Scroll& s, int place) {
    return static_cast<float>(RowHeight * (s.m - place));
}

}  // namespace Cube::Popups::Rating::Ladder

#pragma once
// An axis-aligned rectangle: a UI element's local rect (relative to its pivot) or a screen rect in pixels.
// y grows upwards in both.

#include <algorithm>

#include <glm/vec2.hpp>

namespace engine {

struct UIRect {
    float x = 0, y = 0, width = 0, height = 0;

    static UIRect MinMax(glm::vec2 min, glm::vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool Empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const UIRect&, const UIRect&) = default;
};

// The overlap of two rects; an empty rect (zero size at a's corner) when they do not overlap.
inline UIRect Intersect(const UIRect& a, const UIRect& b) {
    glm::vec2 lo{std::max(a.x, b.x), std::max(a.y, b.y)};
    glm::vec2 hi{std::min(a.XMax(), b.XMax()), std::min(a.YMax(), b.YMax())};
    if (hi.x <= lo.x || hi.y <= lo.y) return {lo.x, lo.y, 0, 0};
    return UIRect::MinMax(lo, hi);
}

}  // namespace engine

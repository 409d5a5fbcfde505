/*
 * Sizes the window by height first, shrinks it by width when the screen is too narrow, then
 * centres it below the title bar.
 */
#include "engine/backend/sdl/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

glm::ivec4 FitWindow(glm::ivec4 usable, float aspect, glm::ivec2 fallback, int decorationTop) {
    decorationTop = std::max(decorationTop, 0);
    const int roomHeight = usable.w - decorationTop;
    // Written as !(aspect > 0) so that NaN takes the fallback too.
    if (usable.z <= 0 || roomHeight <= 0 || !(aspect > 0.0f) || !std::isfinite(aspect))
        return {usable.x, usable.y + decorationTop, fallback.x, fallback.y};
    float height = kWindowShareOfScreen * static_cast<float>(roomHeight);
    float width = height * aspect;
    // A screen narrower than the game's shape (a portrait monitor) limits the width instead.
    const float maxWidth = kWindowShareOfScreen * static_cast<float>(usable.z);
    if (width > maxWidth) {
        width = maxWidth;
        height = width / aspect;
    }
    // With a 1920x1080 area at 0,0, aspect 0.5625 and no title bar, 546.75 x 972 rounds to
    // 547x972, placed at 686,54.
    const int w = std::max(1, static_cast<int>(std::lround(width)));
    const int h = std::max(1, static_cast<int>(std::lround(height)));
    const int x = usable.x + (usable.z - w) / 2;
    const int y = usable.y + decorationTop + (roomHeight - h) / 2;
    return {x, y, w, h};
}

}  // namespace engine::sdl

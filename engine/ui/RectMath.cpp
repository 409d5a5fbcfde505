/*
 * Blends a canvas's width and height ratios as logarithms and turns the result back into a scale.
 */
#include "engine/ui/RectMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaleFactor(glm::vec2 screenSize, glm::vec2 referenceResolution, float matchWidthOrHeight) {
    if (!(screenSize.x > 0 && screenSize.y > 0 && referenceResolution.x > 0 && referenceResolution.y > 0))
        return 1;
    float match = std::clamp(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0.f, 0.f, 1.f);
    float logW = std::log2(screenSize.x / referenceResolution.x);
    float logH = std::log2(screenSize.y / referenceResolution.y);
    // Ratios 2 and 0.5 at match 0.5 give logs 1 and -1, so the scale is 1, not the plain average
    // 1.25.
    return std::exp2(logW + (logH - logW) * match);
}

}  // namespace engine

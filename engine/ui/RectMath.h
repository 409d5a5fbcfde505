#pragma once
// Rect transform and canvas scaling arithmetic on plain numbers.

#include <glm/vec2.hpp>

#include "engine/ui/UIRect.h"

namespace engine {

// The size of a rect stretched between its anchors inside a parent of `parentSize`, plus its size delta.
inline glm::vec2 AnchoredRectSize(glm::vec2 parentSize, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                  glm::vec2 sizeDelta) {
    return (anchorMax - anchorMin) * parentSize + sizeDelta;
}

// A rect of `size` around its pivot (the local origin).
inline UIRect PivotRect(glm::vec2 size, glm::vec2 pivot) {
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// The point in the parent's local space that anchoredPosition is measured from: the anchors' spot inside the
// parent rect, taken at the pivot's fraction when the anchors are apart.
inline glm::vec2 AnchorReferencePoint(const UIRect& parentRect, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                      glm::vec2 pivot) {
    glm::vec2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    return parentRect.Min() + parentRect.Size() * anchor;
}

// Scale of a "scale with screen size" canvas: matchWidthOrHeight 0 follows the width, 1 the height, in
// between a logarithmic blend. Degenerate sizes give 1.
float CanvasScaleFactor(glm::vec2 screenSize, glm::vec2 referenceResolution, float matchWidthOrHeight);

}  // namespace engine

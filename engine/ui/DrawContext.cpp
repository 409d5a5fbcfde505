/*
 * Appends draw items stamped with the current canvas and clip, and projects a graphic's corners to
 * the screen.
 */
#include "engine/ui/DrawContext.h"

#include "engine/ui/Canvas.h"

namespace engine::ui {

UIDrawItem& DrawContext::Add(UIDrawKind kind) {
    UIDrawItem& item = list->items.emplace_back();
    item.kind = kind;
    item.canvasIndex = canvasIndex;
    item.clipped = clipped;
    item.clip = clip;
    return item;
}

void DrawContext::Project(const std::array<glm::vec3, 4>& world, std::array<glm::vec2, 4>& screen,
                          float& depth) const {
    depth = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        glm::vec3 p = canvas->WorldToScreen(world[i]);
        screen[i] = {p.x, p.y};
        // A quarter of each corner's depth sums to the mean: 2, 2, 4, 4 gives 3.
        depth += p.z * 0.25f;
    }
}

}  // namespace engine::ui

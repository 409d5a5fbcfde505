#pragma once
// What a graphic needs while the UI builds a draw list: where to append, the canvas it is on, and the alpha
// and clip of the enclosing groups and masks.

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/UIDrawList.h"

namespace engine::ui {

class Canvas;

struct DrawContext {
    UIDrawList* list = nullptr;
    int canvasIndex = 0;
    const Canvas* canvas = nullptr;
    float alpha = 1;  // product of the canvas groups above
    bool clipped = false;
    UIRect clip;

    // A new item of the current canvas with the current clip.
    UIDrawItem& Add(UIDrawKind kind);
    // World corners -> screen corners; `depth` gets the mean view depth (0 on an overlay canvas).
    void Project(const std::array<glm::vec3, 4>& world, std::array<glm::vec2, 4>& screen, float& depth) const;
};

}  // namespace engine::ui

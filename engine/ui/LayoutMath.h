#pragma once
// The arithmetic of the layout groups, apart from any scene object, so it can be checked on plain numbers.
// Positions are offsets from the container's top-left corner: x to the right, y DOWN (the way people read a
// list); the layout group turns them into anchored positions.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/UIDrawList.h"

namespace engine {

struct LayoutPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

// One child's wishes along both axes (index 0 = width, 1 = height).
struct LayoutChildSizes {
    glm::vec2 min{0, 0};
    glm::vec2 preferred{0, 0};
    glm::vec2 flexible{0, 0};
    glm::vec2 current{0, 0};  // the child's own size, used where the group does not control it
};

struct LayoutCell {
    glm::vec2 position{0, 0};  // top-left offset of the child's rect
    glm::vec2 size{0, 0};      // the size the child gets (its own size where not controlled)
};

struct LinearLayoutSettings {
    bool vertical = false;
    LayoutPadding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool controlChildWidth = false, controlChildHeight = false;
    bool forceExpandWidth = true, forceExpandHeight = true;
};

struct LinearLayoutTotals {
    glm::vec2 min{0, 0}, preferred{0, 0}, flexible{0, 0};
};

// What a horizontal or vertical group needs for its children (padding and spacing included).
LinearLayoutTotals MeasureLinearLayout(const LinearLayoutSettings& settings,
                                       const std::vector<LayoutChildSizes>& children);

// Cells for the children inside a container of `containerSize`.
std::vector<LayoutCell> ArrangeLinearLayout(const LinearLayoutSettings& settings, glm::vec2 containerSize,
                                            const std::vector<LayoutChildSizes>& children);

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

struct GridLayoutSettings {
    LayoutPadding padding;
    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
};

// Columns and rows the grid uses for `count` children in a container of `containerSize`.
glm::ivec2 GridCellCounts(const GridLayoutSettings& settings, glm::vec2 containerSize, int count);
// The size a grid of `count` children asks for (for nesting).
glm::vec2 GridPreferredSize(const GridLayoutSettings& settings, glm::vec2 containerSize, int count);
std::vector<LayoutCell> ArrangeGridLayout(const GridLayoutSettings& settings, glm::vec2 containerSize,
                                          int count);

// Alignment of an anchor along one axis: 0 (left/top), 0.5, 1 (right/bottom).
float AlignmentOnAxis(TextAnchor anchor, int axis);

}  // namespace engine

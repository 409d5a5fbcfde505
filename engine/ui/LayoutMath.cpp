/*
 * Pure layout arithmetic: sizes in, cells out, with positions measured from the container's
 * top-left and y growing downwards. Axis 0 is horizontal and axis 1 vertical, so the same code
 * serves rows and columns. The linear layout first totals the children's sizes, then spreads the
 * available room by those totals. The grid first finds how many cells fit, then sizes the occupied
 * block, aligns it and numbers the cells inside it. Content that does not fit overflows the
 * container; no cell is dropped.
 */
#include "engine/ui/LayoutMath.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

// Reads the anchor as a 3 x 3 table, row by row: index 5 is column 2 and row 1, giving 1
// horizontally and 0.5 vertically.
float AlignmentOnAxis(TextAnchor anchor, int axis) {
    int index = static_cast<int>(anchor);
    return axis == 0 ? (index % 3) * 0.5f : (index / 3) * 0.5f;
}

namespace {

float Padding(const LayoutPadding& p, int axis) {
    return axis == 0 ? p.Horizontal() : p.Vertical();
}
float LeadingPadding(const LayoutPadding& p, int axis) {
    return axis == 0 ? p.left : p.top;
}

// Offset of content needing `required` (padding excluded) inside `available`, by the alignment.
float StartOffset(const LayoutPadding& padding, TextAnchor alignment, int axis, float available,
                  float required) {
    // With 200 available, padding 10 on both sides and 100 required, the surplus is 80 and centred
    // content starts at 10 + 40 = 50. A negative surplus moves centred or far-aligned content back
    // past the leading padding.
    float surplus = available - (required + Padding(padding, axis));
    return LeadingPadding(padding, axis) + surplus * AlignmentOnAxis(alignment, axis);
}

bool Controls(const LinearLayoutSettings& s, int axis) {
    return axis == 0 ? s.controlChildWidth : s.controlChildHeight;
}
bool Expands(const LinearLayoutSettings& s, int axis) {
    return axis == 0 ? s.forceExpandWidth : s.forceExpandHeight;
}

// A child's min / preferred / flexible along one axis as this group sees it: an uncontrolled child is as big
// as it is; forced expansion makes every child at least a little flexible.
void ChildSizes(const LinearLayoutSettings& s, const LayoutChildSizes& c, int axis, float& min,
                float& preferred, float& flexible) {
    if (Controls(s, axis)) {
        min = c.min[axis];
        // Preferred never falls below min, so the interpolation in ArrangeLinearLayout only ever
        // grows a child from its min.
        preferred = std::max(c.preferred[axis], min);
        flexible = c.flexible[axis];
    } else {
        min = preferred = c.current[axis];
        flexible = 0;
    }
    // This applies to uncontrolled children too: their slot grows while they keep their size. A
    // weight above 1 is left as it is.
    if (Expands(s, axis)) flexible = std::max(flexible, 1.f);
}

int MainAxis(const LinearLayoutSettings& s) {
    return s.vertical ? 1 : 0;
}

}  // namespace

// Along the flow sizes add up; across it the largest child decides. Padding is part of min and
// preferred but not of the flexible total, which is a sum of weights.
LinearLayoutTotals MeasureLinearLayout(const LinearLayoutSettings& s,
                                       const std::vector<LayoutChildSizes>& children) {
    LinearLayoutTotals totals;
    for (int axis = 0; axis < 2; ++axis) {
        float pad = Padding(s.padding, axis);
        float tMin = 0, tPref = 0, tFlex = 0;
        bool main = axis == MainAxis(s);
        for (const auto& c : children) {
            float mn, pr, fl;
            ChildSizes(s, c, axis, mn, pr, fl);
            if (main) {
                tMin += mn + s.spacing;
                tPref += pr + s.spacing;
                tFlex += fl;
            } else {
                tMin = std::max(tMin, mn);
                tPref = std::max(tPref, pr);
                tFlex = std::max(tFlex, fl);
            }
        }
        // The loop added a gap after every child, one too many. Three children of 50 with spacing
        // 10 and total padding 20 give 180 - 10 + 20 = 190. An empty group has no gap to take
        // back.
        if (main && !children.empty()) {
            tMin -= s.spacing;
            tPref -= s.spacing;
        }
        totals.min[axis] = tMin + pad;
        totals.preferred[axis] = std::max(tPref, tMin) + pad;
        totals.flexible[axis] = tFlex;
    }
    return totals;
}

std::vector<LayoutCell> ArrangeLinearLayout(const LinearLayoutSettings& s, glm::vec2 containerSize,
                                            const std::vector<LayoutChildSizes>& children) {
    std::vector<LayoutCell> cells(children.size());
    LinearLayoutTotals totals = MeasureLinearLayout(s, children);
    for (int axis = 0; axis < 2; ++axis) {
        float size = containerSize[axis];
        float inner = size - Padding(s.padding, axis);
        bool control = Controls(s, axis);
        float align = AlignmentOnAxis(s.childAlignment, axis);
        if (axis != MainAxis(s)) {
            // Across the flow every child gets the full inner size (within its own limits) and is aligned.
            for (std::size_t i = 0; i < children.size(); ++i) {
                float mn, pr, fl;
                ChildSizes(s, children[i], axis, mn, pr, fl);
                // The inner max keeps the upper bound from dropping below the lower one, as
                // std::clamp requires. With inner 80, min 20 and preferred 50, a rigid child gets
                // 50 and a flexible one 80; with inner 10 both get 20 and overflow.
                float space = std::clamp(inner, mn, std::max(mn, fl > 0 ? size : pr));
                float start = StartOffset(s.padding, s.childAlignment, axis, size, space);
                if (control) {
                    cells[i].position[axis] = start;
                    cells[i].size[axis] = space;
                } else {
                    // An uncontrolled child keeps its size and is aligned inside its slot: 30 in a
                    // slot of 80, centred, moves by 25.
                    cells[i].position[axis] = start + (space - children[i].current[axis]) * align;
                    cells[i].size[axis] = children[i].current[axis];
                }
            }
            continue;
        }
        // Along the flow: shrink from preferred towards min when short of room, share any surplus among the
        // flexible children, or align the whole run when nobody is flexible.
        float pos = LeadingPadding(s.padding, axis);
        // Two children of min 50 and preferred 100, without gaps or padding, in 300: the surplus
        // of 100 at weight 1 each makes them 150. In 150 there is no surplus, toPreferred is 0.5
        // and each gets 75.
        float surplus = size - totals.preferred[axis];
        float perFlexible = 0;
        if (surplus > 0) {
            if (totals.flexible[axis] == 0)
                pos = StartOffset(s.padding, s.childAlignment, axis, size,
                                  totals.preferred[axis] - Padding(s.padding, axis));
            else
                perFlexible = surplus / totals.flexible[axis];
        }
        float toPreferred = 0;
        // Equal totals would divide by zero. Leaving the factor at 0 is right then, since min and
        // preferred are the same for the children.
        if (totals.min[axis] != totals.preferred[axis])
            toPreferred =
                std::clamp((size - totals.min[axis]) / (totals.preferred[axis] - totals.min[axis]), 0.f, 1.f);
        for (std::size_t i = 0; i < children.size(); ++i) {
            float mn, pr, fl;
            ChildSizes(s, children[i], axis, mn, pr, fl);
            float childSize = mn + (pr - mn) * toPreferred + fl * perFlexible;
            if (control) {
                cells[i].position[axis] = pos;
                cells[i].size[axis] = childSize;
            } else {
                cells[i].position[axis] = pos + (childSize - children[i].current[axis]) * align;
                cells[i].size[axis] = children[i].current[axis];
            }
            // Advances by the slot, not by the child's own size, so an uncontrolled child in a
            // wide slot does not pull the next one closer.
            pos += childSize + s.spacing;
        }
    }
    return cells;
}

namespace {

// Grids with zero-sized cells or a non-positive count would divide by zero; they fall back to one column.
GridLayoutSettings Sanitised(const GridLayoutSettings& s) {
    GridLayoutSettings g = s;
    // A flexible grid does not use the count, so a bad value there is neither changed nor logged.
    if (g.constraint != GridConstraint::Flexible && g.constraintCount < 1) {
        Log::Warning("GridLayoutGroup: constraint count " + std::to_string(g.constraintCount) +
                     " is below 1, using 1");
        g.constraintCount = 1;
    }
    return g;
}

int FitCount(float available, float cell, float spacing) {
    float step = cell + spacing;
    if (!(step > 0)) return 1;
    // n cells need n - 1 gaps, so one spacing is added before dividing: 320 with cells of 100 and
    // spacing 10 gives 330 / 110 = 3. The small addend keeps rounding error from losing a cell
    // that fits exactly.
    return std::max(1, static_cast<int>(std::floor((available + spacing + 0.001f) / step)));
}

int CeilDiv(int a, int b) {
    // Rounds up: 7 items in lines of 3 give 9 / 3 = 3 lines.
    return b <= 0 ? a : (a + b - 1) / b;
}

}  // namespace

glm::ivec2 GridCellCounts(const GridLayoutSettings& settings, glm::vec2 containerSize, int count) {
    GridLayoutSettings s = Sanitised(settings);
    count = std::max(count, 0);
    int cols = 1, rows = 1;
    switch (s.constraint) {
        case GridConstraint::FixedColumnCount:
            cols = s.constraintCount;
            rows = std::max(1, CeilDiv(count, cols));
            break;
        case GridConstraint::FixedRowCount:
            rows = s.constraintCount;
            cols = std::max(1, CeilDiv(count, rows));
            break;
        case GridConstraint::Flexible:
            // The flexible case reports what fits, regardless of count, so callers must limit it
            // to the cells in use. The fixed cases ignore the container's size instead.
            cols = FitCount(containerSize.x - s.padding.Horizontal(), s.cellSize.x, s.spacing.x);
            rows = FitCount(containerSize.y - s.padding.Vertical(), s.cellSize.y, s.spacing.y);
            break;
    }
    return {cols, rows};
}

glm::vec2 GridPreferredSize(const GridLayoutSettings& settings, glm::vec2 containerSize, int count) {
    // Corrected before GridCellCounts corrects it again, so that the second pass finds a valid
    // count and the warning is logged once per call.
    GridLayoutSettings s = Sanitised(settings);
    glm::ivec2 cells = GridCellCounts(s, containerSize, count);
    int cols = cells.x, rows = cells.y;
    if (s.constraint == GridConstraint::Flexible) {
        // A free grid fills rows first: as many columns as fit, as many rows as needed.
        cols = std::clamp(cols, 1, std::max(1, count));
        rows = std::max(1, CeilDiv(count, cols));
    }
    return {s.padding.Horizontal() + cols * s.cellSize.x + (cols - 1) * s.spacing.x,
            s.padding.Vertical() + rows * s.cellSize.y + (rows - 1) * s.spacing.y};
}

std::vector<LayoutCell> ArrangeGridLayout(const GridLayoutSettings& settings, glm::vec2 containerSize,
                                          int count) {
    GridLayoutSettings s = Sanitised(settings);
    std::vector<LayoutCell> cells;
    if (count <= 0) return cells;
    glm::ivec2 fit = GridCellCounts(s, containerSize, count);
    // The corner number splits into a right-hand flag (remainder) and a bottom flag (quotient).
    int cornerX = static_cast<int>(s.startCorner) % 2;
    int cornerY = static_cast<int>(s.startCorner) / 2;

    int perMainAxis, usedX, usedY;
    if (s.startAxis == GridAxis::Horizontal) {
        perMainAxis = fit.x;
        // Only occupied columns and rows count, so two children in a grid with room for four are
        // aligned as a block of two. Rows beyond fit.y still get cells, but outside the block that
        // is aligned.
        usedX = std::clamp(fit.x, 1, count);
        usedY = std::clamp(fit.y, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = fit.y;
        usedY = std::clamp(fit.y, 1, count);
        usedX = std::clamp(fit.x, 1, CeilDiv(count, perMainAxis));
    }
    glm::vec2 required{usedX * s.cellSize.x + (usedX - 1) * s.spacing.x,
                       usedY * s.cellSize.y + (usedY - 1) * s.spacing.y};
    glm::vec2 start{StartOffset(s.padding, s.childAlignment, 0, containerSize.x, required.x),
                    StartOffset(s.padding, s.childAlignment, 1, containerSize.y, required.y)};

    cells.reserve(count);
    for (int i = 0; i < count; ++i) {
        int x, y;
        if (s.startAxis == GridAxis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Starting from the right or bottom mirrors the index within the used block: with three
        // columns, 0 becomes 2, so an incomplete last row sits against the right side.
        if (cornerX == 1) x = usedX - 1 - x;
        if (cornerY == 1) y = usedY - 1 - y;
        // With cells of 100 x 40 and spacing 10, column 1 of row 1 lies (110, 50) from the start.
        cells.push_back(
            {{start.x + (s.cellSize.x + s.spacing.x) * x, start.y + (s.cellSize.y + s.spacing.y) * y},
             s.cellSize});
    }
    return cells;
}

}  // namespace engine

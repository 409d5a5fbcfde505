/*
 * Works out the direction, distance and cell arithmetic of a move, without touching a grid or a
 * piece. Axis and Sign reduce a direction to a coordinate and a step, and the slide distance is
 * built on both. The header's scan and tap preview combine these results.
 */
#include "game/CoreGame/MoveRule.h"

#include <algorithm>
#include <utility>

namespace Cube::MoveRule {

int Axis(CubeDirectionType type) {
    switch (type) {
        case CubeDirectionType::LEFT:
        case CubeDirectionType::RIGHT:
            return 0;
        case CubeDirectionType::TOP:
        case CubeDirectionType::BOTTOM:
            return 1;
        case CubeDirectionType::FRONT:
        case CubeDirectionType::BACK:
            return 2;
    }
    // Reached only by a value outside the named directions. With the +1 that Sign gives by
    // default, it acts as TOP.
    return 1;
}

int Sign(CubeDirectionType type) {
    switch (type) {
        case CubeDirectionType::BOTTOM:
        case CubeDirectionType::LEFT:
        case CubeDirectionType::FRONT:
            return -1;
        default:
            return 1;
    }
}

PieceCells FrontPosition(CubeShapeType shape, std::span<const Cell> position) {
    // The min keeps a piece with fewer cells than its shape implies within its span, and gives an
    // empty front for an empty piece.
    const bool wide = shape == CubeShapeType::CUBE_2x1 || shape == CubeShapeType::CUBE_2x2;
    return PieceCells(position.first(std::min<std::size_t>(position.size(), wide ? 2 : 1)));
}

int SlideCells(CubeDirectionType type, Cell leading, Cell blocker) {
    const int axis = Axis(type);
    // Example: LEFT from x = 5 with a blocker at x = 2 gives (2 - 5) * -1 = 3, so the piece slides
    // 2 cells and stops at x = 3.
    const int distance = (blocker[axis] - leading[axis]) * Sign(type);
    return distance >= 2 ? distance - 1 : 0;
}

void Shift(std::span<Cell> position, CubeDirectionType type, int cells) {
    const Cell step = CoreGame::Cube::DirectionStep(type) * cells;
    for (Cell& c : position) c += step;
}

Flipped Flip(CubeShapeType shape, CubeDirectionType type, std::span<const Cell> position) {
    Flipped turned{CoreGame::Cube::Opposite(type), PieceCells(position)};
    if (shape == CubeShapeType::CUBE_1x2 && turned.cells.size() >= 2)
        std::swap(turned.cells[0], turned.cells[1]);
    return turned;
}

}  // namespace Cube::MoveRule

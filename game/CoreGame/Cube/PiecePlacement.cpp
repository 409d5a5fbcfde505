/*
 * Turns grid cells into container-local positions by measuring from the grid's centre and scaling
 * by CubeSpacing.
 */
#include "game/CoreGame/Cube/PiecePlacement.h"

namespace CoreGame::Cube {

namespace {

// The grid's centre in cells; (size - 1) / 2 may end in .5.
glm::vec3 Middle(const DataModel::LevelShapeDataDimension& enlarged) {
    return glm::vec3((enlarged.width - 1) / 2.0f, (enlarged.height - 1) / 2.0f, (enlarged.depth - 1) / 2.0f);
}

}  // namespace

glm::vec3 CellPosition(const DataModel::LevelShapeDataDimension& enlarged, Cell cell) {
    // With a width of 4 the centre is 1.5, so column 0 lands at 2.03 * (0 - 1.5) = -3.045.
    return CubeSpacing * (glm::vec3(cell) - Middle(enlarged));
}

glm::vec3 PiecePosition(const DataModel::LevelShapeDataDimension& enlarged, CubeShapeType shape,
                        std::span<const Cell> cells) {
    if (cells.empty()) return {};
    // A 2x1 given one cell falls through to that cell, so cells[1] is not read.
    if (shape == CubeShapeType::CUBE_2x1 && cells.size() >= 2) {
        const glm::vec3 mid = (glm::vec3(cells[0]) + glm::vec3(cells[1])) / 2.0f;
        return CubeSpacing * (mid - Middle(enlarged));
    }
    return CellPosition(enlarged, cells[0]);
}

}  // namespace CoreGame::Cube

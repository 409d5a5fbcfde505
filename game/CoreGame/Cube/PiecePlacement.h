#pragma once
// Where a piece stands in the shape container: the one spacing of the grid and the one formula from a
// piece's cells to its local position. Generation, the hand-made levels, the prefabs and the flip of a
// brick all place through here, so a piece can never come to rest between cells.

#include <span>

#include <glm/vec3.hpp>

#include "game/CoreGame/Cube/CubeTypes.h"
#include "game/DataModel/ShapeData/LevelShapeData.h"

namespace CoreGame::Cube {

// Distance between the centres of neighbouring cells, in the container's local units.
inline constexpr float CubeSpacing = 2.03f;

// The centre of a cell of a grid of the given (enlarged) size, around the container's origin.
glm::vec3 CellPosition(const DataModel::LevelShapeDataDimension& enlarged, Cell cell);

// A piece's local position: a 2x1 brick midway between its two cells, any other piece on its leading
// cell. The origin when it has no cells.
glm::vec3 PiecePosition(const DataModel::LevelShapeDataDimension& enlarged, CubeShapeType shape,
                        std::span<const Cell> cells);

}  // namespace CoreGame::Cube

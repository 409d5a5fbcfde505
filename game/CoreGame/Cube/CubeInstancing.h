#pragma once
// Builds the scene pieces of a generated board under the shape container: one piece per live board
// piece, in the board's order, from the prepared object of its kind. Each gets its cells, the level's
// enlarged size and its voxel record, then its shape and direction (the view reads the cells), and
// stands on its cell.

#include <string>
#include <vector>

#include "game/CoreGame/Cube/Generation/CubeBoard.h"
#include "game/DataModel/ShapeData/LevelShapeData.h"

namespace engine {
class Transform;
}

namespace CoreGame::Cube {

class CubeObject;

struct PiecePrefabNames {
    std::string Cube1x1 = "CubeSample";
    std::string Cube1x2 = "CubeSample_1x2";
    std::string Cube2x1 = "CubeSample_2x1";
};

// The pieces in board.allCubes order. A piece whose prepared object can not be made is logged and left
// out, so the result can be shorter than the board's list.
std::vector<CubeObject*> InstantiatePieces(const Generation::CubeBoard& board,
                                           const DataModel::LevelShapeData& shape,
                                           engine::Transform* container,
                                           const PiecePrefabNames& prefabs = {});

}  // namespace CoreGame::Cube

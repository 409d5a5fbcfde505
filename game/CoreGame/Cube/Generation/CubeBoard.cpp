#include "game/CoreGame/Cube/Generation/CubeBoard.h"

#include <string>

#include "engine/core/Log.h"

namespace CoreGame::Cube::Generation {

void PieceCells::Overflow() {
    engine::Log::Error("A board piece holds at most " + std::to_string(Capacity) +
                       " cells; the cell is left out");
}

CubeBoard::CubeBoard(DataModel::LevelShapeDataDimension enlarged)
    : dimension(enlarged),
      objectsMatrix(static_cast<std::size_t>(enlarged.width > 0 ? enlarged.width : 0) *
                        static_cast<std::size_t>(enlarged.height > 0 ? enlarged.height : 0) *
                        static_cast<std::size_t>(enlarged.depth > 0 ? enlarged.depth : 0),
                    Empty) {
    if (enlarged.width <= 0 || enlarged.height <= 0 || enlarged.depth <= 0) dimension = {};
}

}  // namespace CoreGame::Cube::Generation

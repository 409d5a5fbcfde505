/*
 * Sizes the flat cell list and fills it with Empty.
 */
#include "game/CoreGame/Cube/Generation/CubeBoard.h"

namespace CoreGame::Cube::Generation {

CubeBoard::CubeBoard(DataModel::LevelShapeDataDimension enlarged)
    : dimension(enlarged),
      objectsMatrix(static_cast<std::size_t>(enlarged.width > 0 ? enlarged.width : 0) *
                        static_cast<std::size_t>(enlarged.height > 0 ? enlarged.height : 0) *
                        static_cast<std::size_t>(enlarged.depth > 0 ? enlarged.depth : 0),
                    Empty) {
    // One axis at zero or less resets the whole size: 5 x 0 x 4 has no cells.
    if (enlarged.width <= 0 || enlarged.height <= 0 || enlarged.depth <= 0) dimension = {};
}

}  // namespace CoreGame::Cube::Generation

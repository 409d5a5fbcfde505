/*
 * Gives each piece enum value its enumerator name as text; the results are string literals, so
 * callers never free them.
 */
#include "game/CoreGame/Cube/CubeTypes.h"

namespace CoreGame::Cube {

const char* ToString(CubeDirectionType type) {
    switch (type) {
        case CubeDirectionType::TOP:
            return "TOP";
        case CubeDirectionType::BOTTOM:
            return "BOTTOM";
        case CubeDirectionType::LEFT:
            return "LEFT";
        case CubeDirectionType::RIGHT:
            return "RIGHT";
        case CubeDirectionType::FRONT:
            return "FRONT";
        case CubeDirectionType::BACK:
            return "BACK";
    }
    // Reached only by a value cast from outside the enumerators, such as 6; with no default case,
    // compilers can warn about a missing one.
    return "?";
}

const char* ToString(CubeShapeType type) {
    switch (type) {
        case CubeShapeType::CUBE_1x1:
            return "CUBE_1x1";
        case CubeShapeType::CUBE_1x2:
            return "CUBE_1x2";
        case CubeShapeType::CUBE_2x1:
            return "CUBE_2x1";
        case CubeShapeType::CUBE_2x2:
            return "CUBE_2x2";
    }
    return "?";
}

}  // namespace CoreGame::Cube

#pragma once
// The two enumerations that describe a piece: where its arrow points and how many cells it covers.

#include <cstdint>

#include <glm/vec3.hpp>

namespace CoreGame::Cube {

// A grid cell [x, y, z] of the puzzle shape.
using Cell = glm::ivec3;

// The arrow's direction and its grid axis in the shape's local frame.
enum class CubeDirectionType : int32_t { TOP = 0, BOTTOM = 1, LEFT = 2, RIGHT = 3, FRONT = 4, BACK = 5 };

enum class CubeShapeType : int32_t {
    CUBE_1x1 = 0,  // one cell
    CUBE_1x2 = 1,  // two cells in a line along the arrow, leading cell first
    CUBE_2x1 = 2,  // two cells side by side across the arrow
    CUBE_2x2 = 3,  // scanned like CUBE_2x1; no level makes one
};

// One grid step in the direction: TOP +y, BOTTOM -y, LEFT -x, RIGHT +x, FRONT -z, BACK +z.
constexpr glm::ivec3 DirectionStep(CubeDirectionType type) {
    switch (type) {
        case CubeDirectionType::TOP:
            return {0, 1, 0};
        case CubeDirectionType::BOTTOM:
            return {0, -1, 0};
        case CubeDirectionType::LEFT:
            return {-1, 0, 0};
        case CubeDirectionType::RIGHT:
            return {1, 0, 0};
        case CubeDirectionType::FRONT:
            return {0, 0, -1};
        case CubeDirectionType::BACK:
            return {0, 0, 1};
    }
    return {0, 0, 0};
}

constexpr CubeDirectionType Opposite(CubeDirectionType type) {
    switch (type) {
        case CubeDirectionType::TOP:
            return CubeDirectionType::BOTTOM;
        case CubeDirectionType::BOTTOM:
            return CubeDirectionType::TOP;
        case CubeDirectionType::LEFT:
            return CubeDirectionType::RIGHT;
        case CubeDirectionType::RIGHT:
            return CubeDirectionType::LEFT;
        case CubeDirectionType::FRONT:
            return CubeDirectionType::BACK;
        case CubeDirectionType::BACK:
            return CubeDirectionType::FRONT;
    }
    return type;
}

const char* ToString(CubeDirectionType type);
const char* ToString(CubeShapeType type);

}  // namespace CoreGame::Cube

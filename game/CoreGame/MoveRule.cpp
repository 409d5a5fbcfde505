#include "game/CoreGame/MoveRule.h"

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

std::vector<Cell> FrontPosition(CubeShapeType shape, const std::vector<Cell>& position) {
    if (position.empty()) return {};
    if ((shape == CubeShapeType::CUBE_2x1 || shape == CubeShapeType::CUBE_2x2) && position.size() >= 2)
        return {position[0], position[1]};
    return {position[0]};
}

int Distance(Cell leading, Cell blocker, CubeDirectionType type) {
    const int axis = Axis(type);
    return (blocker[axis] - leading[axis]) * Sign(type);
}

std::vector<Cell> Shifted(const std::vector<Cell>& position, CubeDirectionType type, int cells) {
    const glm::ivec3 step = CoreGame::Cube::DirectionStep(type) * cells;
    std::vector<Cell> moved;
    moved.reserve(position.size());
    for (const Cell& c : position) moved.push_back(c + step);
    return moved;
}

}  // namespace Cube::MoveRule

#pragma once
// The move rule as plain code over the puzzle grid: which cells a piece scans from, every occupied cell
// ahead of it (nearest first), how far it can slide, and the grid bookkeeping when it leaves or slides.
// GameController drives the pieces from these; tests and the autoplay bot call them without a scene.

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "game/CoreGame/Cube/CubeTypes.h"

namespace Cube {

using Cell = glm::ivec3;
using CoreGame::Cube::CubeDirectionType;
using CoreGame::Cube::CubeShapeType;

// The grid `objectsMatrix`: one piece handle per cell, indexed [x, y, z]; T{} is an empty cell. Cells
// outside the grid read as empty and ignore writes.
template <class T>
class PieceGrid {
  public:
    PieceGrid() = default;
    PieceGrid(int width, int height, int depth)
        : width(width > 0 ? width : 0),
          height(height > 0 ? height : 0),
          depth(depth > 0 ? depth : 0),
          cells(static_cast<std::size_t>(this->width) * this->height * this->depth) {}

    int Width() const { return width; }
    int Height() const { return height; }
    int Depth() const { return depth; }
    // The size along one axis (0 x, 1 y, 2 z).
    int Size(int axis) const { return axis == 0 ? width : axis == 1 ? height : depth; }

    bool Inside(Cell c) const {
        return c.x >= 0 && c.x < width && c.y >= 0 && c.y < height && c.z >= 0 && c.z < depth;
    }
    T At(Cell c) const { return Inside(c) ? cells[Index(c)] : T{}; }
    void Set(Cell c, T piece) {
        if (Inside(c)) cells[Index(c)] = piece;
    }

  private:
    std::size_t Index(Cell c) const { return (static_cast<std::size_t>(c.x) * height + c.y) * depth + c.z; }
    int width = 0, height = 0, depth = 0;
    std::vector<T> cells;
};

namespace MoveRule {

// Seconds between the shakes of the blockers of a piece that cannot move: 0.1 s for the first, 0.1 s more
// for each next one.
constexpr float ShakeStep = 0.1f;
inline float ShakeDelay(std::size_t index) {
    return ShakeStep * static_cast<float>(index + 1);
}

// The grid axis (0 x, 1 y, 2 z) and the step (+1 or -1) of a direction.
int Axis(CubeDirectionType type);
int Sign(CubeDirectionType type);

// The cells a piece scans ahead from: the leading cell for CUBE_1x1 and CUBE_1x2, both cells for CUBE_2x1
// and CUBE_2x2, leading cell first. Empty when the piece has no cells.
std::vector<Cell> FrontPosition(CubeShapeType shape, const std::vector<Cell>& position);

// Every occupied cell ahead of the front cells along the arrow, up to the grid's edge, nearest first; at
// one distance in front-cell order. A brick lying along a scan line is listed once per cell it covers.
template <class T>
std::vector<Cell> ScanBlockers(const PieceGrid<T>& grid, const std::vector<Cell>& front,
                               CubeDirectionType type) {
    std::vector<Cell> blockers;
    if (front.empty()) return blockers;
    const int axis = Axis(type), sign = Sign(type), size = grid.Size(axis);
    const int last = sign > 0 ? size - 1 : 0;
    int at = front[0][axis] + sign;
    if (at < 0 || at >= size) return blockers;
    for (;; at += sign) {
        for (const Cell& f : front) {
            Cell c = f;
            c[axis] = at;
            if (grid.At(c)) blockers.push_back(c);
        }
        if (at == last) break;
    }
    return blockers;
}

// Cells along the arrow from the leading cell to the blocker: 1 for the next cell.
int Distance(Cell leading, Cell blocker, CubeDirectionType type);
// How many cells the piece slides up to the blocker: distance - 1, or 0 when the blocker is adjacent.
inline int SlideCells(Cell leading, Cell blocker, CubeDirectionType type) {
    const int d = Distance(leading, blocker, type);
    return d >= 2 ? d - 1 : 0;
}
// The cells moved `cells` steps along the arrow.
std::vector<Cell> Shifted(const std::vector<Cell>& position, CubeDirectionType type, int cells);

// Grid bookkeeping of a piece's cells. A slide vacates the old cells before it occupies the new ones, so a
// brick that overlaps its own old place keeps the shared cell.
template <class T>
void Vacate(PieceGrid<T>& grid, const std::vector<Cell>& cells) {
    for (const Cell& c : cells) grid.Set(c, T{});
}
template <class T>
void Occupy(PieceGrid<T>& grid, const std::vector<Cell>& cells, T piece) {
    for (const Cell& c : cells) grid.Set(c, piece);
}

}  // namespace MoveRule
}  // namespace Cube

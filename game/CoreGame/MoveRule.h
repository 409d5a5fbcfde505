#pragma once
// The move rule as plain code over the puzzle grid, the one place every part of the game asks: which cells
// a piece scans from, every occupied cell ahead of it (nearest first), how far it slides up to a blocker,
// the cells it then covers, the reverse hint's flip, and, from those, what a tap on it would do. The
// controller's board, the piece's slide and flip, the autoplay bot and the tests all compute through here.

#include <cstddef>
#include <span>
#include <vector>

#include "game/CoreGame/Cube/CubeTypes.h"
#include "game/CoreGame/Cube/PieceCells.h"

namespace Cube {

using CoreGame::Cube::Cell;
using CoreGame::Cube::CubeDirectionType;
using CoreGame::Cube::CubeShapeType;
using CoreGame::Cube::PieceCells;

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
    bool Occupied(Cell c) const { return At(c) != T{}; }
    void Set(Cell c, T piece) {
        if (Inside(c)) cells[Index(c)] = piece;
    }

  private:
    std::size_t Index(Cell c) const { return (static_cast<std::size_t>(c.x) * height + c.y) * depth + c.z; }
    int width = 0, height = 0, depth = 0;
    std::vector<T> cells;
};

// What a tap does to a piece.
enum class TapOutcome {
    Reversed,  // reverse-hint mode: the piece turned around and stays
    Left,      // nothing ahead: the piece left the grid and flies out
    Slid,      // it slid up to the nearest blocker
    Shook,     // the blocker is adjacent: it punched and everything ahead shook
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
PieceCells FrontPosition(CubeShapeType shape, std::span<const Cell> position);

// Visits every occupied cell ahead of the front cells along the arrow, up to the grid's edge, nearest
// first; at one distance in front-cell order. `visit` returns false to stop. The grid offers Size(axis)
// and Occupied(cell).
template <class Grid, class Visit>
void ForEachBlocker(const Grid& grid, std::span<const Cell> front, CubeDirectionType type, Visit&& visit) {
    if (front.empty()) return;
    const int axis = Axis(type), sign = Sign(type), size = grid.Size(axis);
    const int last = sign > 0 ? size - 1 : 0;
    int at = front[0][axis] + sign;
    if (at < 0 || at >= size) return;
    for (;; at += sign) {
        for (const Cell& f : front) {
            Cell c = f;
            c[axis] = at;
            if (grid.Occupied(c) && !visit(c)) return;
        }
        if (at == last) return;
    }
}

// Every occupied cell ahead, nearest first. A brick lying along a scan line is listed once per cell it
// covers.
template <class Grid>
std::vector<Cell> ScanBlockers(const Grid& grid, std::span<const Cell> front, CubeDirectionType type) {
    std::vector<Cell> blockers;
    ForEachBlocker(grid, front, type, [&](Cell c) {
        blockers.push_back(c);
        return true;
    });
    return blockers;
}

// Whether nothing stands ahead of the piece: a tap would let it leave.
template <class Grid>
bool IsFree(const Grid& grid, CubeShapeType shape, CubeDirectionType type, std::span<const Cell> position) {
    bool free = true;
    ForEachBlocker(grid, FrontPosition(shape, position), type, [&](Cell) {
        free = false;
        return false;  // the first one decides
    });
    return free;
}

// How many cells a piece whose leading cell is `leading` slides up to the blocker: the distance along the
// arrow less one; 0 when the blocker is adjacent (or not ahead at all).
int SlideCells(CubeDirectionType type, Cell leading, Cell blocker);
// Moves every cell `cells` steps along the arrow.
void Shift(std::span<Cell> position, CubeDirectionType type, int cells);

// A piece turned around by the reverse hint: the opposite direction, and a 1x2 brick's two cells swapped
// so that its leading cell is again the one further along the arrow. Other pieces keep their cells.
struct Flipped {
    CubeDirectionType type;
    PieceCells cells;
};
Flipped Flip(CubeShapeType shape, CubeDirectionType type, std::span<const Cell> position);

// What a tap on a piece would do, worked out without doing it.
struct TapPreview {
    TapOutcome outcome = TapOutcome::Left;
    CubeDirectionType type = CubeDirectionType::TOP;  // its direction afterwards
    PieceCells cells;                                 // its cells afterwards
    std::vector<Cell> blockers;                       // every occupied cell ahead, nearest first
    int slide = 0;                                    // cells it slides
};

// The tap rule for a piece standing on `position` of the grid; in reverse-hint mode the tap turns it.
template <class Grid>
TapPreview PreviewTap(const Grid& grid, CubeShapeType shape, CubeDirectionType type,
                      std::span<const Cell> position, bool reverseCube) {
    TapPreview what;
    if (reverseCube) {
        Flipped turned = Flip(shape, type, position);
        what.outcome = TapOutcome::Reversed;
        what.type = turned.type;
        what.cells = turned.cells;
        return what;
    }
    what.type = type;
    what.cells = PieceCells(position);
    what.blockers = ScanBlockers(grid, FrontPosition(shape, position), type);
    if (what.blockers.empty()) return what;  // Left
    what.slide = position.empty() ? 0 : SlideCells(type, position[0], what.blockers[0]);
    what.outcome = what.slide > 0 ? TapOutcome::Slid : TapOutcome::Shook;
    Shift(what.cells, type, what.slide);
    return what;
}

// Grid bookkeeping of a piece's cells. A slide vacates the old cells before it occupies the new ones, so a
// brick that overlaps its own old place keeps the shared cell.
template <class T>
void Vacate(PieceGrid<T>& grid, std::span<const Cell> cells) {
    for (const Cell& c : cells) grid.Set(c, T{});
}
template <class T>
void Occupy(PieceGrid<T>& grid, std::span<const Cell> cells, T piece) {
    for (const Cell& c : cells) grid.Set(c, piece);
}

}  // namespace MoveRule
}  // namespace Cube

#pragma once
// The puzzle grid as plain data: which piece stands in which cell, and the pieces themselves. Generation
// builds it; the scene side makes one CubeObject per live piece and places it from here.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include <glm/vec3.hpp>

#include "game/CoreGame/Cube/CubeTypes.h"
#include "game/DataModel/ShapeData/LevelShapeData.h"

namespace CoreGame::Cube::Generation {

using Cell = glm::ivec3;

// The cells of one board piece, held inline: generation makes pieces of one or two cells, and a heap block
// per cube was a large part of building a big board. Reads like a small std::vector.
class PieceCells {
  public:
    static constexpr std::size_t Capacity = 2;
    using value_type = Cell;
    using size_type = std::size_t;
    using reference = Cell&;
    using const_reference = const Cell&;
    using iterator = Cell*;
    using const_iterator = const Cell*;

    PieceCells() = default;
    PieceCells(std::initializer_list<Cell> list) { assign(list.begin(), list.end()); }
    PieceCells& operator=(std::initializer_list<Cell> list) {
        assign(list.begin(), list.end());
        return *this;
    }

    template <class It>
    void assign(It first, It last) {
        clear();
        for (; first != last; ++first) push_back(*first);
    }
    // A cell past the capacity is logged and left out.
    void push_back(Cell c) {
        if (count == Capacity) return Overflow();
        cells[count++] = c;
    }
    void clear() { count = 0; }

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    Cell* begin() { return cells; }
    Cell* end() { return cells + count; }
    const Cell* begin() const { return cells; }
    const Cell* end() const { return cells + count; }
    Cell& operator[](std::size_t i) {
        assert(i < count);
        return cells[i];
    }
    const Cell& operator[](std::size_t i) const {
        assert(i < count);
        return cells[i];
    }
    Cell& front() { return (*this)[0]; }
    const Cell& front() const { return (*this)[0]; }

    friend bool operator==(const PieceCells& a, const PieceCells& b) { return Equal(a, b.begin(), b.size()); }
    friend bool operator==(const PieceCells& a, const std::vector<Cell>& b) {
        return Equal(a, b.data(), b.size());
    }

  private:
    static bool Equal(const PieceCells& a, const Cell* b, std::size_t n) {
        if (a.count != n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (a.cells[i] != b[i]) return false;
        return true;
    }
    static void Overflow();

    Cell cells[Capacity]{};
    std::uint8_t count = 0;
};

struct BoardPiece {
    CubeShapeType ShapeType = CubeShapeType::CUBE_1x1;
    CubeDirectionType Type = CubeDirectionType::TOP;
    PieceCells Position;  // the cells it covers, leading cell first
    int VoxelIndex = -1;  // its voxel record (the first cell's) in the shape's voxel list
    bool Alive = true;    // false once merged into a brick
};

class CubeBoard {
  public:
    static constexpr int Empty = -1;

    CubeBoard() = default;
    // An empty grid of the given (already enlarged) size.
    explicit CubeBoard(DataModel::LevelShapeDataDimension enlarged);

    const DataModel::LevelShapeDataDimension& Dimension() const { return dimension; }
    int Width() const { return dimension.width; }
    int Height() const { return dimension.height; }
    int Depth() const { return dimension.depth; }

    bool Inside(Cell c) const {
        return c.x >= 0 && c.x < dimension.width && c.y >= 0 && c.y < dimension.height && c.z >= 0 &&
               c.z < dimension.depth;
    }
    // The piece index in the cell; Empty for an empty cell or a cell outside the grid.
    int At(Cell c) const { return Inside(c) ? objectsMatrix[Index(c)] : Empty; }
    void Set(Cell c, int piece) { objectsMatrix[Index(c)] = piece; }
    const BoardPiece* PieceAt(Cell c) const {
        const int p = At(c);
        return p == Empty ? nullptr : &pieces[static_cast<std::size_t>(p)];
    }

    // Whole-grid passes walk the cells by flat index: x outermost, then y, then z innermost.
    std::size_t CellCount() const { return objectsMatrix.size(); }
    int AtIndex(std::size_t i) const { return objectsMatrix[i]; }
    std::size_t IndexOf(Cell c) const { return Index(c); }

    int AddPiece(BoardPiece piece) {
        pieces.push_back(std::move(piece));
        return static_cast<int>(pieces.size()) - 1;
    }

    // Every piece ever made (merged cubes stay, marked not alive), indexed by the grid.
    std::vector<BoardPiece> pieces;
    // The live pieces in creation order: surviving cubes in file order, then bricks in the order they were
    // made.
    std::vector<int> allCubes;

  private:
    std::size_t Index(Cell c) const {
        return (static_cast<std::size_t>(c.x) * dimension.height + c.y) * dimension.depth + c.z;
    }
    DataModel::LevelShapeDataDimension dimension;
    std::vector<int> objectsMatrix;
};

}  // namespace CoreGame::Cube::Generation

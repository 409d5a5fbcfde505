#pragma once
// The puzzle grid as plain data: which piece stands in which cell, and the pieces themselves. Generation
// builds it; the scene side makes one CubeObject per live piece and places it from here.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "game/CoreGame/Cube/CubeTypes.h"
#include "game/CoreGame/Cube/PieceCells.h"
#include "game/DataModel/ShapeData/LevelShapeData.h"

namespace CoreGame::Cube::Generation {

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

    // The size along one axis (0 x, 1 y, 2 z).
    int Size(int axis) const { return axis == 0 ? Width() : axis == 1 ? Height() : Depth(); }

    bool Inside(Cell c) const {
        return c.x >= 0 && c.x < dimension.width && c.y >= 0 && c.y < dimension.height && c.z >= 0 &&
               c.z < dimension.depth;
    }
    // The piece index in the cell; Empty for an empty cell or a cell outside the grid.
    int At(Cell c) const { return Inside(c) ? objectsMatrix[Index(c)] : Empty; }
    bool Occupied(Cell c) const { return At(c) != Empty; }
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

#pragma once
// Level generation over the plain grid: one cube per voxel, an arrow for each from the seeded generator,
// head-on conflicts removed along each axis, neighbouring cubes merged into bricks. The same shape and seed
// always give the same board. Making and placing the scene objects is the controller's part; it reads the
// board from here and places the pieces by PiecePlacement.

#include <cstdint>

#include <glm/vec3.hpp>

#include "game/CoreGame/Cube/Generation/CubeBoard.h"
#include "game/DataModel/Levels/IGameLevel.h"
#include "game/DataModel/SeededRandom.h"
#include "game/DataModel/ShapeData/LevelShapeData.h"

namespace CoreGame::Cube::Generation {

class LevelGeneration {
  public:
    // Pieces are made this far above their cell on the container's y axis; the placement puts them down.
    static constexpr float SpawnRaise = 30.0f;

    // The arrow draw's list. Its order, not the enum's, decides which arrow a draw gives.
    static constexpr CubeDirectionType Directions[6] = {CubeDirectionType::TOP,   CubeDirectionType::BACK,
                                                        CubeDirectionType::LEFT,  CubeDirectionType::FRONT,
                                                        CubeDirectionType::RIGHT, CubeDirectionType::BOTTOM};

    // The shape's size record with one added on each axis: the grid's size. The parsed shape is left as read.
    static DataModel::LevelShapeDataDimension Enlarged(const DataModel::LevelShapeData& shape);

    // One 1x1 cube per voxel, in file order, each entered at its cell, arrows not yet drawn (TOP). The shape
    // must be valid (LevelShapeData::Validate); an invalid one is logged and gives an empty board.
    static CubeBoard CreateBoard(const DataModel::LevelShapeData& shape);

    // Draws every occupied cell's arrow, visiting x, then y, then z innermost.
    static void ShakeCubeDirection(CubeBoard& board, DataModel::SeededRandom& random);
    // Along z lines a FRONT after a BACK turns BACK; along y a BOTTOM after a TOP turns TOP; along x a LEFT
    // after a RIGHT turns RIGHT. Cross-axis blocking is left alone.
    static void FixCollisions(CubeBoard& board);
    // 1x2 bricks first, then 2x1 bricks on the grid the first left, with the shared generator.
    static void MergeCubes(CubeBoard& board, DataModel::SeededRandom& random);

    // The whole generated level from a seed (logs "Level seed: {0}").
    static CubeBoard Generate(const DataModel::LevelShapeData& shape, int32_t seed);

    // The soft seed on the first `softSeedLevels` levels, the hard seed after them. `currentLevel` is the
    // player's level number, also on a bonus level (whose seeds come from the special level's data).
    static int32_t SelectSeed(const IGameLevel& level, int currentLevel, int softSeedLevels);
};

}  // namespace CoreGame::Cube::Generation

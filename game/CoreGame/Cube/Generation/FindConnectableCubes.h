#pragma once
// The two pair searches of brick making. Each collects candidate pairs in grid order (x, then y, then z
// innermost), then picks from them with the level's generator: one draw per candidate, kept or not, so the
// pairs a seed makes never change.

#include <utility>
#include <vector>

#include "game/CoreGame/Cube/Generation/CubeBoard.h"
#include "game/DataModel/SeededRandom.h"

namespace CoreGame::Cube::Generation {

// (leading cube, partner), as piece indices of the board.
using CubePair = std::pair<int, int>;

class FindConnectableCubes {
  public:
    // Bricks along the arrow: a 1x1 cube and the cube of the same direction right behind it.
    static std::vector<CubePair> Find_1x2(const CubeBoard& board, DataModel::SeededRandom& random);
    // Bricks across the arrow: a 1x1 cube and a 1x1 neighbour of the same direction from a fixed table.
    static std::vector<CubePair> Find_2x1(const CubeBoard& board, DataModel::SeededRandom& random);

    // The candidate lists before the pick, in search order.
    static std::vector<CubePair> Candidates_1x2(const CubeBoard& board);
    static std::vector<CubePair> Candidates_2x1(const CubeBoard& board);
    // Draws a candidate at a time (order-preserving removal); skips a candidate whose cube is already used.
    static std::vector<CubePair> Pick(std::vector<CubePair> candidates, std::size_t pieceCount,
                                      DataModel::SeededRandom& random);
};

}  // namespace CoreGame::Cube::Generation

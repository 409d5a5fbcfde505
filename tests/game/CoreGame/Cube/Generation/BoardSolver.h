#pragma once
// Test-only: tells whether a board can be cleared by tapping pieces whose way out is clear, and how many
// reverse hints a greedy player needs otherwise. Slides are not used (they can both break and make a block).

#include "game/CoreGame/Cube/Generation/CubeBoard.h"

namespace testing_support {

struct SolveResult {
    bool cleared = false;       // every piece left (with `hints` flips)
    int hints = 0;              // flips the greedy needed; 0 means it clears without hints
    int stuckWithoutHints = 0;  // pieces left when only free pieces are tapped
};

// True when nothing occupies a cell ahead of any of the piece's front cells.
bool IsFree(const CoreGame::Cube::Generation::CubeBoard& board, int piece);

// Removes free pieces until none is; when pieces remain, turns one that the flip frees (a hint) and goes on.
SolveResult Solve(CoreGame::Cube::Generation::CubeBoard board);

// Only whether tapping free pieces clears the board (no hints): quick enough for seed searches.
bool ClearsWithoutHints(CoreGame::Cube::Generation::CubeBoard board);

// Whether some single reverse hint clears the board, trying every piece left stuck (the greedy above looks
// at a few only): a board the greedy clears with two hints and this refuses needs exactly two.
bool ClearsWithOneHint(CoreGame::Cube::Generation::CubeBoard board);

}  // namespace testing_support

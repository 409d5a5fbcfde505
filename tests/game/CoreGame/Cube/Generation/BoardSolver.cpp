#include "BoardSolver.h"

#include <algorithm>
#include <utility>

#include "game/CoreGame/MoveRule.h"

namespace testing_support {

using namespace CoreGame::Cube;
using namespace CoreGame::Cube::Generation;

namespace {

void Remove(CubeBoard& board, int piece) {
    for (const Cell c : board.pieces[static_cast<std::size_t>(piece)].Position)
        board.Set(c, CubeBoard::Empty);
    board.pieces[static_cast<std::size_t>(piece)].Alive = false;
}

// The reverse hint's flip, as the game turns a piece.
void Reverse(BoardPiece& piece) {
    const ::Cube::MoveRule::Flipped turned =
        ::Cube::MoveRule::Flip(piece.ShapeType, piece.Type, piece.Position);
    piece.Type = turned.type;
    piece.Position = turned.cells;
}

// Removes every piece that is free, again and again; returns whether any left.
bool RemoveFreePieces(CubeBoard& board, std::vector<int>& live) {
    bool any = false;
    for (bool removed = true; removed;) {
        removed = false;
        for (auto it = live.begin(); it != live.end();) {
            if (IsFree(board, *it)) {
                Remove(board, *it);
                it = live.erase(it);
                removed = any = true;
            } else {
                ++it;
            }
        }
    }
    return any;
}

}  // namespace

bool IsFree(const CubeBoard& board, int index) {
    const BoardPiece& piece = board.pieces[static_cast<std::size_t>(index)];
    return ::Cube::MoveRule::IsFree(board, piece.ShapeType, piece.Type, piece.Position);
}

bool ClearsWithoutHints(CubeBoard board) {
    std::vector<int> live = board.allCubes;
    RemoveFreePieces(board, live);
    return live.empty();
}

bool ClearsWithOneHint(CubeBoard board) {
    std::vector<int> live = board.allCubes;
    RemoveFreePieces(board, live);
    if (live.empty()) return true;
    // A flip changes only the flipped piece's own way out, and removals only free others, so when in the
    // level the hint is spent does not matter: flipping each stuck piece once covers every one-hint play.
    for (int p : live) {
        CubeBoard trial = board;
        Reverse(trial.pieces[static_cast<std::size_t>(p)]);
        std::vector<int> left = live;
        RemoveFreePieces(trial, left);
        if (left.empty()) return true;
    }
    return false;
}

SolveResult Solve(CubeBoard board) {
    SolveResult result;
    std::vector<int> live = board.allCubes;
    RemoveFreePieces(board, live);
    result.stuckWithoutHints = static_cast<int>(live.size());
    while (!live.empty()) {
        // The hint: of the pieces a flip frees, the one whose flip lets the most pieces leave (looking at the
        // first few, so big stuck boards stay quick).
        int best = -1;
        std::size_t bestLeft = live.size() + 1;
        int tried = 0;
        for (int p : live) {
            BoardPiece& piece = board.pieces[static_cast<std::size_t>(p)];
            Reverse(piece);
            if (IsFree(board, p)) {
                CubeBoard trial = board;
                std::vector<int> left = live;
                RemoveFreePieces(trial, left);
                if (left.size() < bestLeft) {
                    bestLeft = left.size();
                    best = p;
                }
                ++tried;
            }
            Reverse(piece);
            if (tried >= 16 || bestLeft == 0) break;
        }
        if (best < 0) return result;  // no single flip helps: reported as not cleared
        Reverse(board.pieces[static_cast<std::size_t>(best)]);
        ++result.hints;
        RemoveFreePieces(board, live);
    }
    result.cleared = true;
    return result;
}

}  // namespace testing_support

#include "BoardSolver.h"

#include <algorithm>
#include <utility>

namespace testing_support {

using namespace CoreGame::Cube;
using namespace CoreGame::Cube::Generation;

namespace {

void Remove(CubeBoard& board, int piece) {
    for (const Cell c : board.pieces[static_cast<std::size_t>(piece)].Position)
        board.Set(c, CubeBoard::Empty);
    board.pieces[static_cast<std::size_t>(piece)].Alive = false;
}

void Reverse(BoardPiece& piece) {
    piece.Type = Opposite(piece.Type);
    if (piece.ShapeType == CubeShapeType::CUBE_1x2 && piece.Position.size() == 2)
        std::swap(piece.Position[0], piece.Position[1]);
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
    const std::size_t fronts =
        piece.ShapeType == CubeShapeType::CUBE_1x1 || piece.ShapeType == CubeShapeType::CUBE_1x2 ? 1 : 2;
    const Cell step = DirectionStep(piece.Type);
    for (std::size_t f = 0; f < fronts && f < piece.Position.size(); ++f)
        for (Cell c = piece.Position[f] + step; board.Inside(c); c += step)
            if (board.At(c) != CubeBoard::Empty) return false;
    return true;
}

bool ClearsWithoutHints(CubeBoard board) {
    std::vector<int> live = board.allCubes;
    RemoveFreePieces(board, live);
    return live.empty();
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

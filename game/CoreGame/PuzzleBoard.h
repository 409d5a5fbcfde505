#pragma once
// The level as the controller keeps it, and the tap rule and reverse hint over it, free of any scene: the
// grid `objectsMatrix`, the live piece list `allCubes`, and what a tapped piece does. `Piece` is the cube
// piece type (CubeObject in the game; the benchmarks use a bare one); it provides what the rule reads and
// calls: Type(), ShapeType(), Position (its cells, leading first), Kill(), MoveCube(cell, spacing),
// ShakeCube(direction, delay), Reverse(), StartShakingOnHint(), StopShakingOnHint().
//
// The board holds plain pointers: every piece in it is alive, because a piece leaves the grid and the list
// before its flight starts, and whoever destroys pieces otherwise (a new level) replaces the board first.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Log.h"
#include "game/CoreGame/Cube/PiecePlacement.h"
#include "game/CoreGame/MoveRule.h"

namespace Cube {

template <class Piece>
class PuzzleBoard {
  public:
    PuzzleBoard() = default;
    PuzzleBoard(int width, int height, int depth) : objectsMatrix(width, height, depth) {}

    // Enters a piece at every one of its cells (or only its first), and in the list.
    void Add(Piece* piece, bool allCells = true) {
        if (!piece) return;
        allCubes.push_back(piece);
        const auto& cells = piece->Position;
        if (cells.empty()) return;
        if (allCells)
            MoveRule::Occupy(objectsMatrix, cells, piece);
        else
            objectsMatrix.Set(cells[0], piece);
    }

    // Every occupied cell ahead of the piece, nearest first.
    std::vector<Cell> Blockers(const Piece& piece) const {
        return MoveRule::ScanBlockers(
            objectsMatrix, MoveRule::FrontPosition(piece.ShapeType(), piece.Position), piece.Type());
    }
    bool IsFree(const Piece& piece) const {
        return MoveRule::IsFree(objectsMatrix, piece.ShapeType(), piece.Type(), piece.Position);
    }
    // What a tap on the piece would do now, without tapping it.
    MoveRule::TapPreview Preview(const Piece& piece) const {
        return MoveRule::PreviewTap(objectsMatrix, piece.ShapeType(), piece.Type(), piece.Position,
                                    ReverseCube);
    }

    // The rule for a tap on a piece of this board (pause and sound are the caller's). A piece that is not
    // in the list any more (it already left) is refused with false in `accepted`.
    TapOutcome Tap(Piece& piece, bool* accepted = nullptr) {
        const auto listed = std::find(allCubes.begin(), allCubes.end(), &piece);
        if (accepted) *accepted = listed != allCubes.end();
        if (listed == allCubes.end()) {
            engine::Log::Warning("A tap on a piece that is no longer on the board");
            return TapOutcome::Shook;
        }
        const MoveRule::TapPreview what = Preview(piece);
        switch (what.outcome) {
            case TapOutcome::Reversed:
                piece.Reverse();
                return TapOutcome::Reversed;
            case TapOutcome::Left:
                // The way is free at once, while the piece still flies.
                MoveRule::Vacate(objectsMatrix, piece.Position);
                allCubes.erase(listed);
                piece.Kill();
                return TapOutcome::Left;
            case TapOutcome::Slid:
            case TapOutcome::Shook:
                break;
        }
        engine::Log::Info("blockCubes.Count > 0");
        // The piece decides between slide and punch for its nearest blocker, on the same rule.
        const std::vector<Cell> before(piece.Position.begin(), piece.Position.end());
        if (piece.MoveCube(what.blockers[0], cubeDistance)) {
            MoveRule::Vacate(objectsMatrix, before);
            MoveRule::Occupy(objectsMatrix, piece.Position, &piece);
            return TapOutcome::Slid;
        }
        for (std::size_t i = 0; i < what.blockers.size(); ++i)
            if (Piece* blocker = objectsMatrix.At(what.blockers[i]))
                blocker->ShakeCube(piece.Type(), MoveRule::ShakeDelay(i));
        return TapOutcome::Shook;
    }

    // The piece leaves whatever blocks it (the bonus auto-finish). False for a piece not on the board.
    bool TakeOut(Piece& piece) {
        const auto listed = std::find(allCubes.begin(), allCubes.end(), &piece);
        if (listed == allCubes.end()) return false;
        MoveRule::Vacate(objectsMatrix, piece.Position);
        allCubes.erase(listed);
        piece.Kill();
        return true;
    }

    // Reverse-hint mode on (every piece hint-shakes) or off (the shakes stop, nothing is spent).
    void HintCubes() {
        ReverseCube = !ReverseCube;
        for (Piece* p : allCubes) {
            if (ReverseCube)
                p->StartShakingOnHint();
            else
                p->StopShakingOnHint();
        }
    }
    // After a reversing tap: the mode ends and the shakes stop (the caller spends the hint first).
    void EndReverseHint() {
        ReverseCube = false;
        for (Piece* p : allCubes) p->StopShakingOnHint();
    }

    static constexpr float cubeDistance = CoreGame::Cube::CubeSpacing;

    PieceGrid<Piece*> objectsMatrix;
    std::vector<Piece*> allCubes;
    bool ReverseCube = false;
};

}  // namespace Cube

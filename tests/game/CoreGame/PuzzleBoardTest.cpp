// The tap rule and the reverse hint on the board with recording pieces, without a scene. The pieces keep
// the piece's contract: MoveCube slides up to the blocker when there is room and reports it, otherwise it
// punches and reports false.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/CoreGame/PuzzleBoard.h"

namespace {

using namespace Cube;
using D = CubeDirectionType;
using S = CubeShapeType;

struct TestPiece {
    TestPiece(S shape, D type, std::vector<Cell> cells)
        : shape(shape), type(type), Position(std::move(cells)) {}
    D Type() const { return type; }
    std::vector<Cell> FrontPosition() const { return MoveRule::FrontPosition(shape, Position); }
    void Kill() { calls.push_back("Kill"); }
    bool MoveCube(Cell blocker, float) {
        const int s = MoveRule::SlideCells(Position[0], blocker, type);
        if (s == 0) {
            ShakeCube(type, 0.0f);
            return false;
        }
        Position = MoveRule::Shifted(Position, type, s);
        calls.push_back("Move " + std::to_string(s));
        return true;
    }
    void ShakeCube(D direction, float delay) {
        calls.push_back("Shake " + std::to_string(static_cast<int>(direction)) + " " +
                        std::to_string(static_cast<int>(delay * 10.0f + 0.5f)));
    }
    void Reverse() {
        type = CoreGame::Cube::Opposite(type);
        if (shape == S::CUBE_1x2) std::swap(Position[0], Position[1]);
        calls.push_back("Reverse");
    }
    void StartShakingOnHint() { calls.push_back("HintOn"); }
    void StopShakingOnHint() { calls.push_back("HintOff"); }

    S shape;
    D type;
    std::vector<Cell> Position;
    std::vector<std::string> calls;
};

class PuzzleBoardTest : public ::testing::Test {
  protected:
    TestPiece& Make(S shape, D type, std::vector<Cell> cells) {
        pieces.push_back(std::make_unique<TestPiece>(shape, type, std::move(cells)));
        board.Add(pieces.back().get());
        return *pieces.back();
    }
    PuzzleBoard<TestPiece> board{4, 4, 4};
    std::vector<std::unique_ptr<TestPiece>> pieces;
};

TEST_F(PuzzleBoardTest, AFreePieceLeavesAtOnceAndFreesThePathWhileItFlies) {
    TestPiece& a = Make(S::CUBE_1x1, D::TOP, {{0, 3, 0}});
    TestPiece& b = Make(S::CUBE_1x1, D::TOP, {{0, 2, 0}});  // blocked only by a
    EXPECT_EQ(board.Tap(a), TapOutcome::Left);
    EXPECT_EQ(a.calls, std::vector<std::string>{"Kill"});
    EXPECT_EQ(board.objectsMatrix.At({0, 3, 0}), nullptr);
    EXPECT_EQ(board.allCubes, std::vector<TestPiece*>{&b});
    EXPECT_EQ(board.Tap(b), TapOutcome::Left);
    EXPECT_TRUE(board.allCubes.empty());
    bool accepted = true;
    board.Tap(a, &accepted);  // a second tap on a piece that already left
    EXPECT_FALSE(accepted);
    EXPECT_EQ(a.calls.size(), 1u);
}

TEST_F(PuzzleBoardTest, ABlockedPieceSlidesIntoTheGapOrShakesEveryCellAhead) {
    TestPiece& slider = Make(S::CUBE_1x1, D::RIGHT, {{0, 0, 0}});
    Make(S::CUBE_1x1, D::TOP, {{3, 0, 0}});
    EXPECT_EQ(board.Tap(slider), TapOutcome::Slid);
    EXPECT_EQ(slider.Position, (std::vector<Cell>{{2, 0, 0}}));
    EXPECT_EQ(board.objectsMatrix.At({0, 0, 0}), nullptr);
    EXPECT_EQ(board.objectsMatrix.At({2, 0, 0}), &slider);

    // Adjacent: the piece punches along its own way, then each cell ahead along the tapped piece's way at
    // 0.1 s steps; the brick lying along the line shakes once per cell.
    TestPiece& tapped = Make(S::CUBE_1x1, D::BACK, {{1, 1, 0}});
    TestPiece& next = Make(S::CUBE_1x1, D::TOP, {{1, 1, 1}});
    TestPiece& brick = Make(S::CUBE_1x2, D::FRONT, {{1, 1, 2}, {1, 1, 3}});
    EXPECT_EQ(board.Tap(tapped), TapOutcome::Shook);
    EXPECT_EQ(tapped.calls, std::vector<std::string>{"Shake 5 0"});
    EXPECT_EQ(next.calls, std::vector<std::string>{"Shake 5 1"});
    EXPECT_EQ(brick.calls, (std::vector<std::string>{"Shake 5 2", "Shake 5 3"}));
    EXPECT_EQ(tapped.Position, (std::vector<Cell>{{1, 1, 0}}));
}

TEST_F(PuzzleBoardTest, AReverseHintTurnsTheNextTappedPieceAndACancelledOneTurnsNothing) {
    TestPiece& a = Make(S::CUBE_1x2, D::TOP, {{2, 2, 2}, {2, 1, 2}});
    Make(S::CUBE_1x1, D::TOP, {{2, 3, 2}});  // blocks a as it stands
    board.HintCubes();
    EXPECT_TRUE(board.ReverseCube);
    board.HintCubes();  // pressed again: off
    EXPECT_FALSE(board.ReverseCube);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"HintOn", "HintOff"}));

    board.HintCubes();
    EXPECT_EQ(board.Tap(a), TapOutcome::Reversed);
    board.EndReverseHint();
    EXPECT_FALSE(board.ReverseCube);
    EXPECT_EQ(a.Type(), D::BOTTOM);
    EXPECT_EQ(a.Position, (std::vector<Cell>{{2, 1, 2}, {2, 2, 2}}));
    EXPECT_EQ(board.objectsMatrix.At({2, 1, 2}), &a);  // same cells in the grid
    EXPECT_EQ(board.objectsMatrix.At({2, 2, 2}), &a);
    // The next tap follows the rule in the new direction: nothing below, it leaves.
    EXPECT_EQ(board.Tap(a), TapOutcome::Left);
}

}  // namespace

// The move rule and the win bookkeeping on a plain grid, without a scene: the same functions the board,
// the pieces and the autoplay bot compute through.

#include <gtest/gtest.h>

#include <vector>

#include "game/CoreGame/MoveRule.h"
#include "game/CoreGame/WinRule.h"

namespace {

using namespace Cube;
using D = CubeDirectionType;
using S = CubeShapeType;

// Cells keep an order: for a 1x2 the front cell comes first, as in TOP with {0,3,0} before
// {0,2,0}. The checks compare whole vectors, so the same cells in another order fail.
struct Piece {
    S shape;
    D type;
    std::vector<Cell> cells;
};

// A 5x5x5 grid; piece i is entered as i + 1 (0 is an empty cell).
PieceGrid<int> GridOf(const std::vector<Piece>& pieces) {
    PieceGrid<int> grid(5, 5, 5);
    // The number written is the index plus one because a plain 0 would read as an empty cell and
    // the first piece would block nobody.
    for (std::size_t i = 0; i < pieces.size(); ++i)
        MoveRule::Occupy(grid, pieces[i].cells, static_cast<int>(i) + 1);
    return grid;
}

// Directions as the cases use them: RIGHT is +x, TOP is +y, BACK is +z, and LEFT, BOTTOM and FRONT
// are their opposites. With a side of 5 the edge cells are 0 and 4.
TEST(MoveRule, ATapLeavesSlidesOrShakesByTheOccupiedCellsAhead) {
    struct Case {
        const char* name;
        std::vector<Piece> pieces;  // piece 0 is tapped
        std::vector<Cell> blockers;
        TapOutcome outcome;
        // For Left and Shook these are the cells the piece already had; only Slid gives new ones.
        std::vector<Cell> after;
    };
    // Blockers are listed nearest first, across both lines of a 2x1. In that case the front is at
    // z 4 and the blockers are at z 2, 2 and 0: z 3 is the one empty step, so the brick slides
    // one, and the two cells at z 2 come before the one at z 0.
    const Case cases[] = {
        {"on the edge it leaves whatever stands behind or beside it",
         {{S::CUBE_1x1, D::TOP, {{2, 4, 2}}},
          {S::CUBE_1x1, D::TOP, {{2, 3, 2}}},
          {S::CUBE_1x1, D::TOP, {{3, 4, 2}}}},
         {},
         TapOutcome::Left,
         {{2, 4, 2}}},
        {"an empty line to the edge",
         {{S::CUBE_1x1, D::LEFT, {{3, 1, 1}}}, {S::CUBE_1x1, D::TOP, {{4, 1, 1}}}},
         {},
         TapOutcome::Left,
         {{3, 1, 1}}},
        {"one empty cell, then a blocker: slides one",
         {{S::CUBE_1x1, D::RIGHT, {{0, 2, 2}}}, {S::CUBE_1x1, D::TOP, {{2, 2, 2}}}},
         {{2, 2, 2}},
         TapOutcome::Slid,
         {{1, 2, 2}}},
        {"three empty cells: slides three",
         {{S::CUBE_1x1, D::BACK, {{1, 1, 0}}}, {S::CUBE_1x1, D::TOP, {{1, 1, 4}}}},
         {{1, 1, 4}},
         TapOutcome::Slid,
         {{1, 1, 3}}},
        {"adjacent: every occupied cell to the edge, a brick along the line once per cell",
         {{S::CUBE_1x1, D::BOTTOM, {{2, 4, 2}}},
          {S::CUBE_1x1, D::TOP, {{2, 3, 2}}},
          {S::CUBE_1x2, D::BOTTOM, {{2, 1, 2}, {2, 2, 2}}}},
         {{2, 3, 2}, {2, 2, 2}, {2, 1, 2}},
         TapOutcome::Shook,
         {{2, 4, 2}}},
        {"a 2x1 scans both lines; the nearer cell of either decides",
         {{S::CUBE_2x1, D::FRONT, {{1, 1, 4}, {2, 1, 4}}},
          {S::CUBE_1x1, D::TOP, {{1, 1, 0}}},
          {S::CUBE_1x1, D::TOP, {{2, 1, 2}}},
          {S::CUBE_1x1, D::TOP, {{1, 1, 2}}}},
         {{1, 1, 2}, {2, 1, 2}, {1, 1, 0}},
         TapOutcome::Slid,
         {{1, 1, 3}, {2, 1, 3}}},
        {"a 1x2 is not blocked by its own rear cell",
         {{S::CUBE_1x2, D::TOP, {{0, 3, 0}, {0, 2, 0}}}, {S::CUBE_1x1, D::TOP, {{0, 1, 0}}}},
         {},
         TapOutcome::Left,
         {{0, 3, 0}, {0, 2, 0}}},
        {"a 1x2 slides both cells, over the one it leaves",
         {{S::CUBE_1x2, D::RIGHT, {{1, 0, 0}, {0, 0, 0}}}, {S::CUBE_1x1, D::TOP, {{3, 0, 0}}}},
         {{3, 0, 0}},
         TapOutcome::Slid,
         {{2, 0, 0}, {1, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PieceGrid<int> grid = GridOf(c.pieces);
        const Piece& p = c.pieces[0];
        // The scan gets front cells and a direction but not which piece asks, so a 1x2 must not be
        // given its rear cell as a start.
        EXPECT_EQ(MoveRule::ScanBlockers(grid, MoveRule::FrontPosition(p.shape, p.cells), p.type),
                  c.blockers);
        // Being free and having an empty blocker list must be the same thing, since Left rests on
        // it.
        EXPECT_EQ(MoveRule::IsFree(grid, p.shape, p.type, p.cells), c.blockers.empty());
        const MoveRule::TapPreview what = MoveRule::PreviewTap(grid, p.shape, p.type, p.cells, false);
        EXPECT_EQ(what.outcome, c.outcome);
        EXPECT_EQ(what.blockers, c.blockers);
        EXPECT_EQ(what.cells, c.after);
        EXPECT_EQ(what.type, p.type);
    }
}

// The grid is empty, so an ordinary tap would give Left for each of these; Reversed shows that the
// mode goes before the scan. A 1x2 swaps its cells to keep the front one first: LEFT led by
// {1,1,1} becomes RIGHT led by {2,1,1}. The cells of a 2x1 lie side by side and both stay in
// front.
TEST(MoveRule, InReverseHintModeATapTurnsThePieceAndOnlyALongBrickSwapsItsCells) {
    const PieceGrid<int> grid(5, 5, 5);
    struct Case {
        S shape;
        D type;
        std::vector<Cell> cells;
        D turned;
        std::vector<Cell> after;
    };
    const Case cases[] = {
        {S::CUBE_1x1, D::TOP, {{1, 1, 1}}, D::BOTTOM, {{1, 1, 1}}},
        {S::CUBE_1x2, D::LEFT, {{1, 1, 1}, {2, 1, 1}}, D::RIGHT, {{2, 1, 1}, {1, 1, 1}}},
        {S::CUBE_2x1, D::FRONT, {{1, 1, 1}, {2, 1, 1}}, D::BACK, {{1, 1, 1}, {2, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CoreGame::Cube::ToString(c.shape));
        const MoveRule::TapPreview what = MoveRule::PreviewTap(grid, c.shape, c.type, c.cells, true);
        EXPECT_EQ(what.outcome, TapOutcome::Reversed);
        EXPECT_EQ(what.type, c.turned);
        EXPECT_EQ(what.cells, c.after);
        EXPECT_TRUE(what.blockers.empty());
    }
}

TEST(MoveRule, ShakeDelaysStepByATenthAndCellsOutsideReadEmpty) {
    // The delay is a tenth times the index plus one, so even the nearest blocker waits 0.1 s.
    EXPECT_FLOAT_EQ(MoveRule::ShakeDelay(0), 0.1f);
    EXPECT_FLOAT_EQ(MoveRule::ShakeDelay(2), 0.3f);
    PieceGrid<int> grid(2, 2, 2);
    // On a side of 2 the last index is 1, so x = 2 is the first cell outside.
    grid.Set({2, 0, 0}, 7);  // ignored
    EXPECT_EQ(grid.At({2, 0, 0}), 0);
    EXPECT_EQ(grid.At({-1, 0, 0}), 0);
    EXPECT_TRUE(MoveRule::FrontPosition(S::CUBE_2x1, {}).empty());
    // No cells means no blockers, hence Left rather than a failure.
    EXPECT_EQ(MoveRule::PreviewTap(grid, S::CUBE_1x1, D::TOP, {}, false).outcome, TapOutcome::Left);
}

TEST(WinRule, RankGateIsStrictAndAZeroDivisorNeverMatches) {
    EXPECT_TRUE(WinRule::RankCheckDue(10, 10));
    EXPECT_TRUE(WinRule::RankCheckDue(20, 10));
    EXPECT_FALSE(WinRule::RankCheckDue(15, 10));
    // A zero divisor has to be caught before the remainder is taken, because an integer remainder
    // by zero is undefined.
    EXPECT_FALSE(WinRule::RankCheckDue(0, 0));
    EXPECT_FALSE(WinRule::RankCheckDue(10, 0));
    struct Case {
        int elapsed;
        bool passes;
    };
    for (const Case c : {Case{59, false}, Case{60, false}, Case{61, true}}) {
        // The time of the last pass goes in by reference and moves to the current time only when
        // the gate opens. With a limit of 60, a check at 1060 leaves it at 1000 and one at 1061
        // sets it to 1061.
        int64_t last = 1000;
        EXPECT_EQ(WinRule::ReachedRankTimeOut(1000 + c.elapsed, last, 60), c.passes) << c.elapsed;
        EXPECT_EQ(last, c.passes ? 1000 + c.elapsed : 1000) << c.elapsed;
    }
}

TEST(WinRule, ProgressCountsPiecesAgainstVoxelsAndIsZeroWithoutAShape) {
    // One minus pieces over voxels: 1 - 4/10 = 0.6. Without voxels the result is 0, not a division
    // by zero.
    EXPECT_FLOAT_EQ(WinRule::Progress(4, 10), 0.6f);
    EXPECT_FLOAT_EQ(WinRule::Progress(0, 10), 1.0f);
    EXPECT_FLOAT_EQ(WinRule::Progress(3, 0), 0.0f);
}

}  // namespace

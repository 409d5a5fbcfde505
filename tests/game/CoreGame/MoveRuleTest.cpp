// The move rule and the win bookkeeping on a plain grid, without a scene.

#include <gtest/gtest.h>

#include <vector>

#include "game/CoreGame/MoveRule.h"
#include "game/CoreGame/WinRule.h"

namespace {

using namespace Cube;
using D = CubeDirectionType;
using S = CubeShapeType;

struct Piece {
    S shape;
    D type;
    std::vector<Cell> cells;
};

// A 5x5x5 grid; piece i is entered as i + 1 (0 is an empty cell).
PieceGrid<int> GridOf(const std::vector<Piece>& pieces) {
    PieceGrid<int> grid(5, 5, 5);
    for (std::size_t i = 0; i < pieces.size(); ++i)
        MoveRule::Occupy(grid, pieces[i].cells, static_cast<int>(i) + 1);
    return grid;
}

TEST(MoveRule, ScanListsEveryOccupiedCellAheadNearestFirstAndTheSlideFollowsTheNearest) {
    struct Case {
        const char* name;
        std::vector<Piece> pieces;  // piece 0 is tapped
        std::vector<Cell> blockers;
        int slide;
    };
    const Case cases[] = {
        {"on the edge it leaves whatever stands behind or beside it",
         {{S::CUBE_1x1, D::TOP, {{2, 4, 2}}},
          {S::CUBE_1x1, D::TOP, {{2, 3, 2}}},
          {S::CUBE_1x1, D::TOP, {{3, 4, 2}}}},
         {},
         0},
        {"an empty line to the edge",
         {{S::CUBE_1x1, D::LEFT, {{3, 1, 1}}}, {S::CUBE_1x1, D::TOP, {{4, 1, 1}}}},
         {},
         0},
        {"one empty cell, then a blocker: slides one",
         {{S::CUBE_1x1, D::RIGHT, {{0, 2, 2}}}, {S::CUBE_1x1, D::TOP, {{2, 2, 2}}}},
         {{2, 2, 2}},
         1},
        {"three empty cells: slides three",
         {{S::CUBE_1x1, D::BACK, {{1, 1, 0}}}, {S::CUBE_1x1, D::TOP, {{1, 1, 4}}}},
         {{1, 1, 4}},
         3},
        {"adjacent: every occupied cell to the edge, a brick along the line once per cell",
         {{S::CUBE_1x1, D::BOTTOM, {{2, 4, 2}}},
          {S::CUBE_1x1, D::TOP, {{2, 3, 2}}},
          {S::CUBE_1x2, D::BOTTOM, {{2, 1, 2}, {2, 2, 2}}}},
         {{2, 3, 2}, {2, 2, 2}, {2, 1, 2}},
         0},
        {"a 2x1 scans both lines; the nearer cell of either decides",
         {{S::CUBE_2x1, D::FRONT, {{1, 1, 4}, {2, 1, 4}}},
          {S::CUBE_1x1, D::TOP, {{1, 1, 0}}},
          {S::CUBE_1x1, D::TOP, {{2, 1, 2}}},
          {S::CUBE_1x1, D::TOP, {{1, 1, 2}}}},
         {{1, 1, 2}, {2, 1, 2}, {1, 1, 0}},
         1},
        {"a 1x2 is not blocked by its own rear cell",
         {{S::CUBE_1x2, D::TOP, {{0, 3, 0}, {0, 2, 0}}}, {S::CUBE_1x1, D::TOP, {{0, 1, 0}}}},
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PieceGrid<int> grid = GridOf(c.pieces);
        const Piece& p = c.pieces[0];
        const std::vector<Cell> found =
            MoveRule::ScanBlockers(grid, MoveRule::FrontPosition(p.shape, p.cells), p.type);
        EXPECT_EQ(found, c.blockers);
        if (!found.empty()) {
            EXPECT_EQ(MoveRule::SlideCells(p.cells[0], found[0], p.type), c.slide);
        }
    }
}

TEST(MoveRule, ASlideVacatesBeforeItOccupiesSoABrickKeepsItsSharedCell) {
    std::vector<Piece> pieces = {{S::CUBE_1x2, D::RIGHT, {{1, 0, 0}, {0, 0, 0}}},
                                 {S::CUBE_1x1, D::TOP, {{3, 0, 0}}}};
    PieceGrid<int> grid = GridOf(pieces);
    const auto blockers =
        MoveRule::ScanBlockers(grid, MoveRule::FrontPosition(S::CUBE_1x2, pieces[0].cells), D::RIGHT);
    ASSERT_EQ(blockers.size(), 1u);
    const int slide = MoveRule::SlideCells(pieces[0].cells[0], blockers[0], D::RIGHT);
    ASSERT_EQ(slide, 1);
    const auto moved = MoveRule::Shifted(pieces[0].cells, D::RIGHT, slide);
    EXPECT_EQ(moved, (std::vector<Cell>{{2, 0, 0}, {1, 0, 0}}));
    MoveRule::Vacate(grid, pieces[0].cells);
    MoveRule::Occupy(grid, moved, 1);
    EXPECT_EQ(grid.At({0, 0, 0}), 0);
    EXPECT_EQ(grid.At({1, 0, 0}), 1);
    EXPECT_EQ(grid.At({2, 0, 0}), 1);
    EXPECT_EQ(grid.At({3, 0, 0}), 2);
}

TEST(MoveRule, ShakeDelaysStepByATenthAndCellsOutsideReadEmpty) {
    EXPECT_FLOAT_EQ(MoveRule::ShakeDelay(0), 0.1f);
    EXPECT_FLOAT_EQ(MoveRule::ShakeDelay(2), 0.3f);
    PieceGrid<int> grid(2, 2, 2);
    grid.Set({2, 0, 0}, 7);  // ignored
    EXPECT_EQ(grid.At({2, 0, 0}), 0);
    EXPECT_EQ(grid.At({-1, 0, 0}), 0);
    EXPECT_TRUE(MoveRule::FrontPosition(S::CUBE_2x1, {}).empty());
}

TEST(WinRule, RankGateIsStrictAndAZeroDivisorNeverMatches) {
    EXPECT_TRUE(WinRule::RankCheckDue(10, 10));
    EXPECT_TRUE(WinRule::RankCheckDue(20, 10));
    EXPECT_FALSE(WinRule::RankCheckDue(15, 10));
    EXPECT_FALSE(WinRule::RankCheckDue(0, 0));
    EXPECT_FALSE(WinRule::RankCheckDue(10, 0));
    struct Case {
        int elapsed;
        bool passes;
    };
    for (const Case c : {Case{59, false}, Case{60, false}, Case{61, true}}) {
        int64_t last = 1000;
        EXPECT_EQ(WinRule::ReachedRankTimeOut(1000 + c.elapsed, last, 60), c.passes) << c.elapsed;
        EXPECT_EQ(last, c.passes ? 1000 + c.elapsed : 1000) << c.elapsed;
    }
}

TEST(WinRule, ProgressCountsPiecesAgainstVoxelsAndIsZeroWithoutAShape) {
    EXPECT_FLOAT_EQ(WinRule::Progress(4, 10), 0.6f);
    EXPECT_FLOAT_EQ(WinRule::Progress(0, 10), 1.0f);
    EXPECT_FLOAT_EQ(WinRule::Progress(3, 0), 0.0f);
}

}  // namespace

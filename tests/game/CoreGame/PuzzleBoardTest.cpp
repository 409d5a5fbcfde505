// The tap rule and the reverse hint of the controller's board on real pieces (the game's prepared
// objects on the headless engine): what a tap would do, and that the tap then does exactly that.

#include <gtest/gtest.h>

#include <vector>

#include "game/CoreGame/PuzzleBoard.h"
#include "tests/game/CoreGame/Cube/CubeFixture.h"

namespace {

using Cube::TapOutcome;
using testing_game::CubeScene;

class PuzzleBoardTest : public CubeScene {
  protected:
    CubeObject* Make(Shape shape, Dir type, std::vector<Cell> cells) {
        CubeObject* cube = MakePiece(shape, type, std::move(cells), {4, 4, 4});
        board.Add(cube);
        return cube;
    }
    // Taps the piece after asking what the tap would do; the answer must be what happened.
    TapOutcome TapAsPreviewed(CubeObject& piece) {
        const Cube::MoveRule::TapPreview what = board.Preview(piece);
        const TapOutcome outcome = board.Tap(piece);
        EXPECT_EQ(outcome, what.outcome);
        EXPECT_EQ(what.cells, piece.Position);
        EXPECT_EQ(what.type, piece.Type());
        return outcome;
    }
    // A punch or shake offset along the z axis only: the way the tapped BACK piece points.
    static bool PunchedAlongZ(const CubeObject& cube) {
        const glm::vec3 o = Offset(cube);
        return o.x == 0.0f && o.y == 0.0f && o.z != 0.0f;
    }
    Cube::PuzzleBoard<CubeObject> board{4, 4, 4};
};

TEST_F(PuzzleBoardTest, AFreePieceLeavesAtOnceAndFreesThePathWhileItFlies) {
    CubeObject* a = Make(Shape::CUBE_1x1, Dir::TOP, {{0, 3, 0}});  // on the edge, a piece beside it
    CubeObject* b = Make(Shape::CUBE_1x1, Dir::TOP, {{0, 2, 0}});  // blocked only by a
    Make(Shape::CUBE_1x1, Dir::LEFT, {{1, 3, 0}});
    EXPECT_EQ(board.Preview(*b).outcome, TapOutcome::Shook);
    EXPECT_EQ(TapAsPreviewed(*a), TapOutcome::Left);
    EXPECT_TRUE(a->Killed());
    EXPECT_EQ(board.objectsMatrix.At({0, 3, 0}), nullptr);
    EXPECT_EQ(board.allCubes.size(), 2u);
    EXPECT_EQ(TapAsPreviewed(*b), TapOutcome::Left) << "the path is free while a flies";
    bool accepted = true;
    board.Tap(*a, &accepted);  // a second tap on a piece that already left
    EXPECT_FALSE(accepted);
}

TEST_F(PuzzleBoardTest, APieceSlidesIntoTheGapUpToItsBlocker) {
    struct Case {
        const char* name;
        Shape shape;
        Dir type;
        std::vector<Cell> cells;
        std::vector<Cell> blockers;
        std::vector<Cell> after;
    };
    const Case cases[] = {
        {"one empty cell", Shape::CUBE_1x1, Dir::RIGHT, {{0, 0, 0}}, {{2, 0, 0}}, {{1, 0, 0}}},
        {"two empty cells", Shape::CUBE_1x1, Dir::BOTTOM, {{1, 3, 1}}, {{1, 0, 1}}, {{1, 1, 1}}},
        {"a 1x2 keeps the cell it shares with its old place",
         Shape::CUBE_1x2,
         Dir::BACK,
         {{2, 2, 1}, {2, 2, 0}},
         {{2, 2, 3}},
         {{2, 2, 2}, {2, 2, 1}}},
        {"a 2x1 scans both lines; the nearer blocker of either decides",
         Shape::CUBE_2x1,
         Dir::FRONT,
         {{1, 1, 3}, {2, 1, 3}},
         {{1, 1, 0}, {2, 1, 1}},
         {{1, 1, 2}, {2, 1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board = Cube::PuzzleBoard<CubeObject>(4, 4, 4);
        CubeObject* piece = Make(c.shape, c.type, c.cells);
        for (Cell b : c.blockers) Make(Shape::CUBE_1x1, Dir::TOP, {b});
        EXPECT_EQ(TapAsPreviewed(*piece), TapOutcome::Slid);
        EXPECT_EQ(piece->Position, c.after);
        EXPECT_EQ(Cell(piece->voxelData.x, piece->voxelData.y, piece->voxelData.z), c.after[0]);
        for (Cell old : c.cells)
            if (std::find(c.after.begin(), c.after.end(), old) == c.after.end()) {
                EXPECT_EQ(board.objectsMatrix.At(old), nullptr);
            }
        for (Cell now : c.after) EXPECT_EQ(board.objectsMatrix.At(now), piece);
        EXPECT_TRUE(piece->IsSliding());
        engine.Advance(5.0);
        EXPECT_LT(Distance(piece->GetTransform()->LocalPosition(), Place(*piece)), 1e-4f)
            << "rests on its cells";
    }
}

TEST_F(PuzzleBoardTest, AnAdjacentBlockerShakesEveryCellAheadAtTenthSteps) {
    CubeObject* tapped = Make(Shape::CUBE_1x1, Dir::BACK, {{1, 1, 0}});
    CubeObject* next = Make(Shape::CUBE_1x1, Dir::TOP, {{1, 1, 1}});
    // A brick lying along the line: listed, and shaken, once per cell (0.2 s, then again at 0.3 s).
    CubeObject* brick = Make(Shape::CUBE_1x2, Dir::FRONT, {{1, 1, 2}, {1, 1, 3}});
    const auto what = board.Preview(*tapped);
    EXPECT_EQ(what.blockers, (std::vector<Cell>{{1, 1, 1}, {1, 1, 2}, {1, 1, 3}}));
    EXPECT_EQ(TapAsPreviewed(*tapped), TapOutcome::Shook);
    EXPECT_EQ(tapped->Position, (std::vector<Cell>{{1, 1, 0}}));
    EXPECT_EQ(board.objectsMatrix.At({1, 1, 0}), tapped);

    engine.Advance(0.05);
    EXPECT_TRUE(PunchedAlongZ(*tapped)) << "the tapped piece punches at once";
    EXPECT_EQ(Offset(*next), glm::vec3(0.0f));
    engine.Advance(0.1);  // 0.15 s
    EXPECT_TRUE(PunchedAlongZ(*next)) << "the first blocker after 0.1 s, along the tapped piece's way";
    EXPECT_EQ(Offset(*brick), glm::vec3(0.0f));
    engine.Advance(0.1);  // 0.25 s
    EXPECT_EQ(Offset(*brick), glm::vec3(0.0f)) << "its second shake replaced the one due at 0.2 s";
    engine.Advance(0.1);  // 0.35 s
    EXPECT_TRUE(PunchedAlongZ(*brick));
    engine.Advance(1.0);
    for (CubeObject* p : {tapped, next, brick}) EXPECT_EQ(Offset(*p), glm::vec3(0.0f)) << "at rest";
}

TEST_F(PuzzleBoardTest, AReverseHintTurnsTheNextTappedPieceAndACancelledOneTurnsNothing) {
    CubeObject* a = Make(Shape::CUBE_1x2, Dir::TOP, {{2, 2, 2}, {2, 1, 2}});
    CubeObject* other = Make(Shape::CUBE_1x1, Dir::TOP, {{2, 3, 2}});  // blocks a as it stands
    board.HintCubes();
    EXPECT_TRUE(board.ReverseCube);
    EXPECT_TRUE(a->IsHintShaking());
    EXPECT_TRUE(other->IsHintShaking());
    board.HintCubes();  // pressed again: off, nothing turned
    EXPECT_FALSE(board.ReverseCube);
    EXPECT_FALSE(a->IsHintShaking());
    EXPECT_EQ(a->Type(), Dir::TOP);

    board.HintCubes();
    engine.Advance(0.2);
    EXPECT_EQ(TapAsPreviewed(*a), TapOutcome::Reversed);
    board.EndReverseHint();
    EXPECT_FALSE(board.ReverseCube);
    EXPECT_FALSE(a->IsHintShaking());
    EXPECT_FALSE(other->IsHintShaking());
    EXPECT_EQ(a->Type(), Dir::BOTTOM);
    EXPECT_EQ(a->Position, (std::vector<Cell>{{2, 1, 2}, {2, 2, 2}}));
    EXPECT_EQ(board.objectsMatrix.At({2, 1, 2}), a);  // same cells in the grid
    EXPECT_EQ(board.objectsMatrix.At({2, 2, 2}), a);
    EXPECT_LT(Distance(a->GetTransform()->LocalPosition(), Place(*a)), 1e-4f) << "on its former back cell";
    // The next tap follows the rule in the new direction: nothing below, it leaves.
    EXPECT_EQ(TapAsPreviewed(*a), TapOutcome::Left);
}

}  // namespace

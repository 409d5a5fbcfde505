// A piece whose prepared object has no Motion child: its punches and hint shake move the piece itself, and
// it must still come back exactly to its cell.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/game/CoreGame/Cube/CubeFixture.h"

namespace {

using testing_game::CubeScene;

// Fixture for pieces whose own transform has to take the shake, so any offset left behind shows up
// directly in the piece's position.
class PieceWithoutMotion : public CubeScene {
  protected:
    CubeObject* Make(Shape shape, Dir type, std::vector<Cell> cells) {
        CubeObject* cube = MakePiece(shape, type, std::move(cells));
        // Cleared only after MakePiece has finished, so the piece is otherwise the same as in the
        // other tests.
        cube->Motion = {};
        return cube;
    }
};

TEST_F(PieceWithoutMotion, TheHintShakeEndsOnTheCellItWasOn) {
    struct Case {
        const char* name;
        Shape shape;
        std::vector<Cell> cells;
        std::function<void(CubeObject&)> run;
        std::vector<Cell> end;
    };
    const std::vector<Case> cases = {
        {"shaken and stopped",
         Shape::CUBE_1x1,
         {{4, 4, 4}},
         [&](CubeObject& c) {
             c.StartShakingOnHint();
             // Stops partway through the shake, so the piece has to be put back and cannot merely
             // happen to be at rest.
             engine.Advance(0.45);
             c.StopShakingOnHint();
         },
         {{4, 4, 4}}},
        {"armed mid-slide",
         Shape::CUBE_1x1,
         {{4, 4, 4}},
         [&](CubeObject& c) {
             // The target is the cell that blocks the way, so the piece is expected one short of
             // it, at (4, 6, 4).
             c.MoveCube({4, 7, 4}, CoreGame::Cube::CubeSpacing);
             engine.Advance(0.5);
             c.StartShakingOnHint();
             engine.Advance(0.45);
             c.StopShakingOnHint();
         },
         {{4, 6, 4}}},
        {"a long brick flipped while it shakes",
         Shape::CUBE_1x2,
         {{4, 4, 4}, {4, 3, 4}},
         [&](CubeObject& c) {
             c.StartShakingOnHint();
             engine.Advance(0.45);
             // Reversing swaps the order of the two cells: (4, 3, 4) comes first afterwards, while
             // the brick still fills the same space.
             c.Reverse();
             c.StopShakingOnHint();
         },
         {{4, 3, 4}, {4, 4, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CubeObject* cube = Make(c.shape, Dir::TOP, c.cells);
        c.run(*cube);
        EXPECT_FALSE(cube->IsHintShaking());
        EXPECT_EQ(cube->Position, c.end);
        EXPECT_LT(Distance(cube->GetTransform()->LocalPosition(), Place(*cube)), 1e-4f);
        // Three more seconds let any animation still running show itself by pulling the piece off
        // its cell.
        engine.Advance(3.0);
        EXPECT_LT(Distance(cube->GetTransform()->LocalPosition(), Place(*cube)), 1e-4f) << "and stays there";
    }
}

}  // namespace

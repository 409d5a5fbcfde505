// The cube piece: taps, slides, punches, the hint shake, the flip, the fly-out and its view's direction.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/input/PointerEvents.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/Haptic/Signals/PlayHapticSignal.h"
#include "tests/game/CoreGame/Cube/CubeFixture.h"

namespace {

using CoreGame::Cube::CubeDirectionType;
using CoreGame::Cube::DirectionStep;
using testing_game::CubeScene;

class CubePiece : public CubeScene {};

// Both senses of the three axes, so a loop over it covers the six unit steps.
constexpr CubeDirectionType kAll[] = {CubeDirectionType::TOP,   CubeDirectionType::BOTTOM,
                                      CubeDirectionType::LEFT,  CubeDirectionType::RIGHT,
                                      CubeDirectionType::FRONT, CubeDirectionType::BACK};

TEST_F(CubePiece, ATapIsReportedOnlyWhenNoLockHoldsIt) {
    struct Case {
        bool locked, tutorLocked, killed;
    };
    // No lock, then each of the three alone, then all together, so a check that ignores one of the
    // flags fails in its own case.
    for (const Case c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
                         Case{false, false, true}, Case{true, true, true}}) {
        CubeObject* cube = MakePiece(Shape::CUBE_1x1, Dir::TOP, {{4, 4, 4}});
        cube->SetLocked(c.locked);
        cube->SetTutorLocked(c.tutorLocked);
        cube->SetKilled(c.killed);
        // Starts empty in each case, so a null at the end means that no signal came.
        engine::Ref<CubeObject> heard;
        Bus().Subscribe<Cube::Signals::CubeSelectedSignal>(
            this, std::function<void(const Cube::Signals::CubeSelectedSignal*)>(
                      [&](const Cube::Signals::CubeSelectedSignal* s) { heard = s->cube(); }));
        cube->OnPointerClick(engine::PointerEventData{});
        // The handler refers to this pass's `heard`, so it has to go before the next pass.
        Bus().Unsubscribe<Cube::Signals::CubeSelectedSignal>(this);
        const bool open = !c.locked && !c.tutorLocked && !c.killed;
        EXPECT_EQ(heard.Get(), open ? cube : nullptr)
            << "locked " << c.locked << " tutorLocked " << c.tutorLocked << " killed " << c.killed;
    }
}

// The piece stops one cell short of the blocker: distances 1, 2 and 4 give 0, 1 and 3 steps, and 0
// steps means a punch and a false result.
TEST_F(CubePiece, ASlideStopsInFrontOfTheBlockerOrPunchesWhenItIsNext) {
    for (const CubeDirectionType type : kAll) {
        for (const int distance : {1, 2, 4}) {
            const Cell start{4, 4, 4};
            // From the middle of a 9-cell grid a distance of 4 reaches the outermost cells, 0 or
            // 8, in both senses of an axis.
            const Cell blocker = start + DirectionStep(type) * distance;
            CubeObject* cube = MakePiece(Shape::CUBE_1x1, type, {start});
            const glm::vec3 from = cube->GetTransform()->LocalPosition();
            const bool moved = cube->MoveCube(blocker, CoreGame::Cube::CubeSpacing);
            const int steps = distance - 1;
            SCOPED_TRACE(std::string(CoreGame::Cube::ToString(type)) + " blocker " +
                         std::to_string(distance));
            EXPECT_EQ(moved, steps > 0);
            const Cell end = start + DirectionStep(type) * steps;
            // The cells change as soon as MoveCube returns, before any time passes; only the drawn
            // position lags behind. `voxelData` has to follow the first cell, or the two records
            // of where the piece is would disagree.
            EXPECT_EQ(cube->Position[0], end);
            EXPECT_EQ(Cell(cube->voxelData.x, cube->voxelData.y, cube->voxelData.z), end);
            EXPECT_EQ(cube->IsPunching(), !moved) << "an adjacent blocker punches at once";
            if (moved) {
                // MovePerCellDuration per cell: not there a little before, there after.
                engine.Advance(steps - 0.1);
                // For 3 steps this looks at 2.9 seconds, and the next check at 3.1, on both sides
                // of the expected 3.
                EXPECT_GT(Distance(cube->GetTransform()->LocalPosition(), CellAt(end)), 1e-3f);
                engine.Advance(0.2);
            } else {
                // Long enough for the punch to end, so that the zero offset below can hold.
                engine.Advance(0.5);
            }
            // Measured from the starting point by spacing and steps. After a punch the steps are
            // 0, so the piece itself must not have moved at all.
            EXPECT_LT(Distance(cube->GetTransform()->LocalPosition(),
                               from + glm::vec3(DirectionStep(type)) * (CoreGame::Cube::CubeSpacing * steps)),
                      1e-4f);
            EXPECT_LT(glm::length(Offset(*cube)), 1e-5f);
        }
    }
}

// RIGHT is +x. Of the 1x2 cells, (3, 1, 1) leads and (2, 1, 1) follows behind it. The 2x1 cells
// share x = 3, so both face the way out and both are reported, in their stored order.
TEST_F(CubePiece, FrontCellsAreTheLeadingCellOrBothCellsAcrossTheArrow) {
    CubeObject* along = MakePiece(Shape::CUBE_1x2, Dir::RIGHT, {{3, 1, 1}, {2, 1, 1}});
    CubeObject* across = MakePiece(Shape::CUBE_2x1, Dir::RIGHT, {{3, 2, 1}, {3, 1, 1}});
    EXPECT_EQ(along->FrontPosition(), (std::vector<Cell>{{3, 1, 1}}));
    EXPECT_EQ(across->FrontPosition(), (std::vector<Cell>{{3, 2, 1}, {3, 1, 1}}));
}

// Motions that overlap must still leave the piece exactly on its cell: the punch and the shake only ever
// move the view around the piece, and a slide runs from the resting place.
TEST_F(CubePiece, OverlappingMotionsEndExactlyOnTheCell) {
    // `run` starts the overlapping motions and advances the clock itself; `end` is the cell the
    // piece must rest on once everything has settled.
    struct Case {
        const char* name;
        std::function<void(CubeObject&)> run;
        Cell end;
    };
    const Cell start{4, 4, 4};
    const std::vector<Case> cases = {
        {"punched as a blocker, then tapped and slid",
         [&](CubeObject& c) {
             // The delay of 0.1 seconds is over by the time the clock has advanced 0.2, so the tap
             // finds the view displaced.
             c.ShakeCube(Dir::LEFT, 0.1f);
             engine.Advance(0.2);  // mid-punch
             c.MoveCube({4, 8, 4}, CoreGame::Cube::CubeSpacing);
         },
         {4, 7, 4}},
        {"tapped again mid-slide against a blocker now adjacent",
         [&](CubeObject& c) {
             c.MoveCube({4, 7, 4}, CoreGame::Cube::CubeSpacing);
             engine.Advance(1.0);  // half-way
             // The cells already read (4, 6, 4) although the piece is still on its way there, so
             // the same blocker is now adjacent. The call punches, and the running slide must
             // still reach its end.
             c.MoveCube({4, 7, 4}, CoreGame::Cube::CubeSpacing);
         },
         {4, 6, 4}},
        {"slid again mid-slide after its blocker left",
         [&](CubeObject& c) {
             c.MoveCube({4, 7, 4}, CoreGame::Cube::CubeSpacing);
             engine.Advance(1.0);
             // Counted from the logical cell (4, 6, 4), not from the drawn place, so the new
             // blocker allows one more step, to (4, 7, 4).
             c.MoveCube({4, 8, 4}, CoreGame::Cube::CubeSpacing);
         },
         {4, 7, 4}},
        {"hint armed mid-slide and stopped after it",
         [&](CubeObject& c) {
             c.MoveCube({4, 7, 4}, CoreGame::Cube::CubeSpacing);
             engine.Advance(0.5);
             // Armed a quarter of the way through a two-second slide. Stopping later must not
             // bring back the place where the piece was at this moment.
             c.StartShakingOnHint();
             engine.Advance(3.0);
             c.StopShakingOnHint();
         },
         {4, 6, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CubeObject* cube = MakePiece(Shape::CUBE_1x1, Dir::TOP, {start});
        c.run(*cube);
        // Outlasts the longest slide here, three cells at one second each, so what is measured
        // next is the resting state.
        engine.Advance(5.0);
        EXPECT_EQ(cube->Position[0], c.end);
        // Compared with the grid's own position for the cell, so drift left over from interrupted
        // motions shows up.
        EXPECT_LT(Distance(cube->GetTransform()->LocalPosition(), CellAt(c.end)), 1e-4f);
        EXPECT_LT(glm::length(Offset(*cube)), 1e-5f);
        EXPECT_FALSE(cube->IsSliding());
    }
}

TEST_F(CubePiece, AFlipDuringASlideLandsTheBrickOnItsFormerBackCell) {
    CubeObject* cube = MakePiece(Shape::CUBE_1x2, Dir::TOP, {{4, 3, 4}, {4, 2, 4}});
    cube->MoveCube({4, 6, 4}, CoreGame::Cube::CubeSpacing);  // two cells up: lead (4, 5, 4), back (4, 4, 4)
    // The slide takes two seconds, so hint and flip both come while it is running.
    engine.Advance(0.7);
    cube->StartShakingOnHint();
    // The flip works on the target cells, not on the drawn place: lead (4, 5, 4) and back (4, 4,
    // 4) swap, and the arrow becomes BOTTOM.
    cube->Reverse();
    cube->StopShakingOnHint();
    engine.Advance(3.0);
    EXPECT_EQ(cube->Type(), Dir::BOTTOM);
    EXPECT_EQ(cube->Position, (std::vector<Cell>{{4, 4, 4}, {4, 5, 4}}));
    EXPECT_EQ(Cell(cube->voxelData.x, cube->voxelData.y, cube->voxelData.z), Cell(4, 4, 4));
    // A 1x2 stands on its leading cell, so the resting place moves with the swap, from (4, 5, 4)
    // to (4, 4, 4).
    EXPECT_LT(Distance(cube->GetTransform()->LocalPosition(), CellAt({4, 4, 4})), 1e-4f);
}

TEST_F(CubePiece, AFlipTurnsTheArrowAndMovesOnlyALongBrick) {
    for (const CubeDirectionType type : kAll) {
        SCOPED_TRACE(CoreGame::Cube::ToString(type));
        const Cell lead{4, 4, 4};
        // One step against the arrow: for RIGHT the back cell is (3, 4, 4), and after the flip the
        // brick leads from there to the left.
        const Cell back = lead - DirectionStep(type);
        CubeObject* single = MakePiece(Shape::CUBE_1x1, type, {lead});
        CubeObject* along = MakePiece(Shape::CUBE_1x2, type, {lead, back});
        const glm::vec3 singleAt = single->GetTransform()->LocalPosition();
        single->Reverse();
        along->Reverse();
        EXPECT_EQ(single->Type(), CoreGame::Cube::Opposite(type));
        // Compared exactly, since a single cube has no other cell to lead from and must not be
        // moved.
        EXPECT_EQ(single->GetTransform()->LocalPosition(), singleAt);
        EXPECT_EQ(along->Type(), CoreGame::Cube::Opposite(type));
        EXPECT_EQ(along->Position, (std::vector<Cell>{back, lead}));
        EXPECT_LT(Distance(along->GetTransform()->LocalPosition(), CellAt(back)), 1e-4f);
    }
    // Both cells lie side by side across the arrow and lead together in either sense, so the flip
    // keeps their order and the position.
    CubeObject* across = MakePiece(Shape::CUBE_2x1, Dir::FRONT, {{4, 4, 4}, {5, 4, 4}});
    const glm::vec3 at = across->GetTransform()->LocalPosition();
    across->Reverse();
    EXPECT_EQ(across->Type(), Dir::BACK);
    EXPECT_EQ(across->Position, (std::vector<Cell>{{4, 4, 4}, {5, 4, 4}}));
    EXPECT_EQ(across->GetTransform()->LocalPosition(), at);
}

TEST_F(CubePiece, TheFlyOutRunsOnRealTimeAndReportsWhenItEnds) {
    CubeObject* cube = MakePiece(Shape::CUBE_1x1, Dir::RIGHT, {{4, 4, 4}});
    int haptics = 0, killed = 0;
    bool detached = false;
    Bus().Subscribe<Haptic::Signals::PlayHapticSignal>(
        this, std::function<void(const Haptic::Signals::PlayHapticSignal*)>(
                  [&](const Haptic::Signals::PlayHapticSignal* s) {
                      // The comparison adds 1 or 0, so haptics of other types leave the count
                      // alone.
                      haptics += s->Type() == Haptic::HapticType::COLLAPSE;
                  }));
    // Watches the piece without relying on the raw pointer, which must not be used once the flight
    // has ended. The handler and the last checks go through it.
    engine::Ref<CubeObject> ref(cube);
    Bus().Subscribe<Cube::Signals::CubeKilledSignal>(this, std::function<void()>([&] {
                                                         ++killed;
                                                         detached = ref && !ref->GetTransform()->GetParent();
                                                     }));
    // With scaled time at a standstill, the flight can end only if it runs on real time. The
    // duration is 1 second, so the checks at 0.9 and 1.1 seconds fall before and after its end.
    engine::Time::SetTimeScale(0.0f);  // paused
    cube->Kill();
    // The flag is set at once, not when the flight ends, which is what lets the second call be
    // ignored.
    EXPECT_TRUE(cube->Killed());
    EXPECT_EQ(haptics, 1);
    cube->Kill();  // a second call does not start a second flight
    EXPECT_EQ(haptics, 1);
    engine.Advance(0.9);
    EXPECT_EQ(killed, 0);
    EXPECT_EQ(container->ChildCount(), 1u);
    engine.Advance(0.2);
    EXPECT_EQ(killed, 1);
    EXPECT_TRUE(detached) << "it leaves the container before it reports";
    EXPECT_FALSE(ref) << "and is gone after";
    EXPECT_EQ(container->ChildCount(), 0u);
    // The time scale is shared engine state, so it is put back before another test depends on
    // scaled time.
    engine::Time::SetTimeScale(1.0f);
    // Both handlers refer to locals of this test.
    Bus().UnsubscribeAll(this);
}

TEST_F(CubePiece, AFlyOutDuringASlideFliesOnFromWhereThePieceIs) {
    CubeObject* cube = MakePiece(Shape::CUBE_1x1, Dir::RIGHT, {{1, 4, 4}});
    cube->MoveCube({7, 4, 4}, CoreGame::Cube::CubeSpacing);
    // The slide covers five cells, from x = 1 to x = 6, so after two seconds it is well short of
    // its end.
    engine.Advance(2.0);
    const glm::vec3 at = cube->GetTransform()->LocalPosition();
    cube->Kill();
    // The slide has to end here, or two motions would both drive the position.
    EXPECT_FALSE(cube->IsSliding());
    engine.Advance(0.5);
    const glm::vec3 now = cube->GetTransform()->LocalPosition();
    // Further along +x with y and z unchanged: the flight continues from the drawn place and does
    // not first jump to the target cell.
    EXPECT_GT(now.x, at.x);
    EXPECT_FLOAT_EQ(now.y, at.y);
    EXPECT_FLOAT_EQ(now.z, at.z);
}

TEST_F(CubePiece, ASecondPunchFinishesTheFirstThenWaitsForItsDelay) {
    CubeObject* cube = MakePiece(Shape::CUBE_1x1, Dir::TOP, {{4, 4, 4}});
    cube->ShakeCube(Dir::LEFT, 0.0f);
    // Steps until the punch becomes visible, at most 15 frames, so the test does not depend on the
    // exact shape of the motion.
    for (int frame = 0; frame < 15 && glm::length(Offset(*cube)) < 1e-4f; ++frame) engine.Step();
    ASSERT_GT(glm::length(Offset(*cube)), 1e-4f);
    cube->ShakeCube(Dir::BACK, 0.2f);
    EXPECT_EQ(Offset(*cube), glm::vec3(0.0f)) << "the first punch jumped to its end";
    // Half of the second punch's delay of 0.2 seconds; the other half follows below.
    engine.Advance(0.1);
    EXPECT_EQ(Offset(*cube), glm::vec3(0.0f)) << "the second is still waiting";
    engine.Advance(0.1);
    // The two punches lie on different axes, LEFT on x and BACK on z, so movement in z with x at
    // zero belongs to the second alone.
    for (int frame = 0; frame < 15 && std::abs(Offset(*cube).z) < 1e-4f; ++frame) engine.Step();
    EXPECT_GT(std::abs(Offset(*cube).z), 1e-4f);
    EXPECT_FLOAT_EQ(Offset(*cube).x, 0.0f);
    cube->ShakeCube(static_cast<Dir>(9), 0.0f);  // not a direction: the old one ends, nothing new
    EXPECT_FALSE(cube->IsPunching());
    EXPECT_EQ(Offset(*cube), glm::vec3(0.0f));
}

TEST_F(CubePiece, TheHintShakeStopsBackInPlaceAndAStopWithoutItChangesNothing) {
    CubeObject* cube = MakePiece(Shape::CUBE_1x1, Dir::TOP, {{4, 4, 4}});
    const glm::vec3 at = cube->GetTransform()->LocalPosition();
    // Nothing was started, so a stop that restored some remembered place would move the piece
    // here.
    cube->StopShakingOnHint();
    EXPECT_EQ(cube->GetTransform()->LocalPosition(), at);
    cube->StartShakingOnHint();
    engine::Time::SetTimeScale(0.0f);
    // Scaled time stands still, so a shake that depended on it would show no offset.
    engine.Advance(1.05);  // endless, on real time
    EXPECT_TRUE(cube->IsHintShaking());
    EXPECT_GT(glm::length(Offset(*cube)), 0.0f);
    cube->StopShakingOnHint();
    EXPECT_FALSE(cube->IsHintShaking());
    // Stopping clears the offset at once, without another frame, and the piece's own transform has
    // not moved.
    EXPECT_EQ(Offset(*cube), glm::vec3(0.0f));
    EXPECT_EQ(cube->GetTransform()->LocalPosition(), at);
    engine::Time::SetTimeScale(1.0f);
}

// The view is turned so that the model's arrow (+z) points along the piece's direction, and a 2x1 model
// (lying along its y) covers the two cells it stands on.
TEST_F(CubePiece, TheViewPointsAlongTheArrowAndABrickCoversItsCells) {
    for (const CubeDirectionType type : kAll) {
        SCOPED_TRACE(CoreGame::Cube::ToString(type));
        CubeObject* single = MakePiece(Shape::CUBE_1x1, type, {{4, 4, 4}});
        const glm::vec3 arrow = single->CubeView->LocalRotation() * glm::vec3(0, 0, 1);
        EXPECT_LT(Distance(arrow, glm::vec3(DirectionStep(type))), 1e-5f);
        // Both cross axes a 2x1 can lie along.
        for (int axis = 0; axis < 3; ++axis) {
            // Skips the arrow's own axis, which leaves two cross axes, so each direction is tried
            // with two bricks.
            if (DirectionStep(type)[axis] != 0) continue;
            Cell second{4, 4, 4};
            second[axis] += 1;
            CubeObject* brick = MakePiece(Shape::CUBE_2x1, type, {{4, 4, 4}, second});
            const glm::vec3 q = brick->CubeView->LocalRotation() * glm::vec3(0, 0, 1);
            const glm::vec3 span = brick->CubeView->LocalRotation() * glm::vec3(0, 1, 0);
            EXPECT_LT(Distance(q, glm::vec3(DirectionStep(type))), 1e-5f);
            // The sign is free: a model turned end for end along the axis covers the same two
            // cells.
            EXPECT_NEAR(std::abs(span[axis]), 1.0f, 1e-5f) << "along axis " << axis;
        }
    }
}

// Straight from the prepared object, before anyone sets it: its kind, pointing back.
TEST_F(CubePiece, APreparedPieceIsItsKindPointingBack) {
    const std::pair<const std::string*, Shape> kinds[] = {{&game::kCubeSample, Shape::CUBE_1x1},
                                                          {&game::kCubeSample1x2, Shape::CUBE_1x2},
                                                          {&game::kCubeSample2x1, Shape::CUBE_2x1}};
    for (const auto& [name, shape] : kinds) {
        // Made directly, since MakePiece would set the shape and direction that are being checked.
        auto* cube = engine::Prefabs::Instantiate<CubeObject>(*name, container);
        ASSERT_NE(cube, nullptr) << *name;
        EXPECT_EQ(cube->ShapeType(), shape) << *name;
        EXPECT_EQ(cube->Type(), Dir::BACK) << *name;
        const glm::vec3 arrow = cube->CubeView->LocalRotation() * glm::vec3(0, 0, 1);
        EXPECT_LT(Distance(arrow, glm::vec3(DirectionStep(Dir::BACK))), 1e-5f) << *name;
    }
}

TEST_F(CubePiece, ADirectionWithoutSettingsLeavesTheViewAsItWas) {
    CubeObject* cube = MakePiece(Shape::CUBE_1x1, Dir::LEFT, {{4, 4, 4}});
    const glm::quat before = cube->CubeView->LocalRotation();
    // Without an entry for RIGHT there is no rotation to apply, so the one set for LEFT has to
    // remain.
    cube->DirectionsSettings.clear();
    cube->SetType(Dir::RIGHT);
    EXPECT_EQ(cube->CubeView->LocalRotation(), before);
    // A 2x1 with fewer than two cells is turned by its entry alone.
    CubeObject* brick = MakePiece(Shape::CUBE_2x1, Dir::RIGHT, {{4, 4, 4}, {4, 4, 5}});
    // The brick lay along z, as its two cells did. With one cell left there is no pair to take an
    // axis from, so setting the direction again must turn the model's length back to y.
    brick->Position.resize(1);
    brick->SetType(Dir::RIGHT);
    const glm::vec3 span = brick->CubeView->LocalRotation() * glm::vec3(0, 1, 0);
    EXPECT_NEAR(std::abs(span.y), 1.0f, 1e-5f);
}

}  // namespace

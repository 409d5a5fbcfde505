// Turning the shape by dragging it or the background, the tap lock during a drag, and the pinch and wheel
// zoom with their bounds.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/CoreGame/Cube/BgRotator.h"
#include "game/CoreGame/Cube/CubesContainer.h"
#include "game/CoreGame/Cube/ToysRotator.h"
#include "game/CoreGame/PinchZoom.h"
#include "game/Tutorial/Signals/TutorialSignals.h"
#include "tests/game/CoreGame/Cube/CubeFixture.h"

namespace {

using testing_game::CubeScene;

// Drives the shape's rotator, its background drag area, its container and the pinch zoom on a
// headless engine, with no real input. The drag tests hand begin and end events straight to a
// handler and move the injected mouse between them; the rotator keeps a desired rotation, which
// the container then follows frame by frame. The zoom tests inject touches and wheel notches, step
// a frame and read the target's scale. Injected input takes effect only when the engine steps, so
// each change is followed by a step before it is checked.
float AngleBetween(glm::quat a, glm::quat b) {
    // The dot of two unit quaternions is the cosine of half the angle between them. The absolute
    // value is needed because q and -q are the same turn, and the cap at 1 because rounding could
    // push the dot past it and make acos return NaN. Near zero the result moves in coarse steps:
    // the float just below 1 already gives about 0.04 degrees, so limits of 0.01 or 1e-3 pass only
    // when the dot rounds to 1.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class ShapeDrag : public CubeScene {
  protected:
    void SetUp() override {
        CubeScene::SetUp();
        game::AddShapeRootComponents(container->GetGameObject());
        container->SetLocalEulerAngles({-12.0f, 45.0f, -12.0f});
        rotator = container->GetGameObject()->GetComponent<Cube::ToysRotator>();
        // Called once the pose is set and before any drag: the tests expect the desired rotation
        // to equal this pose until a drag turns it.
        rotator->UpdateAngles();
        for (int i = 0; i < 3; ++i) pieces.push_back(MakePiece(Shape::CUBE_1x1, Dir::TOP, {{i, 0, 0}}));
        bg = game::CreateBackgroundDragArea(nullptr, container->GetGameObject());
        start = container->Rotation();
        // A known starting point for the pointer: a later move to 0.75 is then exactly half a
        // screen.
        MoveMouse(0.25f);
    }
    // The pointer at a fraction of the screen's width, half-way up.
    void MoveMouse(float x) {
        const glm::ivec2 screen = engine::InputState::Current()->ScreenSize();
        engine::InputState::Current()->InjectMousePosition({x * screen.x, 0.5f * screen.y});
        engine.Step();
    }
    bool AllLocked(bool value) const {
        for (CubeObject* p : pieces)
            if (p->Locked() != value) return false;
        return true;
    }
    void LockRotation(bool value) { Bus().Fire(Tutorial::Signals::TutorialLockRotationSignal(value)); }

    Cube::ToysRotator* rotator = nullptr;
    Cube::BgRotator* bg = nullptr;
    std::vector<CubeObject*> pieces;
    glm::quat start{};
    // Handed over unchanged at every begin and end, so the amount of turn can come only from the
    // injected mouse position.
    engine::PointerEventData event;
};

TEST_F(ShapeDrag, HalfAScreenToTheRightTurns125DegreesAboutTheUpAxisAndTheShapeFollows) {
    rotator->OnBeginDrag(event);
    MoveMouse(0.75f);
    // The turn multiplies from the left, so it is about the world's vertical axis and not the
    // tilted shape's own. Half a screen gives 125 degrees, so a quarter gives 62.5.
    const glm::quat wanted = engine::AngleAxis(125.0f, {0.0f, -1.0f, 0.0f}) * start;
    EXPECT_LT(AngleBetween(rotator->DesiredRotation(), wanted), 0.01f);
    // One frame follows by 10 x its delta time of the way.
    const float afterOne = AngleBetween(container->Rotation(), start);
    EXPECT_GT(afterOne, 1.0f);
    // With a frame of 0.02 s, for example, the bound is 125 x 10 x 0.02 + 1 = 26 degrees: the
    // shape has set off but has not jumped to the end.
    EXPECT_LT(afterOne, 125.0f * 10.0f * engine::Time::DeltaTime() + 1.0f);
    rotator->OnEndDrag(event);
    // The shape goes on following after the release. At 0.02 s a frame each step leaves 0.8 of the
    // remaining way, so two seconds leave practically nothing.
    engine.Advance(2.0);
    EXPECT_LT(AngleBetween(container->Rotation(), wanted), 0.01f);
    MoveMouse(0.1f);
    EXPECT_LT(AngleBetween(container->Rotation(), wanted), 0.01f) << "no turn without a drag";
}

TEST_F(ShapeDrag, TapsAreLockedWhileADragRunsOnTheShapeOrTheBackground) {
    for (const bool onBackground : {false, true}) {
        SCOPED_TRACE(onBackground ? "background" : "shape");
        onBackground ? bg->OnBeginDrag(event) : rotator->OnBeginDrag(event);
        EXPECT_TRUE(rotator->isDragging);
        EXPECT_TRUE(AllLocked(true));
        MoveMouse(0.5f);
        onBackground ? bg->OnEndDrag(event) : rotator->OnEndDrag(event);
        EXPECT_FALSE(rotator->isDragging);
        EXPECT_TRUE(AllLocked(false));
    }
    EXPECT_GT(AngleBetween(rotator->DesiredRotation(), start), 50.0f) << "both drags turned the shape";
}

TEST_F(ShapeDrag, ADragBegunWhileRotationIsLockedNeitherTurnsNorLocksTaps) {
    // The lock is in place before the drag begins, so the begin itself is refused; the test with
    // the lock arriving mid-drag covers the other order.
    LockRotation(true);
    for (const bool onBackground : {false, true}) {
        onBackground ? bg->OnBeginDrag(event) : rotator->OnBeginDrag(event);
        EXPECT_FALSE(rotator->isDragging);
        EXPECT_TRUE(AllLocked(false));
        MoveMouse(0.9f);
        // The end is delivered even though its begin was refused, and it must not turn the shape
        // either.
        onBackground ? bg->OnEndDrag(event) : rotator->OnEndDrag(event);
    }
    EXPECT_LT(AngleBetween(rotator->DesiredRotation(), start), 1e-3f);
}

// A lock that comes while a drag runs must not leave the shape following the pointer and every piece
// ignoring taps: the end of the drag still ends it.
TEST_F(ShapeDrag, ALockArrivingMidDragStillLetsTheDragEnd) {
    for (const bool onBackground : {false, true}) {
        SCOPED_TRACE(onBackground ? "background" : "shape");
        // The pass before leaves rotation locked; without this the second begin would be refused
        // and the test would prove nothing.
        LockRotation(false);
        onBackground ? bg->OnBeginDrag(event) : rotator->OnBeginDrag(event);
        LockRotation(true);
        MoveMouse(0.6f);
        onBackground ? bg->OnEndDrag(event) : rotator->OnEndDrag(event);
        EXPECT_FALSE(rotator->isDragging);
        EXPECT_TRUE(AllLocked(false));
    }
}

TEST_F(ShapeDrag, ABackgroundDragEndsOnTheShapeItBeganOnAfterTheShapeIsSwapped) {
    bg->OnBeginDrag(event);
    auto* next = engine::GameObject::Create("Next");
    game::AddShapeRootComponents(next);
    // Both references change while the drag runs, so the end can reach the first shape only if the
    // background remembers which one it began on.
    bg->_rotator = next->GetComponent<Cube::ToysRotator>();
    bg->_sphere = next->GetComponent<Cube::CubesContainer>();
    bg->OnEndDrag(event);
    EXPECT_FALSE(rotator->isDragging);
    EXPECT_TRUE(AllLocked(false));
    bg->_rotator = nullptr;  // a background without a shape ignores drags
    bg->OnBeginDrag(event);
    bg->OnEndDrag(event);
}

TEST_F(ShapeDrag, WhilePausedTheShapeStandsStillAndCatchesUpAfter) {
    rotator->OnBeginDrag(event);
    // The follow step is a share of the scaled delta time, so at scale 0 it is nothing, however
    // many frames pass.
    engine::Time::SetTimeScale(0.0f);
    MoveMouse(0.75f);
    rotator->OnEndDrag(event);
    engine.Advance(1.0);
    EXPECT_LT(AngleBetween(container->Rotation(), start), 1e-3f);
    engine::Time::SetTimeScale(1.0f);
    engine.Advance(2.0);
    EXPECT_LT(AngleBetween(container->Rotation(), rotator->DesiredRotation()), 0.01f);
}

TEST_F(ShapeDrag, TheContainerSetsAndClearsBothLocksOnItsPieces) {
    Cube::CubesContainer* sphere = container->GetGameObject()->GetComponent<Cube::CubesContainer>();
    sphere->TutorLockClick();
    for (CubeObject* p : pieces) EXPECT_TRUE(p->TutorLocked());
    sphere->TutorUnlockClick();
    for (CubeObject* p : pieces) EXPECT_FALSE(p->TutorLocked());
    EXPECT_EQ(sphere->GetCubesCount(), 3);
    // Comes last, as the pointers in pieces are not to be used after the container has been
    // emptied.
    sphere->Clear();
    EXPECT_EQ(sphere->GetCubesCount(), 0);
}

// 50 frames a second, so one frame is the 0.02 s of the worked example.
class Zoom : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.Scenes().RegisterScene("Zoom", [](engine::Scene&) {});
        engine.LoadSceneNow("Zoom");
        target = engine::GameObject::Create("Shape");
        zoom = engine::GameObject::Create("PinchZoom")->AddComponent<PinchZoom>();
        zoom->targetObject = target;
    }
    engine::InputState& In() { return *engine::InputState::Current(); }
    // Reads x alone, which is enough because SetScale gives the three axes the same value.
    float Scale() const { return target->GetTransform()->LocalScale().x; }
    void SetScale(float s) { target->GetTransform()->SetLocalScale({s, s, s}); }

    engine::testing::HeadlessEngine engine{{.framesPerSecond = 50.0}};
    engine::GameObject* target = nullptr;
    PinchZoom* zoom = nullptr;
};

TEST_F(Zoom, APinchScalesFromItsStartByTheFrameAndStaysInBounds) {
    struct Case {
        float start, from, to, expected;
    };
    // f = (from - to) x 0.5 x 0.02; scale = start - f, within [1, 5].
    for (const Case c : {Case{2.0f, 200, 300, 3.0f}, Case{4.5f, 200, 300, 5.0f}, Case{2.0f, 300, 100, 1.0f},
                         Case{2.0f, 300, 250, 1.5f}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        // Traced for the first case: f = (200 - 300) x 0.5 x 0.02 = -1, so 2 becomes 3. The second
        // would reach 5.5 and stops at 5; the third would reach 0 and stops at 1.
        SetScale(c.start);
        engine::testing::TouchDownOnScreen(0, {100, 500});
        engine::testing::TouchDownOnScreen(1, {100 + c.from, 500});
        // Both fingers are down before this frame, which fixes the starting distance and scale
        // that later moves are measured from.
        engine.Step();
        EXPECT_FLOAT_EQ(Scale(), c.start) << "the pinch only begins";
        // Finger 0 stays at x = 100, so the new distance between the fingers is exactly c.to.
        In().InjectTouchMove(1, {100 + c.to, 500});
        engine.Step();
        EXPECT_NEAR(Scale(), c.expected, 1e-4f);
        // Scaling is from the pinch's start and not from the last frame; adding f again each frame
        // would take the first case on from 3 to 4.
        engine.Step();  // held still: nothing changes
        EXPECT_NEAR(Scale(), c.expected, 1e-4f);
        In().InjectTouchUp(0, {100, 500});
        In().InjectTouchUp(1, {100 + c.to, 500});
        // Lets the releases be seen before the next case puts fingers 0 and 1 down again.
        engine.Step(2);
    }
}

TEST_F(Zoom, ThreeFingersOrAPauseDoNotZoom) {
    SetScale(2.0f);
    engine::testing::TouchDownOnScreen(0, {100, 500});
    engine::testing::TouchDownOnScreen(1, {300, 500});
    engine::testing::TouchDownOnScreen(2, {500, 500});
    engine.Step();
    // With two fingers this move from 200 to 300 apart would give a scale of 3, so an unchanged 2
    // shows that the third finger stops the zoom.
    In().InjectTouchMove(1, {400, 500});
    engine.Step();
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    In().InjectTouchUp(0, {100, 500});
    In().InjectTouchUp(1, {400, 500});
    In().InjectTouchUp(2, {500, 500});
    engine.Step(2);

    // A fresh two-finger pinch that begins while paused: its moves scale by no time.
    engine::Time::SetTimeScale(0.0f);
    engine::testing::TouchDownOnScreen(0, {100, 500});
    engine::testing::TouchDownOnScreen(1, {300, 500});
    engine.Step();
    In().InjectTouchMove(1, {500, 500});
    engine.Step();
    In().InjectTouchMove(1, {600, 500});
    engine.Step();
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    engine::Time::SetTimeScale(1.0f);
    In().InjectTouchMove(1, {400, 500});
    // The distance is now 300 against 200 at the start, so f = -100 x 0.5 x 0.02 = -1 and 2
    // becomes 3. Measured from the last paused position, 500 apart, it would have shrunk to the
    // minimum instead.
    engine.Step();
    EXPECT_NEAR(Scale(), 3.0f, 1e-4f) << "the same pinch zooms once the game runs";
}

TEST_F(Zoom, TheWheelShrinksUpAndGrowsDownWithinBounds) {
    struct Case {
        float start, notches, expected;
    };
    // One notch reads 0.1: scale - 0.1 x 2 per notch.
    for (const Case c : {Case{2.0f, 1, 1.8f}, Case{1.1f, 1, 1.0f}, Case{2.0f, -2, 2.4f}, Case{4.9f, -1, 5.0f},
                         Case{0.6f, -1, 1.0f}}) {
        SetScale(c.start);
        In().InjectScroll(c.notches);
        engine.Step();
        // The last case starts below the minimum: 0.6 + 0.2 = 0.8 is still too small and is lifted
        // to 1.
        EXPECT_NEAR(Scale(), c.expected, 1e-5f) << c.start << " by " << c.notches;
        engine.Step();
    }
    zoom->targetObject = nullptr;  // before the controller points it at a shape
    In().InjectScroll(1);
    // Nothing is left to measure; the step only has to get through a wheel notch with no target.
    engine.Step();
}

TEST(PinchZoomClamp, BelowMinGivesMinElseAboveMaxGivesMax) {
    // Each axis is bounded by itself: 0 rises to 1, 3 stays, 9 drops to 5.
    EXPECT_EQ(PinchZoom::ClampVector3({0, 3, 9}, glm::vec3(1), glm::vec3(5)), glm::vec3(1, 3, 5));
    // With the bounds crossed, 3 is below the minimum 4 and becomes 4; the maximum is then not
    // looked at, so the result may lie above it.
    EXPECT_EQ(PinchZoom::ClampVector3({3, 3, 3}, glm::vec3(4), glm::vec3(2)), glm::vec3(4)) << "min wins";
}

}  // namespace

// Turning the shape on the real puzzle scene, headless, through injected pointers only: drags that cross
// from a piece to the background and back, a real mouse and a finger at once, a second finger under the
// tutorial's lock. After each the drag must be over: the shape still and every piece taking taps again.

#include <gtest/gtest.h>

#include <optional>

#include <glm/gtc/quaternion.hpp>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ScreenTap.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/Cube/ToysRotator.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Tutorial/Signals/TutorialSignals.h"
#include "tests/game/CoreGame/PuzzleSceneFixture.h"

namespace {

using CoreGame::Cube::CubeObject;

class ShapeDragFlow : public testing_game::PuzzleScene {
  protected:
    [[nodiscard]] bool PlayLevel(int level) {
        StartScene(ContentMeta(), 0);
        Services::GameDataModel->JumpLevel(level);
        for (int i = 0; i < 600 && !(controller && Controller().IsPlaying()); ++i) engine.Step(1);
        engine.Advance(1.0);  // the loading overlay fades out
        return controller && Controller().IsPlaying();
    }
    engine::InputState& In() { return *engine::InputState::Current(); }
    Cube::ToysRotator* Rotator() {
        return Controller().Container
                   ? Controller().Container->GetGameObject()->GetComponent<Cube::ToysRotator>()
                   : nullptr;
    }
    glm::quat Turn() { return Controller().Container->Rotation(); }
    std::optional<std::pair<CubeObject*, glm::vec2>> AnyPiece() {
        for (CubeObject* p : Controller().Board().allCubes)
            if (auto at = engine::ui::VisiblePoint(*p->GetGameObject())) return std::make_pair(p, *at);
        return std::nullopt;
    }
    bool AnyLocked() {
        for (CubeObject* p : Controller().Board().allCubes)
            if (p->Locked()) return true;
        return false;
    }
    // The drag is over: the rotator lets go, the pieces take taps, and the shape comes to rest.
    void ExpectSettled() {
        ASSERT_NE(Rotator(), nullptr);
        EXPECT_FALSE(Rotator()->isDragging);
        EXPECT_FALSE(AnyLocked());
        engine.Advance(2.0);
        const glm::quat rest = Turn();
        In().InjectMousePosition({100, 100});
        engine.Step(3);
        In().InjectMousePosition({900, 1700});
        engine.Step(3);
        EXPECT_GT(std::abs(glm::dot(rest, Turn())), 0.99999f) << "the shape turns on its own";
    }
    static constexpr glm::vec2 kCorner{60, 60};  // the background, off the shape
};

// Neither end of a drag is a tap, whichever of the two it began on.
TEST_F(ShapeDragFlow, ADragFromAPieceToTheBackgroundOrBackTurnsTheShapeAndTapsNothing) {
    ASSERT_TRUE(PlayLevel(2));
    auto piece = AnyPiece();
    ASSERT_TRUE(piece);
    const glm::quat before = Turn();
    const std::size_t count = Controller().Board().allCubes.size();
    engine::testing::MouseDownOnScreen(piece->second);
    engine.Step();
    In().InjectMousePosition(piece->second + glm::vec2(200, 0));
    engine.Step();
    EXPECT_TRUE(AnyLocked());
    In().InjectMousePosition(piece->second + glm::vec2(400, 0));
    engine.Step();
    In().InjectMouseUp(kCorner);
    engine.Step(2);
    EXPECT_EQ(Controller().Board().allCubes.size(), count);
    ExpectSettled();
    EXPECT_LT(std::abs(glm::dot(before, Turn())), 0.999f);

    piece = AnyPiece();
    engine::testing::MouseDownOnScreen(kCorner);
    engine.Step();
    In().InjectMousePosition(piece->second);
    engine.Step();
    In().InjectMouseUp(piece->second);
    engine.Step(2);
    EXPECT_EQ(Controller().Board().allCubes.size(), count);
    ExpectSettled();
}

// A finger on a touch screen while the mouse turns the shape: the mouse's release still ends the turn.
TEST_F(ShapeDragFlow, AMouseDragReleasedWhileAFingerIsDownEnds) {
    ASSERT_TRUE(PlayLevel(2));
    engine::testing::MouseDownOnScreen(kCorner);
    engine.Step();
    In().InjectMousePosition(kCorner + glm::vec2(300, 0));
    engine.Step();
    engine::testing::TouchDownOnScreen(0, {500, 500});
    engine.Step();
    In().InjectMouseUp(kCorner + glm::vec2(300, 0));
    engine.Step();
    In().InjectTouchUp(0, {500, 500});
    engine.Step(2);
    ExpectSettled();
}

// The tutorial locks turning while one finger turns the shape; a second finger's drag is refused, and
// the first one's release must still end its turn.
TEST_F(ShapeDragFlow, ASecondFingerRefusedByTheLockDoesNotStrandTheDragRunning) {
    for (const bool onBackground : {false, true}) {
        SCOPED_TRACE(onBackground ? "background" : "piece");
        ASSERT_TRUE(PlayLevel(2));
        auto piece = AnyPiece();
        ASSERT_TRUE(piece);
        const glm::vec2 at = onBackground ? kCorner : piece->second;
        engine::testing::TouchDownOnScreen(0, at);
        engine.Step();
        In().InjectTouchMove(0, at + glm::vec2(100, 0));
        engine.Step();
        ASSERT_TRUE(Rotator()->isDragging);
        Bus().Fire(Tutorial::Signals::TutorialLockRotationSignal(true));
        engine::testing::TouchDownOnScreen(1, at);  // on the same object as the first
        engine.Step();
        In().InjectTouchMove(1, at + glm::vec2(0, 100));
        engine.Step();
        In().InjectTouchUp(1, at + glm::vec2(0, 100));
        engine.Step();
        In().InjectTouchUp(0, at + glm::vec2(100, 0));
        engine.Step(2);
        ExpectSettled();
    }
}

}  // namespace

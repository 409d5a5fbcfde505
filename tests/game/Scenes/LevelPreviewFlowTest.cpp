// The level preview scene driven by the mouse through the real event system: a tap on a piece reports
// it, drags on the background or on a piece turn the shape and never tap, the wheel zooms generated
// levels only.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/Scenes/LevelPreview.h"
#include "tests/game/CoreGame/Cube/CubeFixture.h"

namespace {

// Fixture that opens the preview of one level and drives it with injected mouse events, each
// followed by a frame. Pieces that report a tap are collected in `selected`.
class LevelPreviewFlow : public testing_game::BootedGame {
  protected:
    using CubeObject = CoreGame::Cube::CubeObject;

    void SetUp() override {
        Boot();
        Bus().Subscribe<Cube::Signals::CubeSelectedSignal>(
            this,
            std::function<void(const Cube::Signals::CubeSelectedSignal*)>(
                [this](const Cube::Signals::CubeSelectedSignal* s) { selected.push_back(s->cube().Get()); }));
    }
    // Two frames let the scene set itself up before its pieces are counted. A failed ASSERT leaves
    // only this function, so the tests call it inside ASSERT_NO_FATAL_FAILURE.
    void Open(int level) {
        game::RegisterLevelPreviewScene(engine.Scenes(), level);
        engine.LoadSceneNow(game::kLevelPreviewScene);
        engine.Step(2);
        preview = engine.Scenes().FindObjectOfType<game::LevelPreview>();
        ASSERT_TRUE(preview);
        ASSERT_GT(preview->Pieces(), 0);
    }
    // The container of the pieces. Turning and zooming act on it, so the tests read its rotation
    // and scale.
    engine::Transform* Shape() { return preview->Container.Get(); }
    CubeObject* Piece(std::size_t i) {
        return Shape()->GetChild(i)->GetGameObject()->GetComponent<CubeObject>();
    }
    // Where the piece's centre shows through the main camera; the depth is dropped.
    glm::vec2 OnScreen(CubeObject* cube) {
        const glm::vec3 p = engine::Camera::Main()->WorldToScreenPoint(cube->GetTransform()->Position());
        return {p.x, p.y};
    }
    // Down, MoveTo and Release each run a frame of their own, so the event system sees separate
    // steps and not one merged state.
    void Down(glm::vec2 at) {
        engine::testing::MouseDownOnScreen(at);
        engine.Step();
    }
    void MoveTo(glm::vec2 at) {
        In().InjectMousePosition(at);
        engine.Step();
    }
    void Release(glm::vec2 at) {
        In().InjectMouseUp(at);
        engine.Step();
    }
    engine::InputState& In() { return *engine::InputState::Current(); }

    engine::Ref<game::LevelPreview> preview;
    std::vector<CubeObject*> selected;
};

// First a plain tap, to show that this piece does report, so the empty list after the drags means
// something.
TEST_F(LevelPreviewFlow, ATapOnAPieceReportsItAndDragsTurnTheShapeWithoutATap) {
    ASSERT_NO_FATAL_FAILURE(Open(5));
    CubeObject* lesson = Piece(0);
    ASSERT_TRUE(Press(lesson));
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], lesson);

    for (const glm::vec2 from : {glm::vec2(60.0f, 60.0f), OnScreen(lesson)}) {
        SCOPED_TRACE(from == glm::vec2(60.0f, 60.0f) ? "background" : "on a piece");
        selected.clear();
        const glm::quat before = Shape()->Rotation();
        Down(from);
        MoveTo(from + glm::vec2(150.0f, 0.0f));
        MoveTo(from + glm::vec2(300.0f, 40.0f));
        // Asked of a piece other than the one under the pointer: the lock covers more than the
        // piece being dragged.
        EXPECT_TRUE(Piece(1)->Locked()) << "taps are locked while the drag runs";
        Release(from + glm::vec2(300.0f, 40.0f));
        // A second's worth of frames, so a tap reported late would still be caught.
        engine.Step(60);
        EXPECT_TRUE(selected.empty());
        EXPECT_FALSE(Piece(1)->Locked());
        // The dot product of two rotations is the cosine of half the angle between them, and the
        // sign is dropped because q and -q are the same rotation. Below 0.99 the half angle is
        // over 8 degrees, so the shape has turned by more than 16.
        EXPECT_LT(std::abs(glm::dot(before, Shape()->Rotation())), 0.99f) << "the shape turned";
    }
}

TEST_F(LevelPreviewFlow, TheWheelZoomsAGeneratedLevelButNotAHandMadeOne) {
    // Level 12 stands for the generated levels and level 5 for the hand-made ones.
    for (const int level : {12, 5}) {
        SCOPED_TRACE(level);
        ASSERT_NO_FATAL_FAILURE(Open(level));
        const glm::vec3 before = Shape()->LocalScale();
        In().InjectScroll(-2);
        engine.Step();
        // The same scroll of -2 enlarges the generated level, while the hand-made one must keep
        // exactly its old scale.
        if (level == 5)
            EXPECT_EQ(Shape()->LocalScale(), before);
        else
            EXPECT_GT(Shape()->LocalScale().x, before.x);
    }
}

}  // namespace

// The lessons in a real window (a private Xvfb where there is no screen), written as PNGs to window-shots/
// (or $TUTORIAL_WINDOW_TEST_SHOTS): level 1's finger over its first piece, level 5's hint lesson with the
// hint button lifted and pointed at above its fade, and the room lesson's dim with the edit point above it,
// checked by their pixels.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/ScreenCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTap.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/GameController.h"
#include "game/CoreGame/TopBar/HintButton.h"
#include "game/CoreRoom/RoomSceneController.h"
#include "game/CoreRoom/Tutorial/RoomTutorialController.h"
#include "game/Tutorial/CoreTutorialController.h"
#include "game/Tutorial/TutorialFinger.h"
#include "tests/window/GameInWindow.h"
#include "tests/window/RoomInWindow.h"

// The sanitizer options of this program are set once, in GameWindowTest.cpp.

namespace {

namespace fs = std::filesystem;
using CoreGame::Cube::CubeObject;
using engine::Image;

struct Box {
    int x, y, w, h;  // window pixels, from the top left
};

int CountPixels(const Image& frame, Box box, const std::function<bool(int, int, int)>& test) {
    int n = 0;
    for (int y = std::max(0, box.y); y < std::min(frame.height, box.y + box.h); ++y)
        for (int x = std::max(0, box.x); x < std::min(frame.width, box.x + box.w); ++x)
            if (test(frame.At(x, y, 0), frame.At(x, y, 1), frame.At(x, y, 2))) ++n;
    return n;
}

int Differing(const Image& a, const Image& b, Box box) {
    int n = 0;
    for (int y = std::max(0, box.y); y < std::min(a.height, box.y + box.h); ++y)
        for (int x = std::max(0, box.x); x < std::min(a.width, box.x + box.w); ++x) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(int(a.At(x, y, c)) - int(b.At(x, y, c)));
            if (d > 40) ++n;
        }
    return n;
}

bool Gold(int r, int g, int b) {
    return r > 200 && g > 140 && b < 110;
}
bool NearWhite(int r, int g, int b) {
    return r > 225 && g > 225 && b > 225;
}

class TutorialWindowTest : public window_test::GameInWindow {
  protected:
    TutorialWindowTest() : GameInWindow("tutorial-window-test") {}
    void SetUp() override {
        GameInWindow::SetUp();
        if (IsSkipped()) return;
        shotDir = window_test::ShotFolder("TUTORIAL_WINDOW_TEST_SHOTS", "window-shots");
    }
    // The room scene of a first visit, half a second in: its lesson on its first step.
    static Room::Tutorial::RoomTutorialController* RoomLesson(engine::Engine& engine,
                                                              engine::sdl::SdlBackend& backend) {
        auto* scene = window_test::OpenRoomScene(engine, backend);
        if (!scene) return nullptr;
        window_test::Frames(backend, 30);
        return scene->RoomTutorialController.Get();
    }
    Image Shot(engine::sdl::SdlBackend& backend, const std::string& name) {
        Image frame = backend.ReadFrame();
        const fs::path file = shotDir / (name + ".png");
        EXPECT_TRUE(engine::WritePng(frame, file.string())) << file;
        return frame;
    }
    static Tutorial::CoreTutorialController* Lesson(engine::Engine& engine) {
        auto* c = engine.GetScenes().FindObjectOfType<Cube::GameController>();
        return c ? c->TutorialController.Get() : nullptr;
    }
    // Screen pixels (origin bottom left) to window pixels from the top left.
    static glm::ivec2 Window(const Image& frame, glm::vec2 screen) {
        return {static_cast<int>(screen.x), frame.height - static_cast<int>(screen.y)};
    }

    // The fingertip drawn with the white hand around it, a press there checked to reach the piece, then
    // made by mouse events and the piece's flight run.
    void PressAtFingertip(Tutorial::CoreTutorialController& lesson, const CubeObject& piece,
                          const Image& frame, engine::sdl::SdlBackend& backend) {
        const std::optional<glm::vec2> tip = lesson.Tutorial_1->TipScreenPoint();
        ASSERT_TRUE(tip);
        const glm::ivec2 at = Window(frame, *tip);
        EXPECT_GT(CountPixels(frame, {at.x - 70, at.y - 70, 140, 140}, NearWhite), 600) << "the finger";
        const engine::ui::PressCheck press = engine::ui::CheckPressAt(*tip, *piece.GetGameObject());
        ASSERT_TRUE(press) << press.error;
        ASSERT_TRUE(engine::ui::InjectPress(press));
        window_test::Frames(backend, 90);
    }

    fs::path shotDir;
};

TEST_F(TutorialWindowTest, LevelOnesFingerTipIsOnEachPieceTheLessonWaitsFor) {
    PlayWithEngine(1, 60, [&](engine::Engine& engine, engine::sdl::SdlBackend& backend) {
        Tutorial::CoreTutorialController* lesson = Lesson(engine);
        ASSERT_NE(lesson, nullptr);
        ASSERT_EQ(lesson->cubes.size(), 3u);
        for (int step = 1; step <= 3; ++step) {
            SCOPED_TRACE("tap " + std::to_string(step));
            ASSERT_FALSE(lesson->cubes.empty());
            CubeObject* piece = lesson->cubes.front().Get();
            const Image frame = Shot(backend, step == 1 ? "tutorial-level1-finger"
                                                        : "tutorial-level1-finger-" + std::to_string(step));
            ASSERT_NO_FATAL_FAILURE(PressAtFingertip(*lesson, *piece, frame, backend));
            EXPECT_TRUE(lesson->cubes.empty() || lesson->cubes.front().Get() != piece)
                << "the lesson moved on";
        }
        EXPECT_FALSE(lesson->Tutorial_1->GetGameObject()->ActiveInHierarchy()) << "the tap lesson is over";
    });
}

TEST_F(TutorialWindowTest, LevelFivesHintLessonDrawsTheLiftedButtonAndItsArrowOverTheFade) {
    PlayWithEngine(5, 60, [&](engine::Engine& engine, engine::sdl::SdlBackend& backend) {
        Tutorial::CoreTutorialController* lesson = Lesson(engine);
        ASSERT_NE(lesson, nullptr);
        ASSERT_EQ(lesson->CurrentState(), Tutorial::CoreTutorialState::HIGHLIGHT_HINT);
        ASSERT_TRUE(lesson->Fade->IsEnabled());
        const Image frame = Shot(backend, "tutorial-level5-hint");
        const glm::ivec2 button = Window(frame, glm::vec2(lesson->HintButton->GetTransform()->Position()));
        const glm::ivec2 arrow = Window(frame, glm::vec2(lesson->ArrowLeft->Position()));
        EXPECT_LT(glm::distance(glm::vec2(button), glm::vec2(arrow)), 2.0f);
        // The button (half scale: 85 pixels across), gold, and the gold arrow left of it.
        EXPECT_GT(CountPixels(frame, {button.x - 30, button.y - 30, 60, 60}, Gold), 1500)
            << "the lifted button";
        EXPECT_GT(CountPixels(frame, {button.x - 135, button.y - 12, 60, 24}, Gold), 500) << "the arrow";

        // The lesson's fade is invisible: the scene under it looks as it does once the fade is gone.
        lesson->Fade->SetColor({0.02f, 0.03f, 0.08f, 0.6f});
        window_test::Frames(backend, 2);
        const Image dimmed = Shot(backend, "tutorial-level5-hint-dimmed");
        EXPECT_GT(Differing(frame, dimmed, {20, 300, 200, 200}), 30000) << "the fade covers the screen";
        EXPECT_GT(CountPixels(dimmed, {button.x - 30, button.y - 30, 60, 60}, Gold), 1500)
            << "the lifted button stays above it";
        lesson->Fade->SetColor({0.02f, 0.03f, 0.08f, 0.0f});

        // The presses at the tips: the arrow's on the button, then the finger's on the piece twice.
        const std::optional<glm::vec2> arrowTip = lesson->ArrowTipScreenPoint();
        ASSERT_TRUE(arrowTip);
        const engine::ui::PressCheck hint =
            engine::ui::CheckPressAt(*arrowTip, *lesson->HintButton->GetGameObject());
        ASSERT_TRUE(hint) << hint.error;
        ASSERT_TRUE(engine::ui::InjectPress(hint));
        window_test::Frames(backend, 30);
        ASSERT_EQ(lesson->CurrentState(), Tutorial::CoreTutorialState::HIGHLIGHT_CUBE);
        ASSERT_FALSE(lesson->cubes.empty());
        CubeObject* piece = lesson->cubes.front().Get();
        ASSERT_NO_FATAL_FAILURE(
            PressAtFingertip(*lesson, *piece, Shot(backend, "tutorial-level5-finger"), backend));
        EXPECT_EQ(lesson->CurrentState(), Tutorial::CoreTutorialState::REMOVE_CUBE);
        ASSERT_NO_FATAL_FAILURE(PressAtFingertip(*lesson, *piece, backend.ReadFrame(), backend));
        EXPECT_EQ(lesson->CurrentState(), Tutorial::CoreTutorialState::COMPLETE);
    });
}

TEST_F(TutorialWindowTest, TheRoomLessonDimsTheRoomAndDrawsTheLiftedPointAboveTheDim) {
    PlayWithEngine(3, 1, [&](engine::Engine& engine, engine::sdl::SdlBackend& backend) {
        Room::Tutorial::RoomTutorialController* lesson = RoomLesson(engine, backend);
        ASSERT_NE(lesson, nullptr);
        ASSERT_TRUE(lesson->TempObject);
        ASSERT_TRUE(lesson->Fade->IsEnabled());
        const Image dimmed = Shot(backend, "tutorial-room-dim");
        const glm::ivec2 point = Window(
            dimmed, glm::vec2(engine::Camera::Main()->WorldToScreenPoint(lesson->TempObject->Position())));

        // The same frame without the dim: the room around changes, the lifted point does not.
        lesson->Fade->SetEnabled(false);
        window_test::Frames(backend, 2);
        const Image clear = backend.ReadFrame();
        EXPECT_GT(Differing(dimmed, clear, {20, 20, 100, 100}), 9000) << "the dim covers the room";
        EXPECT_LT(Differing(dimmed, clear, {point.x - 10, point.y - 10, 20, 20}), 20)
            << "the point is above it";
        lesson->Fade->SetEnabled(true);
    });
}

TEST_F(TutorialWindowTest, TheRoomLessonsArrowsPointAtWhatIsPressedAndApplyStaysOnTheScreen) {
    PlayWithEngine(3, 1, [&](engine::Engine& engine, engine::sdl::SdlBackend& backend) {
        Room::Tutorial::RoomTutorialController* lesson = RoomLesson(engine, backend);
        ASSERT_NE(lesson, nullptr);
        using State = Room::Tutorial::RoomTutorialController::RoomTutorialState;
        // At the arrow's tip: the edit point, then the last colour, then Apply (40 frames: the panel slides
        // in).
        const State after[] = {State::STEP_2, State::WAIT_STEP_3, State::STEP_3};
        const char* shots[] = {"tutorial-room-point", "tutorial-room-colour", "tutorial-room-apply"};
        for (int step = 0; step < 3; ++step) {
            SCOPED_TRACE(shots[step]);
            engine::GameObject* lifted =
                step == 2 ? lesson->ApplyButton->GetGameObject()
                          : (lesson->TempObject ? lesson->TempObject->GetGameObject() : nullptr);
            ASSERT_NE(lifted, nullptr);
            ASSERT_TRUE(lesson->IsLifted(lifted));
            const Image frame = Shot(backend, shots[step]);
            const std::optional<glm::vec2> tip = lesson->ArrowTipScreenPoint();
            ASSERT_TRUE(tip);
            const glm::ivec2 at = Window(frame, *tip);
            EXPECT_GT(CountPixels(frame, {at.x - 60, at.y - 20, 60, 40}, Gold), 300) << "the arrow's head";
            const engine::ui::PressCheck press = engine::ui::CheckPressAt(*tip, *lifted);
            ASSERT_TRUE(press) << press.error;
            ASSERT_TRUE(engine::ui::InjectPress(press));
            window_test::Frames(backend, 40);
            EXPECT_EQ(lesson->CurrentState(), after[step]);
        }
    });
}

}  // namespace

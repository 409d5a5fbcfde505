// The core tutorial on the real puzzle scene, headless, driven by injected pointer events only: level 1's
// tap lesson and drag lesson, level 5's hint lesson through its machine, a restart in the middle of it,
// and the log lines of the triggers the machine does not take.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "autoplay/AutoplayBot.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenTap.h"
#include "game/CoreGame/Cube/BgRotator.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/Cube/CubesContainer.h"
#include "game/CoreGame/Cube/ToysRotator.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/CoreGame/TopBar/HintButton.h"
#include "game/CoreGame/TopBar/TopBar.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/GamePrefs.h"
#include "game/Popups/Pause/PausePopup.h"
#include "game/Popups/Victory/VictoryPopup.h"
#include "game/Tutorial/CoreTutorialController.h"
#include "game/Tutorial/TutorialCubes.h"
#include "game/Tutorial/TutorialDragSurface.h"
#include "game/Tutorial/TutorialFinger.h"
#include "tests/game/Popups/PopupFlow.h"
#include "tests/game/Tutorial/LessonFlow.h"
#include "tests/game/Tutorial/ScreenBox.h"

namespace {

using CoreGame::Cube::CubeObject;
using Tutorial::CoreTutorialState;
using Tutorial::CoreTutorialTrigger;
using Tutorial::Signals::TutorialEndedSignal;
using Tutorial::Signals::TutorialStartedSignal;

class CoreTutorialFlow : public testing_game::PopupScene {
  protected:
    void Play(int level) {
        Store().SetInt(DataModel::GamePrefs::LEVEL, level);
        Store().SetInt(DataModel::GamePrefs::RATED, 1);  // no rate-us popup over level 4
        StartScene(ContentMeta(), 0);
        // Who says what, in order: the lesson's steps as the puzzle hears them.
        Bus().Subscribe<TutorialStartedSignal>(
            &said, std::function<void(const TutorialStartedSignal*)>([this](const TutorialStartedSignal* s) {
                said.push_back("started " + std::to_string(s ? s->Step : -1));
            }));
        Bus().Subscribe<TutorialEndedSignal>(
            &said, std::function<void(const TutorialEndedSignal*)>([this](const TutorialEndedSignal* s) {
                said.push_back("ended " + std::to_string(s ? s->Step : -1));
            }));
    }
    Tutorial::CoreTutorialController& Lesson() { return *Controller().TutorialController; }
    Quillo::HintButton& Hint() { return *Lesson().HintButton; }
    engine::ui::Button* HintPress() { return Hint().GetComponent<engine::ui::Button>(); }
    bool FingerShows() { return Lesson().Tutorial_1->GetGameObject()->ActiveInHierarchy(); }
    bool DragSurfaceShows() { return Lesson().Tutorial_2->GetGameObject()->ActiveInHierarchy(); }
    bool TurningLocked() { return Controller().BgRotator->Locked(); }
    std::vector<CubeObject*> Pieces() { return Controller().Board().allCubes; }
    std::vector<CubeObject*> Listed() {
        std::vector<CubeObject*> out;
        for (const auto& c :
             Controller().Container->GetGameObject()->GetComponent<Tutorial::TutorialCubes>()->Cubes)
            out.push_back(c.Get());
        return out;
    }
    bool OnBoard(const CubeObject* piece) {
        for (CubeObject* p : Pieces())
            if (p == piece) return true;
        return false;
    }
    int TutorLockedCount() {
        int n = 0;
        for (CubeObject* p : Pieces()) n += p->TutorLocked() ? 1 : 0;
        return n;
    }

    // A press at the fingertip, checked to reach the piece the lesson waits for, then made.
    void PressAtFingertip(const CubeObject* piece) {
        ASSERT_TRUE(FingerShows());
        const std::optional<glm::vec2> tip = Lesson().Tutorial_1->TipScreenPoint();
        ASSERT_TRUE(tip);
        const engine::ui::PressCheck press = engine::ui::CheckPressAt(*tip, *piece->GetGameObject());
        ASSERT_TRUE(press) << press.error;
        ASSERT_TRUE(engine::ui::InjectPress(press));
        engine.Step(2);
        engine.Advance(1.0);
    }

    // Holds entries such as "started 1" and "ended 1" in the order they arrive. Its address is
    // also what both subscriptions are registered with.
    std::vector<std::string> said;
};

TEST_F(CoreTutorialFlow, APressAtTheFingertipReachesEachPieceLevelOnesLessonWaitsFor) {
    Play(1);
    ASSERT_TRUE(WaitPlaying());
    const std::vector<CubeObject*> listed = Listed();
    ASSERT_EQ(listed.size(), 3u);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE("listed piece " + std::to_string(i));
        ASSERT_NO_FATAL_FAILURE(PressAtFingertip(listed[i]));
        EXPECT_FALSE(OnBoard(listed[i]));
    }
    EXPECT_EQ(said, (std::vector<std::string>{"started 1", "ended 1", "started 2"}));
}

TEST_F(CoreTutorialFlow, LevelFivesHintButtonKeepsItsPlaceAndThePressesAtTheTipsReachWhatTheLessonWaitsFor) {
    Play(5);
    ASSERT_TRUE(WaitPlaying());
    ASSERT_EQ(Lesson().CurrentState(), CoreTutorialState::HIGHLIGHT_HINT);
    engine::GameObject* button = Hint().GetGameObject();
    const auto lifted = testing_game::ScreenBoxOf(button);
    ASSERT_TRUE(lifted);
    EXPECT_TRUE(testing_game::OnScreen(*lifted));
    const std::optional<glm::vec2> tip = Lesson().ArrowTipScreenPoint();
    ASSERT_TRUE(tip);
    const engine::ui::PressCheck press = engine::ui::CheckPressAt(*tip, *button);
    ASSERT_TRUE(press) << press.error;
    ASSERT_TRUE(engine::ui::InjectPress(press));
    engine.Step(2);
    ASSERT_EQ(Lesson().CurrentState(), CoreTutorialState::HIGHLIGHT_CUBE);
    EXPECT_TRUE(testing_game::SameBox(*lifted, *testing_game::ScreenBoxOf(button))) << "put back";

    CubeObject* piece = Listed().front();
    ASSERT_NO_FATAL_FAILURE(PressAtFingertip(piece));
    EXPECT_EQ(Lesson().CurrentState(), CoreTutorialState::REMOVE_CUBE);
    ASSERT_NO_FATAL_FAILURE(PressAtFingertip(piece));
    EXPECT_EQ(Lesson().CurrentState(), CoreTutorialState::COMPLETE);
    EXPECT_FALSE(OnBoard(piece));
}

TEST_F(CoreTutorialFlow, LevelOneTeachesTheListedTapsInOrderWithTurningLockedThenOneDrag) {
    engine::ScopedLogCapture log;
    Play(1);
    int* taps = Count<Cube::Signals::CubeSelectedSignal>();
    ASSERT_TRUE(WaitPlaying());
    EXPECT_TRUE(log.Contains("UnhandledTriggerAction State: WAIT, Trigger: LevelStarted"));
    EXPECT_EQ(said, std::vector<std::string>{"started 1"});
    EXPECT_TRUE(Controller().tutorialIsRunning);
    EXPECT_TRUE(Hint().IsLocked()) << "a run from level 1 keeps the hint for level 5";

    const std::vector<CubeObject*> listed = Listed();
    ASSERT_EQ(listed.size(), 3u);
    CubeObject* leftOver = Pieces().back();
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE("listed piece " + std::to_string(i));
        EXPECT_TRUE(FingerShows());
        EXPECT_TRUE(TurningLocked());
        EXPECT_FALSE(listed[i]->TutorLocked());
        EXPECT_EQ(TutorLockedCount(), static_cast<int>(Pieces().size()) - 1) << "the others are held back";
        // A tap on a held piece reaches nothing; the pointed one leaves.
        const int before = *taps;
        ASSERT_TRUE(Press(leftOver));
        EXPECT_EQ(*taps, before);
        EXPECT_TRUE(OnBoard(leftOver));
        ASSERT_TRUE(Press(listed[i]));
        EXPECT_FALSE(OnBoard(listed[i]));
    }
    // The tap lesson ends before the drag lesson begins; every piece is free again, turning too.
    EXPECT_EQ(said, (std::vector<std::string>{"started 1", "ended 1", "started 2"}));
    EXPECT_FALSE(FingerShows());
    EXPECT_TRUE(DragSurfaceShows());
    EXPECT_FALSE(TurningLocked());
    EXPECT_EQ(TutorLockedCount(), 0);
    EXPECT_TRUE(Controller().tutorialIsRunning);

    // The surface takes every press until its drag: the last piece does not show to a tap, and a tap
    // where it stands does nothing yet.
    EXPECT_FALSE(engine::ui::VisiblePoint(*leftOver->GetGameObject()));
    ASSERT_TRUE(PressCovered(leftOver));
    EXPECT_TRUE(OnBoard(leftOver));
    const glm::quat before = Controller().Container->Rotation();
    Cube::BotTutorial player([this](int frames) { engine.Step(frames); });
    player.Drag();
    engine.Advance(0.5);
    EXPECT_LT(std::abs(glm::dot(before, Controller().Container->Rotation())), 0.9999f)
        << "the drag turned it";
    EXPECT_EQ(said.back(), "ended 2");
    EXPECT_FALSE(DragSurfaceShows());
    EXPECT_FALSE(Controller().tutorialIsRunning);
    EXPECT_TRUE(Press(leftOver));
    EXPECT_FALSE(OnBoard(leftOver));
}

// FollowLessons returns one entry per move, so both runs must give four. A second run with fewer
// would mean that the restart kept part of the first one's progress.
TEST_F(CoreTutorialFlow, ARestartOfLevelOneRunsBothLessonsAgain) {
    Play(1);
    ASSERT_TRUE(WaitPlaying());
    ASSERT_EQ(testing_game::FollowLessons(engine).size(), 4u);
    // Without this the "ended 2" of the first run would still be in the list, and the checks after
    // the restart could not tell the runs apart.
    said.clear();
    ASSERT_TRUE(testing_game::OpenPauseFromTopBar(engine, Controller().TopBar.Get()));
    auto* pause = engine::SceneManager::Current()->FindObjectOfType<Cube::Popups::Pause::PausePopup>(true);
    ASSERT_TRUE(Press(testing_game::ButtonAtPath(pause, "RestartButton")));
    ASSERT_TRUE(WaitPlaying());
    EXPECT_EQ(said, std::vector<std::string>{"started 1"});
    EXPECT_TRUE(FingerShows());
    EXPECT_EQ(testing_game::FollowLessons(engine).size(), 4u) << "three pointed taps and the drag";
    EXPECT_EQ(said.back(), "ended 2");
}

TEST_F(CoreTutorialFlow, LevelOneWithoutAListOfLessonPiecesGoesStraightToTheDragLesson) {
    Play(1);
    // Has to stand between Play, which creates the controller, and WaitPlaying, during which the
    // level is built from this name.
    Controller().FirstLevelContainerPrefab = "NoSuchContainer";  // the level is generated: no list
    engine::ScopedLogCapture log;
    ASSERT_TRUE(WaitPlaying());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "lists no lesson pieces"));
    // The tap lesson still announces its start and its end although it has nothing to point at, so
    // a listener that pairs the two signals stays balanced.
    EXPECT_EQ(said, (std::vector<std::string>{"started 1", "ended 1", "started 2"}));
    EXPECT_FALSE(FingerShows());
    EXPECT_TRUE(DragSurfaceShows());
    EXPECT_EQ(TutorLockedCount(), 0);
    // The single move left is the drag.
    EXPECT_EQ(testing_game::FollowLessons(engine).size(), 1u);
    EXPECT_FALSE(Controller().tutorialIsRunning);
}

TEST_F(CoreTutorialFlow, LevelFiveTeachesTheHintThroughItsMachineWithEveryOtherPressHeldBack) {
    engine::ScopedLogCapture log;
    Play(5);
    Services::GameDataModel->SetHints(0);
    int* taps = Count<Cube::Signals::CubeSelectedSignal>();
    ASSERT_TRUE(WaitPlaying());

    // HIGHLIGHT_HINT: the start hints, the button unlocked and lifted above an invisible fade.
    EXPECT_EQ(Lesson().CurrentState(), CoreTutorialState::HIGHLIGHT_HINT);
    EXPECT_FALSE(log.Contains("UnhandledTriggerAction"));
    EXPECT_EQ(Services::GameDataModel->hints, ContentMeta()->StartHintsValue);
    EXPECT_FALSE(Hint().IsLocked());
    EXPECT_TRUE(Lesson().IsLifted(Hint().GetGameObject()));
    EXPECT_TRUE(Lesson().Fade->IsEnabled());
    EXPECT_FLOAT_EQ(Lesson().Fade->Color().a, 0.0f);
    EXPECT_TRUE(Lesson().ArrowLeft->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(Controller().tutorialIsRunning);
    // A press anywhere else reaches nothing: not a piece, not the pause button.
    const std::size_t count = Pieces().size();
    for (CubeObject* p : Pieces()) EXPECT_TRUE(PressCovered(p));
    EXPECT_EQ(*taps, 0);
    EXPECT_EQ(Pieces().size(), count);
    ASSERT_TRUE(PressCovered(testing_game::ButtonAtPath(Controller().TopBar.Get(), "PauseButton")));
    engine.Advance(0.5);
    EXPECT_FALSE(IsOpen<Cube::Popups::Pause::PausePopup>());

    // HIGHLIGHT_CUBE: the button goes back and can not take the armed hint back; one piece is free.
    ASSERT_TRUE(Press(HintPress()));
    EXPECT_EQ(Lesson().CurrentState(), CoreTutorialState::HIGHLIGHT_CUBE);
    EXPECT_TRUE(Controller().ReverseCube());
    EXPECT_FALSE(Lesson().IsLifted(Hint().GetGameObject()));
    EXPECT_FALSE(Lesson().Fade->IsEnabled());
    EXPECT_FALSE(HintPress()->Interactable());
    EXPECT_TRUE(TurningLocked());
    EXPECT_TRUE(FingerShows());
    CubeObject* lesson = Listed().front();
    EXPECT_FALSE(lesson->TutorLocked());
    EXPECT_EQ(TutorLockedCount(), static_cast<int>(count) - 1);

    // REMOVE_CUBE: the tap turns it round and spends the hint; the finger stays.
    const auto type = lesson->Type();
    ASSERT_TRUE(Press(lesson));
    EXPECT_EQ(Lesson().CurrentState(), CoreTutorialState::REMOVE_CUBE);
    EXPECT_EQ(lesson->Type(), CoreGame::Cube::Opposite(type));
    EXPECT_EQ(Services::GameDataModel->hints, ContentMeta()->StartHintsValue - 1);
    EXPECT_TRUE(FingerShows());

    // COMPLETE: it flies, and everything is let go.
    ASSERT_TRUE(Press(lesson));
    EXPECT_EQ(Lesson().CurrentState(), CoreTutorialState::COMPLETE);
    EXPECT_FALSE(OnBoard(lesson));
    EXPECT_FALSE(FingerShows());
    EXPECT_FALSE(TurningLocked());
    EXPECT_EQ(TutorLockedCount(), 0);
    EXPECT_TRUE(HintPress()->Interactable());
    EXPECT_EQ(said, std::vector<std::string>{}) << "the hint lesson says nothing to the puzzle";

    // The triggers it no longer takes are logged and change nothing.
    Bus().Fire(Tutorial::Signals::TutorialTriggerSignal<CoreTutorialTrigger>(CoreTutorialTrigger::GoToHome));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info, "UnhandledTriggerAction State: COMPLETE, Trigger: GoToHome"));
    EXPECT_EQ(Lesson().CurrentState(), CoreTutorialState::COMPLETE);
}

TEST_F(CoreTutorialFlow, ARestartOfLevelFiveMidLessonLeavesNothingDanglingAndTwoTapsFinishIt) {
    Play(5);
    ASSERT_TRUE(WaitPlaying());
    ASSERT_TRUE(Press(HintPress()));
    ASSERT_EQ(Lesson().CurrentState(), CoreTutorialState::HIGHLIGHT_CUBE);

    // The pause works in the lesson; its Restart builds the level anew under the pointed piece.
    engine::ScopedLogCapture log;
    ASSERT_TRUE(testing_game::OpenPauseFromTopBar(engine, Controller().TopBar.Get()));
    auto* pause = engine::SceneManager::Current()->FindObjectOfType<Cube::Popups::Pause::PausePopup>(true);
    ASSERT_TRUE(Press(testing_game::ButtonAtPath(pause, "RestartButton")));
    ASSERT_TRUE(WaitPlaying());
    EXPECT_TRUE(log.Contains("UnhandledTriggerAction State: HIGHLIGHT_CUBE, Trigger: LevelStarted"))
        << "not repeated";
    EXPECT_EQ(Lesson().CurrentState(), CoreTutorialState::HIGHLIGHT_CUBE);
    EXPECT_EQ(Lesson().CubesContainer.Get(),
              Controller().Container->GetGameObject()->GetComponent<Cube::CubesContainer>())
        << "the new shape";
    for (const auto& c : Lesson().cubes) EXPECT_FALSE(c) << "the old pieces read as gone";
    EXPECT_EQ(TutorLockedCount(), 0) << "the new pieces are not held back";

    // Any two taps walk the machine to its end.
    for (int i = 0; i < 2; ++i) {
        CubeObject* free = nullptr;
        for (CubeObject* p : Pieces())
            if (Controller().Board().IsFree(*p) && engine::ui::VisiblePoint(*p->GetGameObject())) {
                free = p;
                break;
            }
        ASSERT_TRUE(Press(free));
    }
    EXPECT_EQ(Lesson().CurrentState(), CoreTutorialState::COMPLETE);
    EXPECT_FALSE(FingerShows());
    EXPECT_FALSE(TurningLocked());
    EXPECT_TRUE(HintPress()->Interactable());
}

// The scene was started on level 4, so the machine exists but is still in WAIT when the popup's
// button sends its trigger.
TEST_F(CoreTutorialFlow, TheVictoryPopupsHomeIsLoggedAsAnUnhandledGoToHome) {
    Play(4);
    Cube::AutoplayBot bot(engine.Backend());
    ASSERT_TRUE(bot.PlayLevel().won);
    ASSERT_TRUE(IsOpen<Popups::VictoryPopup>());
    // The newest window is last in the list. The cast gives null if some other popup lies on top,
    // which the next assertion catches.
    auto* victory =
        dynamic_cast<Popups::VictoryPopup*>(Cube::Popups::PopupsManager::Instance->OpenWindows().back());
    ASSERT_NE(victory, nullptr);
    engine.Advance(0.5);  // its scale-in
    // Opened after the win, so the line can only come from the Home press.
    engine::ScopedLogCapture log;
    ASSERT_TRUE(Press(victory->GoToHomeButton.Get()));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info, "UnhandledTriggerAction State: WAIT, Trigger: GoToHome"));
    EXPECT_EQ(Lesson().CurrentState(), CoreTutorialState::WAIT);
}

// With no machine there is nothing to receive LevelStarted, so the log line seen on level 1 must
// be missing here.
TEST_F(CoreTutorialFlow, ASceneStartedPastLevelFiveHasNoMachineNoLockAndNoLog) {
    engine::ScopedLogCapture log;
    Play(6);
    ASSERT_TRUE(WaitPlaying());
    EXPECT_EQ(Lesson().CoreTutorialHintStateMachine, nullptr);
    EXPECT_FALSE(Hint().IsLocked());
    EXPECT_FALSE(log.Contains("UnhandledTriggerAction"));
    EXPECT_FALSE(FingerShows());
    EXPECT_FALSE(DragSurfaceShows());
}

}  // namespace

/*
 * Finds the lesson controller in the current scene, works out which object the lesson has lifted
 * or points at, and makes one move for it. The core game's controller is looked for first, and the
 * room's is tried only when there is none. Taps go through the shared press member, which is given
 * both the point and the object it has to reach, while the drag injects raw mouse events and steps
 * frames between them. An empty result means that no move was reported.
 */
#include "autoplay/BotTutorial.h"

#include <optional>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ScreenTap.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/TopBar/HintButton.h"
#include "game/CoreRoom/Tutorial/RoomTutorialController.h"
#include "game/Tutorial/CoreTutorialController.h"
#include "game/Tutorial/TutorialDragSurface.h"
#include "game/Tutorial/TutorialFinger.h"

namespace Cube {

namespace {

// A missing part counts as not shown, so callers can pass an unset reference.
bool Shows(const engine::Component* part) {
    return part && part->GetGameObject()->ActiveInHierarchy();
}

const char* LessonName(const Tutorial::CoreTutorialController& t) {
    using S = Tutorial::CoreTutorialState;
    if (!t.CoreTutorialHintStateMachine || t.CurrentState() == S::WAIT || t.CurrentState() == S::COMPLETE)
        return "tap lesson";
    return "hint lesson";
}

}  // namespace

void BotTutorial::Drag() {
    engine::InputState* input = engine::InputState::Current();
    if (!input) return;
    const glm::vec2 screen(engine::Input::ScreenSize());
    const glm::vec2 from{screen.x * 0.3f, screen.y * 0.5f};
    // A drag starts on whatever is there, but on the screen; the refused check is kept like a press's.
    if (const engine::ui::PressCheck start = engine::ui::CheckOnScreen(from); !start) {
        press.Press(start);
        return;
    }
    input->InjectMouseDown(from);
    press.Frames(1);
    // On a screen 1000 wide the pointer goes from x 300 through 400, 500 and 600 to 700, with a
    // frame at each stop, so the game sees a movement and not one jump. The release repeats the
    // last point.
    for (int step = 1; step <= 4; ++step) {
        input->InjectMousePosition(from + glm::vec2(screen.x * 0.1f * static_cast<float>(step), 0.0f));
        press.Frames(1);
    }
    input->InjectMouseUp(from + glm::vec2(screen.x * 0.4f, 0.0f));
    press.Frames(2);
}

bool BotTutorial::RoomLessonRunning() {
    using S = Room::Tutorial::RoomTutorialController::RoomTutorialState;
    auto* scenes = engine::SceneManager::Current();
    auto* tutorial =
        scenes ? scenes->FindObjectOfType<Room::Tutorial::RoomTutorialController>(true) : nullptr;
    if (!tutorial) return false;
    const S state = tutorial->CurrentState();
    // Relies on the order of the enum: a state inserted between these two counts as running too.
    return state >= S::STEP_1 && state <= S::WAIT_STEP_3;
}

std::string BotTutorial::FollowRoom() {
    using S = Room::Tutorial::RoomTutorialController::RoomTutorialState;
    auto* scenes = engine::SceneManager::Current();
    auto* tutorial =
        scenes ? scenes->FindObjectOfType<Room::Tutorial::RoomTutorialController>(true) : nullptr;
    if (!tutorial) return {};
    engine::Transform* lifted = nullptr;
    // There is no break, so if both objects are lifted the Apply button, later in the list, wins.
    for (engine::Transform* t : {tutorial->TempObject.Get(), tutorial->ApplyButton.Get()})
        if (t && tutorial->IsLifted(t->GetGameObject())) lifted = t;
    if (!lifted) return {};
    // The state only chooses the wording, the press goes to whatever is lifted. It is read before
    // the press, which can move the lesson on.
    const S state = tutorial->CurrentState();
    const std::string shown = state == S::STEP_1
                                  ? "the edit point \"" + lifted->GetGameObject()->GetName() + "\""
                              : state == S::STEP_2 ? std::string("the panel's last colour")
                                                   : std::string("Apply");
    const std::optional<glm::vec2> tip = tutorial->ArrowTipScreenPoint();
    if (!press.PressAt(tip, lifted->GetGameObject(), "the arrow")) return {};
    return "room lesson: the dim lifts " + shown + " with the arrow; tapped its tip " +
           engine::ui::PointText(*tip);
}

std::string BotTutorial::Follow() {
    auto* scenes = engine::SceneManager::Current();
    auto* tutorial = scenes ? scenes->FindObjectOfType<Tutorial::CoreTutorialController>(true) : nullptr;
    // A core controller that asks for nothing ends in an empty string below; the room lesson is
    // not tried then.
    if (!tutorial) return FollowRoom();
    // The order of these checks matters, as the first match is the call's only move: drag surface,
    // then lifted hint button, then finger.
    if (Shows(tutorial->Tutorial_2.Get())) {
        Drag();
        return "drag lesson: the screen asks for a drag; dragged across it";
    }
    if (tutorial->HintButton && tutorial->IsLifted(tutorial->HintButton->GetGameObject())) {
        const std::optional<glm::vec2> tip = tutorial->ArrowTipScreenPoint();
        if (!press.PressAt(tip, tutorial->HintButton->GetGameObject(), "the arrow")) return {};
        return "hint lesson: the hint button is lifted and pointed at; pressed the arrow's tip " +
               engine::ui::PointText(*tip);
    }
    // The press is checked against the first piece in the list, so without one there is nothing to
    // tap.
    if (Shows(tutorial->Tutorial_1.Get()) && !tutorial->cubes.empty() && tutorial->cubes.front()) {
        const std::string lesson = LessonName(*tutorial);  // before the tap moves the lesson on
        const std::optional<glm::vec2> tip = tutorial->Tutorial_1->TipScreenPoint();
        if (!press.PressAt(tip, tutorial->cubes.front()->GetGameObject(), "the finger")) return {};
        return lesson + ": the finger points at a piece; tapped its tip " + engine::ui::PointText(*tip);
    }
    return {};
}

}  // namespace Cube

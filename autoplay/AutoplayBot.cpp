#include "autoplay/AutoplayBot.h"

#include <cstdio>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenTap.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/GameController.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/CoreGame/TopBar/HintButton.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/VictoryPopupStandIn.h"

namespace Cube {

namespace {

using CoreGame::Cube::CubeObject;

// Whether the piece's way would be clear once the armed reverse hint has turned it.
bool FreeWhenReversed(const PuzzleBoard<CubeObject>& board, const CubeObject& cube) {
    const MoveRule::TapPreview turned = board.Preview(cube);
    return turned.outcome == TapOutcome::Reversed &&
           MoveRule::IsFree(board.objectsMatrix, cube.ShapeType(), turned.type, turned.cells);
}

std::optional<glm::vec2> VisiblePoint(const CubeObject& cube) {
    return engine::ui::VisiblePoint(*cube.GetGameObject());
}

}  // namespace

AutoplayBot::AutoplayBot(engine::HeadlessBackend& backend) : backend(backend) {}

GameController* AutoplayBot::Controller() const {
    auto* scenes = engine::SceneManager::Current();
    return scenes ? scenes->FindObjectOfType<GameController>() : nullptr;
}

void AutoplayBot::Frames(int count) {
    backend.StepFrames(count);
}

bool AutoplayBot::WaitUntil(bool (*ready)(const GameController&), double seconds) {
    const double end = engine::Time::UnscaledTime() + seconds;
    while (engine::Time::UnscaledTime() < end) {
        if (GameController* c = Controller(); c && ready(*c)) return true;
        Frames(1);
    }
    GameController* c = Controller();
    return c && ready(*c);
}

bool AutoplayBot::Press(engine::ui::Button* button) {
    if (!button) return false;
    const std::optional<glm::vec2> at = engine::ui::ScreenPoint(*button);
    if (!at) return false;
    bool clicked = false;
    engine::Ref<engine::ui::Button> keep(button);
    const auto id = button->OnClick().AddListener([&clicked] { clicked = true; });
    Tap(at->x, at->y);
    // The listener goes with the tap; a button destroyed meanwhile took it along.
    if (keep) keep->OnClick().RemoveListener(id);
    return clicked;
}

bool AutoplayBot::PressHint() {
    auto* scenes = engine::SceneManager::Current();
    auto* hint = scenes ? scenes->FindObjectOfType<Quillo::HintButton>() : nullptr;
    return hint && Press(hint->GetComponent<engine::ui::Button>());
}

void AutoplayBot::Tap(float x, float y) {
    engine::InputState* input = engine::InputState::Current();
    if (!input) return;
    input->InjectMouseDown({x, y});
    input->InjectMouseUp({x, y});
    Frames(2);  // the press frame, then the release that clicks
}

AutoplayResult AutoplayBot::PlayLevel() {
    AutoplayResult result;
    if (!WaitUntil([](const GameController& c) { return c.IsPlaying(); }, 60.0)) {
        result.failure = "the level did not stand";
        return result;
    }
    // The loading overlay fades out before anything under it can be tapped.
    Frames(static_cast<int>(1.0 / backend.FrameDuration()));
    GameController* controller = Controller();
    auto& model = *Services::GameDataModel;
    result.level = model.level;
    result.pieces = static_cast<int>(controller->Board().allCubes.size());
    const double start = engine::Time::UnscaledTime();
    const int hintsBefore = model.hints;
    int earned = 0;
    int turns = 0;
    const int tapLimit = result.pieces * maxTapsPerPiece + 50;

    while ((controller = Controller()) && !controller->LevelWon()) {
        const auto& board = controller->Board();
        if (board.allCubes.empty()) {
            // Every piece is on its way out; the win comes with a flight's end.
            WaitUntil([](const GameController& c) { return c.LevelWon(); }, 5.0);
            break;
        }
        if (result.taps > tapLimit) {
            result.failure = "more than " + std::to_string(tapLimit) + " taps";
            break;
        }
        const std::vector<CubeObject*> pieces = board.allCubes;
        if (!controller->ReverseCube()) {
            bool anyFree = false;
            std::optional<glm::vec2> at;
            for (CubeObject* p : pieces) {
                if (!board.IsFree(*p)) continue;
                anyFree = true;
                if ((at = VisiblePoint(*p))) break;
            }
            if (at) {
                Tap(at->x, at->y);
                ++result.taps;
                turns = 0;
                continue;
            }
            if (anyFree && turns < 8) {
                // The clear pieces are hidden: turn the shape a quarter, about y, then about x.
                engine::Transform* shape =
                    controller->Container ? controller->Container->GetParent() : nullptr;
                if (shape) {
                    const glm::vec3 axis = turns < 4 ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
                    shape->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), axis) *
                                            shape->LocalRotation());
                }
                ++turns;
                Frames(1);
                continue;
            }
            // Stuck: arm a reverse hint, earning one by video when none is left. A video that is not
            // ready yet fails at once; the player tries again a little later.
            if (model.hints <= 0) {
                for (int attempt = 0; attempt < 5 && model.hints <= 0; ++attempt) {
                    if (!PressHint()) break;
                    const double until = engine::Time::UnscaledTime() + 8.0;
                    while (model.hints <= 0 && engine::Time::UnscaledTime() < until) Frames(1);
                }
                if (model.hints <= 0) {
                    result.failure = "stuck with no hint, and the video paid none";
                    break;
                }
                earned += model.hints;
            }
            if (!PressHint()) {
                result.failure = "the hint button could not be pressed";
                break;
            }
            if (!(controller = Controller()) || !controller->ReverseCube()) {
                result.failure = "the hint did not arm";
                break;
            }
        }
        // Reverse-hint mode: turn a piece that is then free, else any piece that shows.
        std::optional<glm::vec2> at;
        for (CubeObject* p : pieces)
            if (FreeWhenReversed(board, *p) && (at = VisiblePoint(*p))) break;
        if (!at)
            for (CubeObject* p : pieces)
                if ((at = VisiblePoint(*p))) break;
        if (!at) {
            result.failure = "no piece shows on the screen";
            break;
        }
        Tap(at->x, at->y);
        ++result.taps;
    }
    controller = Controller();
    result.won = controller && controller->LevelWon();
    result.hints = hintsBefore + earned - model.hints;
    result.seconds = engine::Time::UnscaledTime() - start;
    if (!result.won && result.failure.empty()) result.failure = "the level was not won";
    return result;
}

bool AutoplayBot::NextLevel(std::string* failure) {
    auto fail = [failure](const char* why) {
        if (failure) *failure = why;
        return false;
    };
    ::Popups::VictoryPopupStandIn* victory = nullptr;
    if (auto* popups = Popups::PopupsManager::Instance.Get())
        for (Popups::Popup* open : popups->OpenWindows())
            if (auto* v = dynamic_cast<::Popups::VictoryPopupStandIn*>(open)) victory = v;
    if (!victory) return fail("no victory popup is open");
    // It scales in before its button can be hit where it stands.
    const double until = engine::Time::UnscaledTime() + 0.5;
    while (engine::Time::UnscaledTime() < until) Frames(1);
    if (!Press(victory->NextButton.Get())) return fail("the Next button could not be pressed");
    return true;
}

std::string AutoplayBot::Line(const AutoplayResult& r) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", r.seconds);
    std::string line = "level " + std::to_string(r.level) + ": " + std::to_string(r.pieces) + " pieces, " +
                       std::to_string(r.taps) + " taps, " + std::to_string(r.hints) + " hints, " + seconds +
                       " s";
    if (!r.won) line += " - not won: " + r.failure;
    return line;
}

int RunAutoplay(engine::HeadlessBackend& backend, int levels) {
    AutoplayBot bot(backend);
    for (int i = 0; i < levels; ++i) {
        const AutoplayResult result = bot.PlayLevel();
        std::printf("%s\n", AutoplayBot::Line(result).c_str());
        std::fflush(stdout);
        if (!result.won) return 1;
        std::string failure;
        if (i + 1 < levels && !bot.NextLevel(&failure)) {
            std::printf("level %d: no way on - %s\n", result.level, failure.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace Cube

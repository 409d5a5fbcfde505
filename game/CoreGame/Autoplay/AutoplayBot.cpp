/*
 * Plays levels through injected mouse input on a headless backend and reports how each went.
 * RunAutoplay alternates PlayLevel and NextLevel; PlayLevel taps free pieces that can be hit on
 * the screen, turns the shape when they are hidden, and falls back on reverse hints when stuck.
 * Time passes for the bot through Frames, so each wait is a loop that steps frames and checks
 * again. Since stepping a frame can change the scene, the controller is looked up anew after waits
 * instead of being kept.
 */
#include "game/CoreGame/Autoplay/AutoplayBot.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/GameController.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/CoreGame/TopBar/HintButtonStandIn.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/VictoryPopupStandIn.h"

namespace Cube {

namespace {

using CoreGame::Cube::CubeObject;
using CoreGame::Cube::Opposite;

}  // namespace

// Its centre first, then points towards the corners of its box.
std::optional<glm::vec2> AutoplayBot::VisiblePoint(CubeObject& cube) {
    // Returns the first sample point where a tap would really reach this cube, or nullopt when it
    // is covered, off the screen or has no collider.
    engine::Camera* camera = engine::Camera::Main();
    auto* collider = cube.GetGameObject()->GetComponentInChildren<engine::BoxCollider>();
    if (!camera || !collider) return std::nullopt;
    // The real half extent is 0.5 of the size, so 0.35 puts the samples 70% of the way to the
    // corners: a box of size 1 is probed at 0.35, clear of its edges at 0.5.
    const glm::vec3 half = collider->Size() * 0.35f;
    const glm::vec3 offsets[] = {{0, 0, 0},
                                 {half.x, half.y, half.z},
                                 {-half.x, half.y, half.z},
                                 {half.x, -half.y, half.z},
                                 {-half.x, -half.y, half.z},
                                 {half.x, half.y, -half.z},
                                 {-half.x, half.y, -half.z},
                                 {half.x, -half.y, -half.z},
                                 {-half.x, -half.y, -half.z}};
    const glm::ivec2 screen = camera->ScreenSize();
    for (const glm::vec3& offset : offsets) {
        // The offsets are in the collider's own space, so the samples follow the piece as the
        // shape is turned.
        const glm::vec3 world = collider->GetTransform()->TransformPoint(collider->Center() + offset);
        const glm::vec3 point = camera->WorldToScreenPoint(world);
        // Drops points behind the camera and those within a pixel of the screen's border.
        if (point.z <= 0.0f || point.x < 1 || point.y < 1 || point.x > screen.x - 1 || point.y > screen.y - 1)
            continue;
        engine::RaycastHit hit;
        // The ray must meet this very cube first; a hit on another piece means that piece would
        // take the tap.
        if (!engine::Physics::Raycast(camera->ScreenPointToRay({point.x, point.y}), hit) || !hit.collider ||
            hit.collider->GetComponentInParent<CubeObject>(true) != &cube)
            continue;
        // Nothing on the screen above it either, such as the hint button.
        if (engine::EventSystem* events = engine::EventSystem::Current()) {
            engine::PointerEventData probe;
            probe.position = {point.x, point.y};
            std::vector<engine::RaycastResult> hits;
            events->RaycastAll(probe, hits);
            // An empty list, or one led by this cube, lets the point through; anything else in
            // front would receive the tap instead.
            if (!hits.empty() && hits.front().gameObject &&
                hits.front().gameObject->GetComponentInParent<CubeObject>(true) != &cube)
                continue;
        }
        return glm::vec2(point.x, point.y);
    }
    return std::nullopt;
}

std::optional<glm::vec2> AutoplayBot::ScreenPoint(const engine::ui::Button& button) {
    engine::GameObject* go = button.GetGameObject();
    auto* rect = go->GetComponent<engine::ui::RectTransform>();
    engine::ui::Canvas* canvas = engine::ui::Canvas::RootCanvasOf(go);
    if (!go->ActiveInHierarchy() || !rect || !canvas) return std::nullopt;
    glm::vec3 centre(0.0f);
    // The mean of the four corners is the middle of the rectangle, wherever its pivot lies.
    for (const glm::vec3& corner : rect->GetWorldCorners()) centre += corner * 0.25f;
    const glm::vec3 screen = canvas->WorldToScreen(centre);
    return glm::vec2(screen.x, screen.y);
}

namespace {

// Whether the piece's way would be clear once a reverse hint has turned it.
bool FreeWhenReversed(const PuzzleBoard<CubeObject>& board, const CubeObject& cube) {
    // Works on a copy, so the board and the piece stay untouched. For a 1x2 piece the two cells
    // trade places, because its front is worked out from their order and the reversed piece leads
    // with its other end.
    std::vector<Cell> cells = cube.Position;
    if (cube.ShapeType() == CubeShapeType::CUBE_1x2 && cells.size() >= 2) std::swap(cells[0], cells[1]);
    return MoveRule::ScanBlockers(board.objectsMatrix, MoveRule::FrontPosition(cube.ShapeType(), cells),
                                  Opposite(cube.Type()))
        .empty();
}

}  // namespace

AutoplayBot::AutoplayBot(engine::HeadlessBackend& backend) : backend(backend) {}

GameController* AutoplayBot::Controller() const {
    // Looked up on each call, and null while no scene manager or controller exists, so callers
    // have to test the result.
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
    // One last look, because the final frame stepped may have brought the condition about just as
    // the time ran out.
    GameController* c = Controller();
    return c && ready(*c);
}

bool AutoplayBot::Press(engine::ui::Button* button) {
    if (!button) return false;
    const std::optional<glm::vec2> at = ScreenPoint(*button);
    if (!at) return false;
    bool clicked = false;
    engine::Ref<engine::ui::Button> keep(button);
    // The listener is the proof that the click arrived: a tap caught by something above the button
    // leaves clicked false. It refers to a local variable, so it must not outlive this call.
    const auto id = button->OnClick().AddListener([&clicked] { clicked = true; });
    Tap(at->x, at->y);
    // The listener goes with the tap; a button destroyed meanwhile took it along.
    if (keep) keep->OnClick().RemoveListener(id);
    return clicked;
}

bool AutoplayBot::PressHint() {
    auto* scenes = engine::SceneManager::Current();
    auto* hint = scenes ? scenes->FindObjectOfType<Quillo::HintButtonStandIn>() : nullptr;
    // True means the button was clicked, not that a hint was armed; PlayLevel checks ReverseCube
    // for that.
    return hint && Press(hint->GetComponent<engine::ui::Button>());
}

void AutoplayBot::Tap(float x, float y) {
    engine::InputState* input = engine::InputState::Current();
    if (!input) return;
    // Both events are queued before any frame is stepped, press first, at the same point so that
    // they form a click and not a drag.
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
    // Bounds the loop when taps bring no progress. With 10 pieces and 3 taps allowed for each, the
    // limit would be 10 * 3 + 50 = 80.
    const int tapLimit = result.pieces * maxTapsPerPiece + 50;

    // Each round makes one tap or one turn and then reads the board afresh, since the frames
    // stepped in between may have changed it.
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
        // A copy, because pressing the hint button steps frames before the later loops walk this
        // list.
        const std::vector<CubeObject*> pieces = board.allCubes;
        // With a reverse hint already armed, the search for free pieces is skipped and the round
        // goes straight to choosing a piece to turn.
        if (!controller->ReverseCube()) {
            bool anyFree = false;
            std::optional<glm::vec2> at;
            for (CubeObject* p : pieces) {
                if (!board.IsFree(*p)) continue;
                anyFree = true;
                // The search ends at the first free piece that also shows; anyFree remembers those
                // that are clear but hidden, which call for a turn and not a hint.
                if ((at = VisiblePoint(*p))) break;
            }
            if (at) {
                Tap(at->x, at->y);
                ++result.taps;
                // A successful tap on a free piece allows a full new set of turns.
                turns = 0;
                continue;
            }
            if (anyFree && turns < 8) {
                // The clear pieces are hidden: turn the shape a quarter, about y, then about x.
                engine::Transform* shape =
                    controller->Container ? controller->Container->GetParent() : nullptr;
                if (shape) {
                    // Turns 0 to 3 go about y and 4 to 7 about x; four quarters make a full
                    // circle, so each set ends where it began.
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
                    // With no hints left, this press is the one that asks for the video. Up to
                    // five tries wait 8 s each, at most about 40 s, and a press that does not land
                    // ends them early.
                    if (!PressHint()) break;
                    const double until = engine::Time::UnscaledTime() + 8.0;
                    while (model.hints <= 0 && engine::Time::UnscaledTime() < until) Frames(1);
                }
                if (model.hints <= 0) {
                    result.failure = "stuck with no hint, and the video paid none";
                    break;
                }
                // The balance was used up before, so what stands there now is what the video paid;
                // it is kept for the hint count at the end.
                earned += model.hints;
            }
            if (!PressHint()) {
                result.failure = "the hint button could not be pressed";
                break;
            }
            // The click alone is no proof: the hint counts as armed once the controller reports
            // reverse mode.
            if (!(controller = Controller()) || !controller->ReverseCube()) {
                result.failure = "the hint did not arm";
                break;
            }
        }
        // Reverse-hint mode: turn a piece that is then free, else any piece that shows.
        std::optional<glm::vec2> at;
        // Preferring a piece that will be free makes the hint open a move; the test for it comes
        // first, so screen probing is spent on useful pieces.
        for (CubeObject* p : pieces)
            if (FreeWhenReversed(board, *p) && (at = VisiblePoint(*p))) break;
        // Turning a piece that stays blocked still changes the board and may clear the way for
        // another.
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
    // Fetched again because the loop also ends when the controller is gone, which then counts as
    // not won.
    controller = Controller();
    result.won = controller && controller->LevelWon();
    // Starting with 2 hints, earning 1 and ending with 0 gives 2 + 1 - 0 = 3 used.
    result.hints = hintsBefore + earned - model.hints;
    result.seconds = engine::Time::UnscaledTime() - start;
    // Keeps a more exact reason set inside the loop; this general one fills in when there is none.
    if (!result.won && result.failure.empty()) result.failure = "the level was not won";
    return result;
}

bool AutoplayBot::NextLevel(std::string* failure) {
    // Returns false so that a failing step can record its reason and leave in one statement; a
    // null failure pointer is allowed.
    auto fail = [failure](const char* why) {
        if (failure) *failure = why;
        return false;
    };
    ::Popups::VictoryPopupStandIn* victory = nullptr;
    if (auto* popups = Popups::PopupsManager::Instance.Get())
        for (Popups::Popup* open : popups->OpenWindows())
            if (auto* v = dynamic_cast<::Popups::VictoryPopupStandIn*>(open)) victory = v;
    // The popup must already be open on entry; this method does not wait for it to appear.
    if (!victory) return fail("no victory popup is open");
    // It scales in before its button can be hit where it stands.
    const double until = engine::Time::UnscaledTime() + 0.5;
    while (engine::Time::UnscaledTime() < until) Frames(1);
    if (!Press(victory->NextButton.Get())) return fail("the Next button could not be pressed");
    return true;
}

std::string AutoplayBot::Line(const AutoplayResult& r) {
    char seconds[32];
    // One decimal place, so 12.34 seconds is printed as 12.3.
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
        // Flushed per level, so the finished results are visible even if a later level stops the
        // program.
        std::fflush(stdout);
        // The first level not won ends the run with 1; 0 means that every requested level was won.
        if (!result.won) return 1;
        std::string failure;
        // Skipped after the last level, so the run ends there without pressing Next.
        if (i + 1 < levels && !bot.NextLevel(&failure)) {
            std::printf("level %d: no way on - %s\n", result.level, failure.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace Cube

#include "game/CoreGame/Autoplay/AutoplayBot.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/GameController.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/DataModel/Core/GameDataModel.h"

namespace Cube {

namespace {

using CoreGame::Cube::CubeObject;
using CoreGame::Cube::Opposite;

}  // namespace

// Its centre first, then points towards the corners of its box.
std::optional<glm::vec2> AutoplayBot::VisiblePoint(CubeObject& cube) {
    engine::Camera* camera = engine::Camera::Main();
    auto* collider = cube.GetGameObject()->GetComponentInChildren<engine::BoxCollider>();
    if (!camera || !collider) return std::nullopt;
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
        const glm::vec3 world = collider->GetTransform()->TransformPoint(collider->Center() + offset);
        const glm::vec3 point = camera->WorldToScreenPoint(world);
        if (point.z <= 0.0f || point.x < 1 || point.y < 1 || point.x > screen.x - 1 || point.y > screen.y - 1)
            continue;
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(camera->ScreenPointToRay({point.x, point.y}), hit) && hit.collider &&
            hit.collider->GetComponentInParent<CubeObject>(true) == &cube)
            return glm::vec2(point.x, point.y);
    }
    return std::nullopt;
}

namespace {

// Whether the piece's way would be clear once a reverse hint has turned it.
bool FreeWhenReversed(const PuzzleBoard<CubeObject>& board, const CubeObject& cube) {
    std::vector<Cell> cells = cube.Position;
    if (cube.ShapeType() == CubeShapeType::CUBE_1x2 && cells.size() >= 2) std::swap(cells[0], cells[1]);
    return MoveRule::ScanBlockers(board.objectsMatrix, MoveRule::FrontPosition(cube.ShapeType(), cells),
                                  Opposite(cube.Type()))
        .empty();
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
                    Services::SignalBus->Fire<Signals::HintSignal>();
                    const double until = engine::Time::UnscaledTime() + 8.0;
                    while (model.hints <= 0 && engine::Time::UnscaledTime() < until) Frames(1);
                }
                if (model.hints <= 0) {
                    result.failure = "stuck with no hint, and the video paid none";
                    break;
                }
                earned += model.hints;
            }
            Services::SignalBus->Fire<Signals::HintSignal>();
            if (!controller->ReverseCube()) {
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

void AutoplayBot::NextLevel() {
    Services::SignalBus->Fire<Signals::LevelCompleteSignal>();
    Services::SignalBus->Fire<Signals::StartGameSignal>();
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
        if (i + 1 < levels) bot.NextLevel();
    }
    return 0;
}

}  // namespace Cube

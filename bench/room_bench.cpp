// The room scene's set-up, headless (no drawing): "SceneRooms" loaded as the game builds it, and the frames
// until the room controller has loaded the room's sprites one after another, placed the edit points,
// applied the stored colours and uncovered the scene. The first room, half of its objects coloured.
// Goal: under 20 ms.
//   BM_RoomSetup            a later visit: the room's pictures are loaded already (assets are kept per run)
//   BM_RoomSetupFirstVisit  the first visit of a run: the pictures are read and decoded too
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreRoom/Rendering/RoomController.h"
#include "game/DataModel/GamePrefs.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/Loading/LoadingSignals.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/RoomMaterials.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct RoomRun {
    std::unique_ptr<engine::Engine> engine;
    std::vector<Room::MaterialSettings> materials;
    int uncovered = 0;

    RoomRun() {
        engine::EngineOptions options;
        options.inMemoryPrefs = true;
        options.seed = 1;
        engine = std::make_unique<engine::Engine>(std::move(options));
        auto meta = game::LoadGameMeta(engine::Paths::ContentDir() / "config");
        materials = game::CreateRoomMaterials(meta->RoomsSettings);
        engine->GetPrefs().SetString(DataModel::GamePrefs::CURRENT_ROOM_COLORS, "0;-1;1;-1;2");
        engine->GetScenes().RegisterScene(
            "Boot", [meta](engine::Scene& scene) { game::BuildBootObjects(scene, meta); });
        engine->GetScenes().RegisterScene(
            "SceneRooms", [this](engine::Scene& scene) { game::BuildSceneRooms(scene, materials); });
        engine->GetScenes().LoadSceneNow("Boot");
        engine->Step(kFrame);
        Services::SignalBus->Subscribe<Cube::Signals::LoadingCompleteSignal>(
            this, std::function<void()>([this] { ++uncovered; }));
    }
    ~RoomRun() {
        if (Services::SignalBus) Services::SignalBus->UnsubscribeAll(this);
        engine->GetScenes().LoadSceneNow("Boot");
        Services::Shutdown();
    }
    // Loads the room scene and runs frames until the room is set up; false when it never is.
    bool SetUp() {
        uncovered = 0;
        engine->GetScenes().LoadSceneNow("SceneRooms");
        for (int i = 0; i < 120 && uncovered == 0; ++i) engine->Step(kFrame);
        return uncovered > 0;
    }
};

void Report(benchmark::State& state, const RoomRun& run) {
    auto* room = run.engine->GetScenes().FindObjectOfType<Room::RoomController>();
    state.counters["points"] = room ? static_cast<double>(room->EditObjectPoints.size()) : 0.0;
}

void BM_RoomSetup(benchmark::State& state) {
    RoomRun run;
    if (!run.SetUp()) {
        state.SkipWithError("the room was not set up");
        return;
    }
    for (auto _ : state) {
        if (!run.SetUp()) {
            state.SkipWithError("the room was not set up");
            return;
        }
    }
    Report(state, run);
}
BENCHMARK(BM_RoomSetup)->Unit(benchmark::kMillisecond);

void BM_RoomSetupFirstVisit(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<RoomRun>();
        state.ResumeTiming();
        const bool done = run->SetUp();
        state.PauseTiming();
        if (!done) {
            state.SkipWithError("the room was not set up");
            return;
        }
        Report(state, *run);
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RoomSetupFirstVisit)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();

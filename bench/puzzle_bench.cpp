// Puzzle benchmarks: the cost of one tap on a full board, and of one frame while every piece hint-shakes.
//
// BM_TapFreePiece: a 20x20x20 board of 8,000 real pieces (the game's prepared objects) pointing up; each
// iteration fires CubeSelectedSignal for the highest piece of a column (its way is free), and the handler
// runs what the controller runs inside the fire: the "pick" sound request, the blocker scan, the cells
// freed, the piece taken off the list and its fly-out tween started with its haptic signal.
// BM_TapRule: the same with a bare piece whose flight start costs nothing: the rule's and the bus's share.
//
// BM_FrameHintShake/N: one engine frame with N real pieces all in their endless hint shake.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Cube/CubeInstancing.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/Cube/Generation/LevelGeneration.h"
#include "game/CoreGame/PuzzleBoard.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/Scenes/CubePrefabs.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"

namespace {

using Cube::Cell;
using Cube::CubeDirectionType;
using Cube::CubeShapeType;

struct BenchPiece {
    CubeDirectionType Type() const { return CubeDirectionType::TOP; }
    CubeShapeType ShapeType() const { return CubeShapeType::CUBE_1x1; }
    void Kill() { killed = true; }
    bool MoveCube(Cell, float) { return false; }
    void ShakeCube(CubeDirectionType, float) {}
    void Reverse() {}
    void StartShakingOnHint() {}
    void StopShakingOnHint() {}
    std::vector<Cell> Position;
    bool killed = false;
};

struct TapSignal {
    BenchPiece* piece;
};

struct TapHandler {
    Cube::PuzzleBoard<BenchPiece>* board;
    int left = 0;
    SignalBus::Subscriptions<TapHandler> subscriptions{this};
    void OnTap(const TapSignal* signal) {
        if (board->Tap(*signal->piece) == Cube::TapOutcome::Left) ++left;
    }
};

void BM_TapRule(benchmark::State& state) {
    constexpr int N = 20;
    SignalBus bus;
    std::vector<BenchPiece> pieces(static_cast<std::size_t>(N) * N * N);
    Cube::PuzzleBoard<BenchPiece> board;
    TapHandler handler{&board};
    handler.subscriptions.Add(&TapHandler::OnTap);
    // Taps go from the top layer down, so every tapped piece is free.
    std::vector<BenchPiece*> order;
    auto build = [&] {
        board = Cube::PuzzleBoard<BenchPiece>(N, N, N);
        order.clear();
        std::size_t i = 0;
        for (int x = 0; x < N; ++x)
            for (int y = 0; y < N; ++y)
                for (int z = 0; z < N; ++z) {
                    BenchPiece& p = pieces[i++];
                    p.Position = {Cell{x, y, z}};
                    p.killed = false;
                    board.Add(&p);
                }
        for (int y = N - 1; y >= 0; --y)
            for (int x = 0; x < N; ++x)
                for (int z = 0; z < N; ++z)
                    order.push_back(&pieces[(static_cast<std::size_t>(x) * N + y) * N + z]);
    };
    build();
    std::size_t next = 0;
    for (auto _ : state) {
        if (next == order.size()) {
            state.PauseTiming();
            build();
            next = 0;
            state.ResumeTiming();
        }
        bus.Fire(TapSignal{order[next++]});
    }
    if (handler.left != static_cast<int>(state.iterations()))
        state.SkipWithError("a tapped piece did not leave");
}
BENCHMARK(BM_TapRule)->Unit(benchmark::kMicrosecond);

struct CubeTapHandler {
    Cube::PuzzleBoard<CoreGame::Cube::CubeObject>* board;
    int left = 0;
    SignalBus::Subscriptions<CubeTapHandler> subscriptions{this};
    void OnTap(const Cube::Signals::CubeSelectedSignal* signal) {
        CoreGame::Cube::CubeObject* cube = signal->cube().Get();
        if (!cube) return;
        Services::SignalBus->Fire(Sounds::Signals::PlaySoundSignal("pick"));
        if (board->Tap(*cube) == Cube::TapOutcome::Left) ++left;
    }
};

void BM_TapFreePiece(benchmark::State& state) {
    constexpr int N = 20;
    engine::EngineOptions options;
    options.inMemoryPrefs = true;
    options.seed = 1;
    engine::Engine e(std::move(options));
    Services::SignalBus = std::make_unique<SignalBus>();
    game::RegisterCubePrefabs();
    DataModel::LevelShapeData shape;
    shape.dimension = {{N - 1, N - 1, N - 1}};
    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N; ++y)
            for (int z = 0; z < N; ++z) shape.voxels.push_back({0, x, y, z});
    const auto generated =
        CoreGame::Cube::Generation::LevelGeneration::CreateBoard(shape);  // all pointing up
    engine::GameObject* container = engine::GameObject::Create("Container");
    Cube::PuzzleBoard<CoreGame::Cube::CubeObject> board;
    CubeTapHandler handler{&board};
    handler.subscriptions.Add(&CubeTapHandler::OnTap);
    std::vector<CoreGame::Cube::CubeObject*> order;
    auto build = [&] {
        while (container->GetTransform()->ChildCount() > 0)
            engine::Object::DestroyImmediate(container->GetTransform()
                                                 ->GetChild(container->GetTransform()->ChildCount() - 1)
                                                 ->GetGameObject());
        board = Cube::PuzzleBoard<CoreGame::Cube::CubeObject>(N, N, N);
        const auto made = CoreGame::Cube::InstantiatePieces(generated, shape, container->GetTransform());
        for (auto* cube : made) board.Add(cube);
        order = made;
        // Top layer first, so every tapped piece is free.
        std::stable_sort(order.begin(), order.end(),
                         [](auto* a, auto* b) { return a->Position[0].y > b->Position[0].y; });
    };
    build();
    e.Step(1.0 / 60.0);
    std::size_t next = 0;
    for (auto _ : state) {
        if (next == order.size()) {
            state.PauseTiming();
            build();
            next = 0;
            state.ResumeTiming();
        }
        Services::SignalBus->Fire(
            Cube::Signals::CubeSelectedSignal(engine::Ref<CoreGame::Cube::CubeObject>(order[next++])));
    }
    if (handler.left != static_cast<int>(state.iterations()))
        state.SkipWithError("a tapped piece did not leave");
    handler.subscriptions.Clear();
    engine::Object::DestroyImmediate(container);
    Services::SignalBus.reset();
}
BENCHMARK(BM_TapFreePiece)->Unit(benchmark::kMicrosecond);

void BM_FrameHintShake(benchmark::State& state) {
    engine::EngineOptions options;
    options.inMemoryPrefs = true;
    options.seed = 1;
    engine::Engine e(std::move(options));
    Services::SignalBus = std::make_unique<SignalBus>();
    game::RegisterCubePrefabs();
    // Real pieces in a 10-wide block, each started the way the reverse hint starts them.
    const int count = static_cast<int>(state.range(0));
    DataModel::LevelShapeData shape;
    shape.dimension = {{9, (count - 1) / 100, 9}};
    for (int i = 0; i < count; ++i) shape.voxels.push_back({i, i % 10, i / 100, (i / 10) % 10});
    const auto generated = CoreGame::Cube::Generation::LevelGeneration::CreateBoard(shape);
    engine::GameObject* container = engine::GameObject::Create("Container");
    const auto pieces = CoreGame::Cube::InstantiatePieces(generated, shape, container->GetTransform());
    e.Step(1.0 / 60.0);
    for (auto* cube : pieces) cube->StartShakingOnHint();
    e.Step(1.0 / 60.0);
    for (auto _ : state) e.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * count);
    int shaking = 0;
    for (auto* cube : pieces) shaking += cube->IsHintShaking() ? 1 : 0;
    state.counters["shaking"] = shaking;
    engine::Object::DestroyImmediate(container);
    Services::SignalBus.reset();
}
BENCHMARK(BM_FrameHintShake)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

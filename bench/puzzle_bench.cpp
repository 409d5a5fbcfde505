// Puzzle benchmarks: the cost of one tap on a full board, and of one frame while every piece hint-shakes.
//
// BM_TapFreePiece: a 20x20x20 board of 8,000 pieces pointing up; each iteration fires the tap signal for
// the highest piece of a column (its way is free), and the handler runs the tap rule inside the fire: the
// blocker scan, the cells freed, the piece taken off the list and its flight started. The piece here is
// a bare one whose flight start costs nothing, so the figure is the rule's and the bus's.
//
// BM_FrameHintShake/N: one engine frame with N pieces' transforms running the endless hint shake (0.3 s,
// strength 0.0625, vibrato 10, randomness 90, unscaled time, restarting loops).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/PuzzleBoard.h"

namespace {

using Cube::Cell;
using Cube::CubeDirectionType;
using Cube::CubeShapeType;

struct BenchPiece {
    CubeDirectionType Type() const { return CubeDirectionType::TOP; }
    std::vector<Cell> FrontPosition() const { return {Position[0]}; }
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
    void OnTap(const TapSignal* signal) {
        if (board->Tap(*signal->piece) == Cube::TapOutcome::Left) ++left;
    }
};

void BM_TapFreePiece(benchmark::State& state) {
    constexpr int N = 20;
    SignalBus bus;
    std::vector<BenchPiece> pieces(static_cast<std::size_t>(N) * N * N);
    Cube::PuzzleBoard<BenchPiece> board;
    TapHandler handler{&board};
    bus.Subscribe<TapSignal>(&handler, &TapHandler::OnTap);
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
BENCHMARK(BM_TapFreePiece)->Unit(benchmark::kMicrosecond);

void BM_FrameHintShake(benchmark::State& state) {
    engine::EngineOptions options;
    options.inMemoryPrefs = true;
    options.seed = 1;
    engine::Engine e(std::move(options));
    const auto count = static_cast<int>(state.range(0));
    std::vector<engine::GameObject*> pieces;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* piece = engine::GameObject::Create("piece");
        pieces.push_back(piece);
        piece->GetTransform()->SetLocalPosition({static_cast<float>(i % 20) * 2.03f, 0.0f, 0.0f});
        engine::Tween::ShakePosition(piece->GetTransform(), 0.3f, glm::vec3(0.0625f), 10, 90.0f, true)
            .SetLoops(-1, engine::LoopType::Restart)
            .SetUpdate(true);
    }
    e.Step(1.0 / 60.0);
    for (auto _ : state) e.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * count);
    int off = 0;  // pieces away from their rest: the shakes really run
    for (int i = 0; i < count; ++i)
        if (pieces[i]->GetTransform()->LocalPosition() != glm::vec3(static_cast<float>(i % 20) * 2.03f, 0, 0))
            ++off;
    state.counters["shaking"] = off;
}
BENCHMARK(BM_FrameHintShake)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

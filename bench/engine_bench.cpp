// Engine benchmarks, one section per module. Each benchmark makes its own Engine (or manager) in a temp
// folder; numbers are per iteration as Google Benchmark reports them (--benchmark_format=json for tools).
//
// Sections: scene (BM_SceneFrame), tween (BM_TweenUpdate), sdk (BM_SdkCallRecord). Add a module's benchmarks
// as a new section below.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/sdk/SdkCore.h"
#include "engine/tween/Tween.h"

namespace {

// An engine that keeps preferences in memory and saves nothing.
engine::EngineOptions BenchEngineOptions() {
    engine::EngineOptions options;
    options.inMemoryPrefs = true;
    options.seed = 1;
    return options;
}

// ------------------------------------------------------------------------------------------- scene

// A component with a per-frame hook that does a little work, so the call is not optimised away.
class Spinner final : public engine::Component {
  public:
    std::uint64_t ticks = 0;

  protected:
    void Update() override { ++ticks; }
};

// One full frame (Engine::Step: every stage, starts, Update, LateUpdate, destroys) with N components spread
// over N/10 objects.
void BM_SceneFrame(benchmark::State& state) {
    engine::Engine e(BenchEngineOptions());
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count / 10; ++i) {
        engine::GameObject* go = engine::GameObject::Create("spinner");
        for (int c = 0; c < 10; ++c) go->AddComponent<Spinner>();
    }
    e.Step(1.0 / 60.0);  // Start everything once
    for (auto _ : state) e.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["components"] = static_cast<double>(e.GetScenes().TickingComponentCount());
}
BENCHMARK(BM_SceneFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// ------------------------------------------------------------------------------------------- tween

// One frame of N active value tweens (float, default ease, endless yoyo so none ends) in the engine's own
// manager: the cost per tween per frame is the time divided by N.
void BM_TweenUpdate(benchmark::State& state) {
    engine::Engine e(BenchEngineOptions());
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        float* v = &values[i];
        engine::Tween::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f,
                                 1.0f + 0.001f * (i % 100))
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine::TweenManager& tweens = e.GetTweens();
    tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);  // every tween started
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_TweenUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);

// --------------------------------------------------------------------------------------------- sdk

// The outside-service calls of a long run (about 15 a level: Arg 30000 is some 2,000 levels) into the
// record tests read. "kept" and "kept_kb" (the kept calls' strings and records) must stay flat as the run
// grows; the event log on disk holds every call.
void BM_SdkCallRecord(benchmark::State& state) {
    const auto calls = static_cast<int>(state.range(0));
    std::size_t kept = 0, bytes = 0;
    for (auto _ : state) {
        engine::sdk::SdkCore core;
        for (int i = 0; i < calls; ++i)
            core.RecordCall("analytics", "LogEvent",
                            {engine::sdk::SdkField::Text("name", "level_start"),
                             engine::sdk::SdkField::Integer("level", i / 15)});
        const auto record = core.Recorder().Calls();
        kept = record.size();
        bytes = 0;
        for (const auto& call : record) {
            bytes += sizeof call + call.sdk.capacity() + call.name.capacity();
            for (const auto& field : call.fields) bytes += sizeof field + field.name.capacity();
        }
    }
    state.SetItemsProcessed(state.iterations() * calls);
    state.counters["kept"] = static_cast<double>(kept);
    state.counters["kept_kb"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_SdkCallRecord)->Arg(1500)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

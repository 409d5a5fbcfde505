// Preferences store: the cost of one committed write to a file store (each set is its own transaction).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/prefs/PrefsStore.h"
#include "tests/support/TempDir.h"

namespace {

void SetIntCommitted(benchmark::State& state, engine::PrefsSync sync) {
    engine::testing::TempDir folder{"prefs-bench"};
    auto store = engine::PrefsStore::Open(folder / "prefs.db", sync);
    int32_t value = 0;
    for (auto _ : state) store->SetInt("level", ++value);
    benchmark::DoNotOptimize(store->GetInt("level"));
}

// The store as the game opens it (WAL, synchronous NORMAL).
void BM_PrefsSetInt(benchmark::State& state) {
    SetIntCommitted(state, engine::PrefsSync::Normal);
}
BENCHMARK(BM_PrefsSetInt);

// An fsync per commit; kept to show why it is not the default.
void BM_PrefsSetIntSyncFull(benchmark::State& state) {
    SetIntCommitted(state, engine::PrefsSync::Full);
}
BENCHMARK(BM_PrefsSetIntSyncFull);

void BM_PrefsGetInt(benchmark::State& state) {
    engine::testing::TempDir folder{"prefs-bench"};
    auto store = engine::PrefsStore::Open(folder / "prefs.db");
    store->SetInt("level", 3);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("level"));
}
BENCHMARK(BM_PrefsGetInt);

}  // namespace

BENCHMARK_MAIN();

// A level from its shape file's text: parse, generate, and make its scene pieces under a container.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Cube/CubeInstancing.h"
#include "game/CoreGame/Cube/Generation/LevelGeneration.h"
#include "game/DataModel/ShapeData/LevelShapeData.h"
#include "game/Scenes/CubePrefabs.h"

using namespace CoreGame::Cube::Generation;

namespace {

// Writes a solid cube of size * size * size voxels as shape file text. The dimension holds the
// highest index, not the count: size 20 writes 19, with coordinates 0 to 19 and 8,000 voxels. Ids
// count with z fastest and x slowest, so voxel (1, 0, 0) gets id 400.
std::string BoxText(int size) {
    std::ostringstream text;
    text << "{\"dimension\":[{\"width\":" << size - 1 << ",\"height\":" << size - 1
         << ",\"depth\":" << size - 1 << "}],\n\"voxels\":[\n";
    int id = 0;
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            for (int z = 0; z < size; ++z, ++id)
                text << (id ? ",\n" : "") << "{\"id\":" << id << ",\"x\":" << x << ",\"y\":" << y
                     << ",\"z\":" << z << "}";
    text << "\n]}\n";
    return text.str();
}

// The shipped shape with the most voxels.
std::pair<std::string, std::string> LargestShape() {
    // File name and text of the best shape so far; both stay empty if no file parses.
    std::pair<std::string, std::string> best;
    std::size_t most = 0;
    const auto dir = std::filesystem::path(CUBE_SOURCE_DIR) / "content" / "StreamingAssets" / "LevelShapes";
    // The folder has to exist, as the iterator throws otherwise. Its order is unspecified, so
    // between shapes with equal voxel counts the one met first is kept, whichever that is.
    for (const auto& file : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(file.path());
        std::ostringstream text;
        text << in.rdbuf();
        const auto shape = DataModel::LevelShapeData::Parse(text.str(), file.path().string());
        if (shape && shape->voxels.size() > most) {
            most = shape->voxels.size();
            best = {file.path().filename().string(), text.str()};
        }
    }
    return best;
}

// An engine with an empty scene holding the shape container, and the piece prepared objects.
struct PieceScene {
    // The engine comes first, then a loaded scene for the container to be created in; the prefabs
    // are registered before anyone asks for pieces.
    PieceScene() {
        engine::EngineOptions options;
        options.inMemoryPrefs = true;
        engine = std::make_unique<engine::Engine>(std::move(options));
        engine->GetScenes().RegisterScene("Bench", [](engine::Scene&) {});
        engine->GetScenes().LoadSceneNow("Bench");
        game::RegisterCubePrefabs();
        container = engine::GameObject::Create("Container")->GetTransform();
    }
    // Takes the last child each time and reads the count again, so the loop ends only because
    // DestroyImmediate removes the child at once.
    void Clear() {
        while (container->ChildCount() > 0)
            engine::Object::DestroyImmediate(
                container->GetChild(container->ChildCount() - 1)->GetGameObject());
    }
    // Declared ahead of the bus, so it is destroyed after it. The benchmark loops clear the
    // container in every iteration, so no piece is left in it by then.
    std::unique_ptr<engine::Engine> engine;
    // The pieces subscribe to the bus as they wake, as in the game, where the boot object has made it.
    SignalBus bus;
    engine::Transform* container = nullptr;
};

// Times the whole path from text to scene pieces. The text has to parse, because the shape is
// dereferenced unchecked. Console logging is off meanwhile so that printing does not count in the
// time.
void Generate(benchmark::State& state, const std::string& text) {
    engine::Log::SetConsoleEnabled(false);
    PieceScene scene;
    std::size_t pieces = 0;
    for (auto _ : state) {
        const auto shape = DataModel::LevelShapeData::Parse(text, "bench.json");
        // The fixed seed gives every iteration the same input. Board and shape are locals of the
        // loop body, so freeing them falls after ResumeTiming and is part of the measured time.
        const CubeBoard board = LevelGeneration::Generate(*shape, 12345);
        pieces = CoreGame::Cube::InstantiatePieces(board, *shape, scene.container).size();
        benchmark::DoNotOptimize(pieces);
        state.PauseTiming();
        scene.Clear();  // the next level's set-up clears them; not part of making one
        state.ResumeTiming();
    }
    // The count from the last iteration.
    state.counters["pieces"] = static_cast<double>(pieces);
    engine::Log::SetConsoleEnabled(true);
}

void BM_GenerateLevel_Box20(benchmark::State& state) {
    // Static, because the library may call this function several times while it settles the
    // iteration count; the text is built once, outside the timed loop.
    static const std::string text = BoxText(20);
    Generate(state, text);
}

void BM_GenerateLevel_LargestAuthored(benchmark::State& state) {
    // Reads and parses the whole folder, so it is done once and before timing starts.
    static const auto shape = LargestShape();
    state.SetLabel(shape.first);
    Generate(state, shape.second);
}

// The two halves of the above, to see where the time goes.
void BM_ParseLevelShape(benchmark::State& state) {
    static const std::string text = BoxText(20);
    for (auto _ : state) benchmark::DoNotOptimize(DataModel::LevelShapeData::Parse(text, "b"));
}
void BM_GenerateBoard(benchmark::State& state) {
    // Parsed once up front, leaving only the generation in the loop. The seed is the one Generate
    // uses, so the figures can be compared.
    static const auto shape = DataModel::LevelShapeData::Parse(BoxText(20), "b");
    engine::Log::SetConsoleEnabled(false);
    for (auto _ : state) benchmark::DoNotOptimize(LevelGeneration::Generate(*shape, 12345).allCubes.size());
    engine::Log::SetConsoleEnabled(true);
}
void BM_InstancePieces(benchmark::State& state) {
    static const auto shape = DataModel::LevelShapeData::Parse(BoxText(20), "b");
    engine::Log::SetConsoleEnabled(false);
    // One board serves all iterations: only making the pieces is timed, and clearing them is
    // paused out so that each round starts with an empty container.
    const CubeBoard board = LevelGeneration::Generate(*shape, 12345);
    PieceScene scene;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CoreGame::Cube::InstantiatePieces(board, *shape, scene.container).size());
        state.PauseTiming();
        scene.Clear();
        state.ResumeTiming();
    }
    engine::Log::SetConsoleEnabled(true);
}
}  // namespace

// Name replaces the function's name in reports, which puts both level benchmarks under one prefix
// for filtering.
BENCHMARK(BM_GenerateLevel_Box20)->Name("BM_GenerateLevel/box_20x20x20")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateLevel_LargestAuthored)
    ->Name("BM_GenerateLevel/largest_authored")
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ParseLevelShape)->Name("BM_ParseLevelShape/box_20x20x20")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateBoard)->Name("BM_GenerateBoard/box_20x20x20")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstancePieces)->Name("BM_InstancePieces/box_20x20x20")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// Parse and generate a level from its shape file's text (the scene objects come on top of this later).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "game/CoreGame/Cube/Generation/LevelGeneration.h"
#include "game/DataModel/ShapeData/LevelShapeData.h"

using namespace CoreGame::Cube::Generation;

namespace {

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
    std::pair<std::string, std::string> best;
    std::size_t most = 0;
    const auto dir = std::filesystem::path(CUBE_SOURCE_DIR) / "content" / "StreamingAssets" / "LevelShapes";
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

void Generate(benchmark::State& state, const std::string& text) {
    engine::Log::SetConsoleEnabled(false);
    std::size_t pieces = 0;
    for (auto _ : state) {
        const auto shape = DataModel::LevelShapeData::Parse(text, "bench.json");
        const CubeBoard board = LevelGeneration::Generate(*shape, 12345);
        pieces = board.allCubes.size();
        benchmark::DoNotOptimize(pieces);
    }
    state.counters["pieces"] = static_cast<double>(pieces);
    engine::Log::SetConsoleEnabled(true);
}

void BM_GenerateLevel_Box20(benchmark::State& state) {
    static const std::string text = BoxText(20);
    Generate(state, text);
}

void BM_GenerateLevel_LargestAuthored(benchmark::State& state) {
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
    static const auto shape = DataModel::LevelShapeData::Parse(BoxText(20), "b");
    engine::Log::SetConsoleEnabled(false);
    for (auto _ : state) benchmark::DoNotOptimize(LevelGeneration::Generate(*shape, 12345).allCubes.size());
    engine::Log::SetConsoleEnabled(true);
}
}  // namespace

BENCHMARK(BM_GenerateLevel_Box20)->Name("BM_GenerateLevel/box_20x20x20")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateLevel_LargestAuthored)
    ->Name("BM_GenerateLevel/largest_authored")
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ParseLevelShape)->Name("BM_ParseLevelShape/box_20x20x20")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateBoard)->Name("BM_GenerateBoard/box_20x20x20")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// Finds seeds for the authored levels that clear without a hint, with the test solver.
//
//   g++ -std=c++20 -O2 -I. tools/pick_level_seeds.cpp game/DataModel/SeededRandom.cpp \
//       game/DataModel/ShapeData/LevelShapeData.cpp game/DataModel/Levels/LevelsConfig.cpp \
//       game/CoreGame/Cube/CubeTypes.cpp game/CoreGame/Cube/Generation/*.cpp \
//       tests/game/CoreGame/Cube/Generation/BoardSolver.cpp engine/core/Log.cpp -o /tmp/pick_level_seeds
//   /tmp/pick_level_seeds [levels to make clearable, default 20]
//
// For every authored level it prints the seed in use and whether it clears; for the first N levels whose
// seed needs a hint it prints the first seed above it that clears. Copy those into tools/make_levels.py.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "game/CoreGame/Cube/Generation/LevelGeneration.h"
#include "game/DataModel/Levels/LevelsConfig.h"
#include "tests/game/CoreGame/Cube/Generation/BoardSolver.h"

using namespace CoreGame::Cube::Generation;

namespace {

std::unique_ptr<DataModel::LevelShapeData> LoadShape(const std::string& name) {
    std::ifstream file(std::string(CUBE_CONTENT) + "/StreamingAssets/LevelShapes/" + name);
    std::ostringstream text;
    text << file.rdbuf();
    return DataModel::LevelShapeData::Parse(text.str(), name);
}

testing_support::SolveResult Try(const DataModel::LevelShapeData& shape, int seed) {
    return testing_support::Solve(LevelGeneration::Generate(shape, seed));
}

}  // namespace

int main(int argc, char** argv) {
    const int clearable = argc > 1 ? std::atoi(argv[1]) : 20;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    engine::Log::SetConsoleEnabled(false);
    LevelsConfig config;
    if (!LevelsConfig::Load(std::string(CUBE_CONTENT) + "/config/levels.json", config)) return 1;
    const int softSeedLevels = 5;
    for (std::size_t i = 0; i < config.GameLevels.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        const GameLevel& entry = config.GameLevels[i];
        if (level == 1 || level == 5) continue;  // hand-made
        const auto shape = LoadShape(entry.LevelShapeName);
        if (!shape) return 1;
        const int seed = LevelGeneration::SelectSeed(entry, level, softSeedLevels);
        const auto result = Try(*shape, seed);
        std::printf("level %2d %-20s seed %6d: %s hints %d\n", level, entry.LevelShapeName.c_str(), seed,
                    result.stuckWithoutHints == 0 ? "clears" : "stuck", result.hints);
        if (result.stuckWithoutHints == 0 || level > clearable) continue;
        for (int candidate = seed + 1; candidate < seed + 20000; ++candidate) {
            if (testing_support::ClearsWithoutHints(LevelGeneration::Generate(*shape, candidate))) {
                std::printf("    -> seed %d clears\n", candidate);
                break;
            }
        }
    }
    // Templates and bonus levels are played past the soft-seed levels: their hard seeds count.
    for (const auto* list : {&config.InfinityLevelSettings.GameLevels, &config.SpecialGameLevels}) {
        for (const GameLevel& entry : *list) {
            const auto shape = LoadShape(entry.LevelShapeName);
            if (!shape) return 1;
            const bool clears =
                testing_support::ClearsWithoutHints(LevelGeneration::Generate(*shape, entry.HardSeed));
            std::printf("%s %-20s seed %6d: %s\n",
                        list == &config.SpecialGameLevels ? "bonus   " : "template",
                        entry.LevelShapeName.c_str(), entry.HardSeed, clears ? "clears" : "stuck");
            if (clears) continue;
            for (int candidate = entry.HardSeed + 1; candidate < entry.HardSeed + 20000; ++candidate)
                if (testing_support::ClearsWithoutHints(LevelGeneration::Generate(*shape, candidate))) {
                    std::printf("    -> seed %d clears\n", candidate);
                    break;
                }
        }
    }
    return 0;
}

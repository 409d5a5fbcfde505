#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/routine/RoutineManager.h"
#include "engine/web/WebRequest.h"
#include "game/CoreGame/Cube/Generation/LevelGeneration.h"
#include "game/CoreGame/PinchZoom.h"
#include "game/DataModel/Meta/GameMetaLoader.h"
#include "game/DataModel/ShapeData/LevelShapeLoader.h"
#include "tests/game/CoreGame/Cube/Generation/BoardSolver.h"

using namespace CoreGame::Cube::Generation;

namespace {

const std::filesystem::path Content = std::filesystem::path(CUBE_SOURCE_DIR) / "content";

class AuthoredLevels : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::WebRequestManager::SetCurrent(&web);
        const auto result = GameMetaLoader::Load(Content / "config", meta);
        for (const auto& e : result.fileErrors) ADD_FAILURE() << e;
    }
    void TearDown() override { engine::WebRequestManager::SetCurrent(nullptr); }

    std::shared_ptr<DataModel::LevelShapeData> Load(const std::string& name) {
        auto task = DataModel::LoadStreamingAssetsLevelShape(name);
        web.Pump();
        routines->Tick();
        return task.IsCompletedSuccessfully() ? task.Result() : nullptr;
    }

    GameMeta meta;
    engine::WebRequestManager web{Content / "StreamingAssets"};
    engine::ScopedRoutineManager routines;
};

}  // namespace

// Every level of the configuration loads and generates, and every generated one clears without a hint
// (the authored seeds were chosen so); levels 1 and 5 are hand-made and only size their grids.
TEST_F(AuthoredLevels, LoadGenerateAndClearWithoutHints) {
    engine::ScopedLogCapture capture;
    ASSERT_GE(meta.GameLevels.size(), 40u);
    ASSERT_FALSE(meta.InfinityLevelSettings.GameLevels.empty());
    ASSERT_FALSE(meta.SpecialGameLevels.empty());
    ASSERT_FALSE(meta.LevelThemes.empty());

    struct Entry {
        std::string list;
        int index;
        const GameLevel* level;
        int playedAt;  // the player's level number it is played at (soft or hard seed)
    };
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < meta.GameLevels.size(); ++i)
        entries.push_back({"GameLevels", static_cast<int>(i), &meta.GameLevels[i], static_cast<int>(i) + 1});
    for (std::size_t i = 0; i < meta.InfinityLevelSettings.GameLevels.size(); ++i)
        entries.push_back({"InfinityLevelSettings", static_cast<int>(i),
                           &meta.InfinityLevelSettings.GameLevels[i],
                           static_cast<int>(meta.GameLevels.size()) + 1});
    for (std::size_t i = 0; i < meta.SpecialGameLevels.size(); ++i)
        entries.push_back({"SpecialGameLevels", static_cast<int>(i), &meta.SpecialGameLevels[i], 6});

    const PinchZoom zoom;
    std::set<std::string> names;
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.list + "[" + std::to_string(e.index) + "] " + e.level->LevelShapeName);
        // Inside the zoom's bounds: else the first wheel step or pinch snaps the shape to a bound.
        EXPECT_GE(e.level->Scale, zoom.minScale.x);
        EXPECT_LE(e.level->Scale, zoom.maxScale.x);
        const auto shape = Load(e.level->LevelShapeName);
        ASSERT_NE(shape, nullptr);
        names.insert(e.level->LevelShapeName);
        if (e.list == "GameLevels" && (e.playedAt == 1 || e.playedAt == 5)) continue;
        const int seed = LevelGeneration::SelectSeed(*e.level, e.playedAt, meta.SoftSeedLevels);
        const CubeBoard board = LevelGeneration::Generate(*shape, seed);
        ASSERT_FALSE(board.allCubes.empty());
        EXPECT_TRUE(testing_support::ClearsWithoutHints(board)) << "seed " << seed;
    }
    EXPECT_GE(names.size(), 30u);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

// Every shipped shape file is valid, also the ones no list uses yet.
TEST_F(AuthoredLevels, EveryShapeFileIsValid) {
    engine::ScopedLogCapture capture;
    int count = 0;
    int largest = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(Content / "StreamingAssets" / "LevelShapes")) {
        const auto shape = Load(file.path().filename().string());
        ASSERT_NE(shape, nullptr) << file.path();
        const auto& d = shape->dimension[0];
        largest = std::max({largest, d.width + 1, d.height + 1, d.depth + 1});
        ++count;
    }
    EXPECT_GE(count, 30);
    EXPECT_GE(largest, 18);  // sizes reach about 20 cells per side
}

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

// The hints the test solver needs for a generated level; -1 when it cannot clear it.
int HintsNeeded(const CubeBoard& board) {
    const testing_support::SolveResult solved = testing_support::Solve(board);
    return solved.cleared ? solved.hints : -1;
}

}  // namespace

// Every level of the configuration loads and generates. Soft seeds, every level up to 10 and bonus levels
// (which can follow any win) clear without a hint; later hard seeds may need hints, some one and some two,
// but never more than a player holds from play. Levels 1 and 5 are hand-made and only size their grids.
TEST_F(AuthoredLevels, LoadGenerateAndNeedNoMoreHintsThanAPlayerHolds) {
    engine::ScopedLogCapture capture;
    ASSERT_GE(meta.GameLevels.size(), 40u);
    ASSERT_FALSE(meta.InfinityLevelSettings.GameLevels.empty());
    ASSERT_FALSE(meta.SpecialGameLevels.empty());
    ASSERT_FALSE(meta.LevelThemes.empty());
    ASSERT_LE(meta.SoftSeedLevels, 10);

    // What a player holds from play: the start hints less the one the level-5 lesson spends. Nothing in
    // play pays hints yet; videos and purchases pay more, but a level must not depend on them.
    const int holdable = meta.StartHintsValue - 1;
    ASSERT_GE(holdable, 2);

    enum class Kind { Authored, Template, Bonus };
    struct Entry {
        Kind kind;
        int index;
        const GameLevel* level;
    };
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < meta.GameLevels.size(); ++i)
        entries.push_back({Kind::Authored, static_cast<int>(i), &meta.GameLevels[i]});
    for (std::size_t i = 0; i < meta.InfinityLevelSettings.GameLevels.size(); ++i)
        entries.push_back({Kind::Template, static_cast<int>(i), &meta.InfinityLevelSettings.GameLevels[i]});
    for (std::size_t i = 0; i < meta.SpecialGameLevels.size(); ++i)
        entries.push_back({Kind::Bonus, static_cast<int>(i), &meta.SpecialGameLevels[i]});

    const PinchZoom zoom;
    std::set<std::string> names;
    int needOne = 0, needTwo = 0;
    for (const Entry& e : entries) {
        const char* list = e.kind == Kind::Authored   ? "GameLevels"
                           : e.kind == Kind::Template ? "InfinityLevelSettings"
                                                      : "SpecialGameLevels";
        SCOPED_TRACE(std::string(list) + "[" + std::to_string(e.index) + "] " + e.level->LevelShapeName);
        // Inside the zoom's bounds: else the first wheel step or pinch snaps the shape to a bound.
        EXPECT_GE(e.level->Scale, zoom.minScale.x);
        EXPECT_LE(e.level->Scale, zoom.maxScale.x);
        const auto shape = Load(e.level->LevelShapeName);
        ASSERT_NE(shape, nullptr);
        names.insert(e.level->LevelShapeName);
        const int number = e.index + 1;
        if (e.kind == Kind::Authored && (number == 1 || number == 5)) continue;

        const CubeBoard soft = LevelGeneration::Generate(*shape, e.level->SoftSeed);
        ASSERT_FALSE(soft.allCubes.empty());
        EXPECT_TRUE(testing_support::ClearsWithoutHints(soft)) << "soft seed " << e.level->SoftSeed;

        const int hard = HintsNeeded(LevelGeneration::Generate(*shape, e.level->HardSeed));
        const bool noHint = e.kind == Kind::Bonus || (e.kind == Kind::Authored && number <= 10);
        EXPECT_GE(hard, 0) << "the solver cannot clear hard seed " << e.level->HardSeed;
        if (noHint) {
            EXPECT_EQ(hard, 0) << "hard seed " << e.level->HardSeed;
        }
        EXPECT_LE(hard, holdable) << "hard seed " << e.level->HardSeed;
        if (e.kind == Kind::Authored) {
            needOne += hard == 1;
            needTwo += hard == 2;
        }
    }
    // The hint button matters after the lesson: hard seeds are harder than soft ones.
    EXPECT_GE(needOne, 5);
    EXPECT_GE(needTwo, 2);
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

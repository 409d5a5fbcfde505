// Every authored level's scale sizes its shape to fill the view alike: the sphere its cubes turn in reaches
// the same share of the view, the largest shapes included, unless the zoom's bounds (1 to 5) stop it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <glm/glm.hpp>

#include "game/CoreGame/Cube/PiecePlacement.h"
#include "game/CoreGame/PinchZoom.h"
#include "game/DataModel/Meta/GameMetaLoader.h"
#include "game/DataModel/ShapeData/LevelShapeData.h"

namespace {

const std::filesystem::path Content = std::filesystem::path(CUBE_SOURCE_DIR) / "content";
// World units the turning shape should reach: about 78% of the half-width of the portrait view.
constexpr float kShownRadius = 26.6f;

// How far the shape's cubes reach from the centre of its box, where the game turns it.
float TurningRadius(const DataModel::LevelShapeData& shape) {
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : shape.voxels) {
        lo = glm::min(lo, glm::vec3(v.x, v.y, v.z));
        hi = glm::max(hi, glm::vec3(v.x, v.y, v.z));
    }
    const glm::vec3 centre = (lo + hi) * 0.5f;
    float reach = 0.0f;
    for (const auto& v : shape.voxels)
        reach = std::max(reach, glm::length(glm::vec3(v.x, v.y, v.z) - centre));
    const float d = CoreGame::Cube::CubeSpacing;
    return d * reach + std::sqrt(3.0f);  // a cube of edge 2 reaches that far past its centre
}

TEST(LevelScaleFill, EveryAuthoredShapeFillsTheViewAlike) {
    GameMeta meta;
    GameMetaLoader::Load(Content / "config", meta);
    std::vector<GameLevel> levels = meta.GameLevels;
    levels.insert(levels.end(), meta.InfinityLevelSettings.GameLevels.begin(),
                  meta.InfinityLevelSettings.GameLevels.end());
    levels.insert(levels.end(), meta.SpecialGameLevels.begin(), meta.SpecialGameLevels.end());
    ASSERT_GT(levels.size(), 40u);
    const PinchZoom zoom;
    for (const GameLevel& level : levels) {
        if (level.LevelShapeName.rfind("tutorial", 0) == 0) continue;  // hand-made containers
        std::ifstream in(Content / "StreamingAssets" / "LevelShapes" / level.LevelShapeName);
        std::stringstream text;
        text << in.rdbuf();
        const auto shape = DataModel::LevelShapeData::Parse(text.str(), level.LevelShapeName);
        ASSERT_TRUE(shape) << level.LevelShapeName;
        const float shown = level.Scale * TurningRadius(*shape);
        const bool atBound = level.Scale <= zoom.minScale.x || level.Scale >= zoom.maxScale.x;
        if (!atBound) {
            EXPECT_NEAR(shown, kShownRadius, 0.05f * kShownRadius) << level.LevelShapeName;
        }
        EXPECT_LE(shown, 1.05f * kShownRadius) << level.LevelShapeName << " leaves the view when turned";
    }
}

}  // namespace

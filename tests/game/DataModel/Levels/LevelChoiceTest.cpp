/*
 * Checks how a level number is turned into a level and a theme, and how the JSON lists behind that
 * choice are read. Numbers within the authored list pick that entry; higher ones draw a template
 * with a generator seeded by the zero-based level. Expected picks are recomputed through the same
 * seeded generator, so a change of seed or bound fails here. Log captures check that bad input
 * ends in a message and a fallback value.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/DataModel/Levels/LevelChoice.h"
#include "game/DataModel/Levels/LevelsConfig.h"
#include "game/DataModel/SeededRandom.h"

using namespace DataModel;

namespace {

GameLevel Level(const std::string& shape, int hard, int soft, float scale = 1.0f) {
    GameLevel level;
    level.LevelShapeName = shape;
    level.HardSeed = hard;
    level.SoftSeed = soft;
    level.Scale = scale;
    level.Seconds = hard * 2;
    return level;
}

// Forty authored levels make 41 the first number past the list. Authored soft seeds start at 100
// and template ones are zero or negative, so the value tells which list a level came from.
struct Config {
    std::vector<GameLevel> authored;
    GameInfinityLevel pool;
    std::vector<LevelThemeSettings> themes;
    Config() {
        for (int i = 0; i < 40; ++i) authored.push_back(Level("a" + std::to_string(i) + ".json", i, 100 + i));
        for (int i = 0; i < 7; ++i)
            pool.GameLevels.push_back(Level("t" + std::to_string(i) + ".json", i, -i, i));
        for (int i = 0; i < 5; ++i) themes.push_back({"m", "bg" + std::to_string(i)});
    }
};

// The generator is built anew for each call, so the result depends on seed and bound alone.
// Callers index a list of bound entries with it, which needs draws from 0 to bound - 1.
int FirstDraw(int seed, int bound) {
    return SeededRandom(seed).Next(0, bound);
}

}  // namespace

TEST(LevelChoice, AuthoredLevelsThenTemplatesDrawnFromTheLevelBefore) {
    const Config c;
    EXPECT_EQ(ChooseLevel(1, c.authored, c.pool)->GetShapePath(), "a0.json");
    const auto forty = ChooseLevel(40, c.authored, c.pool);
    EXPECT_EQ(forty->GetShapePath(), "a39.json");
    EXPECT_EQ(forty->GetSoftSeed(), 139);

    // Level 41 takes the template at the first draw of a generator seeded with 40.
    const auto level41 = ChooseLevel(41, c.authored, c.pool);
    // The cast reaches Level and RequiredToysCount, and it also shows that the random kind of
    // level was returned. Level 41 is held as 40, counted from zero.
    const auto* random = dynamic_cast<const RandomLevel*>(level41.get());
    ASSERT_NE(random, nullptr);
    const GameLevel& t = c.pool.GameLevels[static_cast<std::size_t>(FirstDraw(40, 7))];
    EXPECT_EQ(random->Level, 40);
    EXPECT_EQ(random->GetShapePath(), t.LevelShapeName);
    EXPECT_EQ(random->GetHardSeed(), t.HardSeed);
    EXPECT_EQ(random->GetSoftSeed(), t.SoftSeed);
    EXPECT_EQ(random->GetScale(), t.Scale);
    EXPECT_EQ(random->GetSeconds(), t.Seconds);
    EXPECT_EQ(random->RequiredToysCount, 0);

    // Same number, same values, whatever ran before.
    for (int level = 41; level < 80; ++level) {
        const RandomLevel a(level - 1, c.pool), b(level - 1, c.pool);
        EXPECT_EQ(a.GetShapePath(), b.GetShapePath());
        EXPECT_EQ(a.GetHardSeed(), b.GetHardSeed());
    }
}

TEST(LevelChoice, ThemeIsDrawnFromTheLevelNumberItself) {
    const Config c;
    for (int level : {1, 2, 40, 41, 1000}) {
        const LevelThemeSettings* theme = ChooseLevelTheme(level, c.themes);
        ASSERT_NE(theme, nullptr);
        // Compares addresses, so the theme must be an element of the caller's list and not a copy.
        // The seed is the number itself: level 41 draws its theme with 41 but its template with
        // 40.
        EXPECT_EQ(theme, &c.themes[static_cast<std::size_t>(FirstDraw(level, 5))]) << level;
    }
}

TEST(LevelChoice, EmptyListsAndBadLevelNumbersAreLoggedNotRead) {
    const Config c;
    engine::ScopedLogCapture capture;
    EXPECT_EQ(ChooseLevelTheme(3, {}), nullptr);
    const auto none = ChooseLevel(41, c.authored, GameInfinityLevel{});
    EXPECT_EQ(none->GetShapePath(), "");  // its set-up then fails at the shape load
    EXPECT_EQ(ChooseLevel(0, c.authored, c.pool)->GetShapePath(), "a0.json");
    EXPECT_EQ(ChooseLevel(-5, {}, c.pool)->GetShapePath(), RandomLevel(0, c.pool).GetShapePath());
    // The message counts from one, so INT_MAX has to be widened before 1 is added: 2147483647
    // becomes 2147483648 instead of overflowing.
    EXPECT_EQ(RandomLevel(INT_MAX, GameInfinityLevel{}).GetShapePath(), "");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "level 2147483648 has no template"));
    // One error for each bad input: no themes, no templates, level 0, level -5 and the INT_MAX
    // level. The RandomLevel(0, c.pool) used for comparison is valid and adds none.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 5u);
}

TEST(LevelsConfig, ReadsListsKeepsDefaultsAndWarnsOnWrongTypes) {
    const std::string text = R"({
        "GameLevels": [{"Scale": 0.5, "LevelShapeName": "box_3.json", "HardSeed": 9, "SoftSeed": 4},
                       {"LevelShapeName": "ring.json", "HardSeed": "x", "SoftSeed": 4294967301,
                        "Seconds": -2147483649}],
        "InfinityLevelSettings": {"GameLevels": [{"LevelShapeName": "heart.json"}]},
        "LevelThemes": [{"CubeMaterial": "Blue", "BgTexturePath": "bg_sky"}],
        "SpecialGameLevels": 3,
        "BonusLevelBackground": "bg_bonus"})";
    engine::ScopedLogCapture capture;
    LevelsConfig config;
    // Put in before parsing, so that the wrong-typed SpecialGameLevels in the text can be seen to
    // leave the existing list alone.
    config.SpecialGameLevels.push_back(Level("keep.json", 1, 1));
    ASSERT_TRUE(LevelsConfig::Parse(text, "levels.json", config));
    ASSERT_EQ(config.GameLevels.size(), 2u);
    EXPECT_EQ(config.GameLevels[0].Scale, 0.5f);
    EXPECT_EQ(config.GameLevels[0].HardSeed, 9);
    EXPECT_EQ(config.GameLevels[1].Scale, 1.0f);  // default
    EXPECT_EQ(config.GameLevels[1].HardSeed, 0);  // wrong type keeps the default
    EXPECT_EQ(config.GameLevels[1].SoftSeed, 0);  // too wide for an int: not cut down to 5
    EXPECT_EQ(config.GameLevels[1].Seconds, 0);
    EXPECT_EQ(config.InfinityLevelSettings.GameLevels.at(0).LevelShapeName, "heart.json");
    EXPECT_EQ(config.LevelThemes.at(0).BgTexturePath, "bg_sky");
    EXPECT_EQ(config.SpecialGameLevels.at(0).LevelShapeName, "keep.json");
    EXPECT_EQ(config.BonusLevelBackground, "bg_bonus");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "levels.json: \"GameLevels[1].HardSeed\""));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "levels.json: \"SpecialGameLevels\""));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "levels.json: \"GameLevels[1].SoftSeed\""));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "levels.json: \"GameLevels[1].Seconds\""));

    EXPECT_FALSE(LevelsConfig::Parse("{\"GameLevels\": [", "broken.json", config));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "broken.json: malformed JSON"));
    EXPECT_EQ(config.GameLevels.size(), 2u);  // untouched
}

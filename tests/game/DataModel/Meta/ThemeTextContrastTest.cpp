// Every text drawn over a level's background picture, and the loading overlay's text, keeps a contrast of
// at least 4.5:1 with every pixel behind it, for every configured theme and the bonus background.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "engine/render/Texture.h"
#include "game/DataModel/Meta/GameMetaLoader.h"
#include "game/Scenes/SceneOverlays.h"

namespace {

const std::filesystem::path Content = std::filesystem::path(CUBE_SOURCE_DIR) / "content";
constexpr double kMinimum = 4.5;

// Relative luminance of an sRGB colour (channels 0..1), as the readability guidelines define it.
double Luminance(glm::vec4 c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(glm::vec4 a, glm::vec4 b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ThemeTextContrastTest, TheRatioFollowsTheGuidelineFormula) {
    EXPECT_NEAR(Contrast({0, 0, 0, 1}, {1, 1, 1, 1}), 21.0, 1e-9);
    EXPECT_NEAR(Contrast({0.5f, 0.2f, 0.9f, 1}, {0.5f, 0.2f, 0.9f, 1}), 1.0, 1e-9);
    // Mid grey #777777 on white is the textbook borderline case: about 4.48.
    EXPECT_NEAR(Contrast({119 / 255.0f, 119 / 255.0f, 119 / 255.0f, 1}, {1, 1, 1, 1}), 4.48, 0.01);
}

TEST(ThemeTextContrastTest, TextOverEveryBackgroundPictureReadsOnEachOfItsPixels) {
    GameMeta meta;
    const auto result = GameMetaLoader::Load(Content / "config", meta);
    for (const auto& e : result.fileErrors) ADD_FAILURE() << e;
    std::set<std::string> backgrounds;
    for (const auto& theme : meta.LevelThemes) backgrounds.insert(theme.BgTexturePath);
    if (!meta.BonusLevelBackground.empty()) backgrounds.insert(meta.BonusLevelBackground);
    ASSERT_GE(backgrounds.size(), 6u) << "the themes are configured";

    for (const std::string& name : backgrounds) {
        std::string error;
        auto picture =
            engine::Texture::LoadFile(Content / "sprites" / "Backgrounds" / (name + ".png"), error);
        ASSERT_TRUE(picture) << name << ": " << error;
        const glm::vec4 ink = meta.TextColors.For(name);
        EXPECT_EQ(ink.a, 1.0f) << name << ": a see-through text takes on the picture's colour";
        // The title can land anywhere on the picture as the window's shape crops it: every pixel counts.
        double worst = 21.0;
        for (int y = 0; y < picture->Height(); ++y)
            for (int x = 0; x < picture->Width(); ++x)
                worst = std::min(worst, Contrast(ink, picture->GetPixel(x, y)));
        EXPECT_GE(worst, kMinimum) << name;
    }
}

TEST(ThemeTextContrastTest, LoadingTextReadsOnItsOverlay) {
    EXPECT_GE(Contrast(game::LoadingTextColor, game::LoadingOverlayColor), kMinimum);
}

}  // namespace

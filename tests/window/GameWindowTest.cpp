// The real game scene in a real window (a private Xvfb where there is no screen), checked by its pixels:
// the level title reads on the dark theme, a window of another shape is still covered by the background
// with the title on screen, and the victory popup draws its text and icons with the multiplier swinging.
#include <cmath>
#include <filesystem>
#include <functional>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/VirtualDisplay.h"
#include "engine/core/Paths.h"
#include "engine/runtime/Engine.h"
#include "engine/sdk/SdkHost.h"
#include "engine/ui/Button.h"
#include "game/Ads/AdsService.h"
#include "game/Boot/Services.h"
#include "game/CoreGame/GameController.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/GamePrefs.h"
#include "game/DataModel/Levels/LevelChoice.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Victory/MultiplyContainer.h"
#include "game/Popups/Victory/VictoryPopup.h"
#include "game/Scenes/GameScenes.h"
#include "tests/window/GameInWindow.h"

// Sanitizer builds: Mesa and D-Bus keep allocations past exit in driver modules no suppression can name.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}

namespace {

namespace fs = std::filesystem;
using engine::Image;

double Luminance(const Image& image, int x, int y) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    double c[3];
    for (int i = 0; i < 3; ++i) c[i] = linear(image.At(x, y, i) / 255.0);
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// What the title's box holds: the background's luminance (the median of the box's left and right ends,
// which the centred text leaves empty), the luminance of the text's strongest pixel, and how many pixels
// differ clearly from the background.
struct TitleBox {
    double background = 0, ink = 0;
    int inkPixels = 0;
};

// The title box from the reference layout (600 x 80 units, its centre 80 units below the top), at the
// canvas scale of a window of `size` that keeps the 1080 x 1920 reference visible.
TitleBox MeasureTitle(const Image& frame) {
    const double scale = std::min(frame.width / 1080.0, frame.height / 1920.0);
    const int cx = frame.width / 2, cy = static_cast<int>(std::lround(80 * scale));
    const int halfW = static_cast<int>(300 * scale), halfH = static_cast<int>(40 * scale);
    std::vector<double> edge;
    for (int y = cy - halfH; y <= cy + halfH; ++y) {
        for (int dx = 0; dx < halfW / 6; ++dx) {
            edge.push_back(Luminance(frame, cx - halfW + dx, y));
            edge.push_back(Luminance(frame, cx + halfW - dx, y));
        }
    }
    std::nth_element(edge.begin(), edge.begin() + edge.size() / 2, edge.end());
    TitleBox box;
    box.background = edge[edge.size() / 2];
    double best = 1.0;
    for (int y = cy - halfH; y <= cy + halfH; ++y) {
        for (int x = cx - halfW; x <= cx + halfW; ++x) {
            const double l = Luminance(frame, x, y);
            const double c = Contrast(l, box.background);
            if (c > 2.0) ++box.inkPixels;
            if (c > best) {
                best = c;
                box.ink = l;
            }
        }
    }
    return box;
}

class GameWindowTest : public window_test::GameInWindow {
  protected:
    GameWindowTest() : GameInWindow("game-window-test") {}

    // The first generated level past the hand-made ones whose theme shows `background`.
    static int LevelWithBackground(const std::string& background) {
        const auto meta = game::LoadGameMeta(engine::Paths::ContentDir() / "config");
        for (int level = 6; level < 200; ++level) {
            const LevelThemeSettings* theme = DataModel::ChooseLevelTheme(level, meta->LevelThemes);
            if (theme && theme->BgTexturePath == background) return level;
        }
        return -1;
    }
};

TEST_F(GameWindowTest, TheLevelTitleReadsOnTheDarkTheme) {
    const int level = LevelWithBackground("bg_night");
    ASSERT_GT(level, 0) << "no level shows the dark theme";
    // A second more: the loading overlay has faded.
    PlayInWindow(level, 60, [&](engine::sdl::SdlBackend& backend) {
        const Image frame = backend.ReadFrame();
        ASSERT_EQ(frame.width, 540);
        const TitleBox title = MeasureTitle(frame);
        EXPECT_GT(title.inkPixels, 150) << "the title \"Level " << level << "\" is drawn";
        EXPECT_GE(Contrast(title.ink, title.background), 4.5)
            << "text luminance " << title.ink << " on " << title.background;
        EXPECT_LT(title.background, 0.1) << "behind the title is the dark theme's picture";
    });
}

TEST_F(GameWindowTest, AWindowOfAnotherShapeIsCoveredByTheBackgroundWithTheTitleOnScreen) {
    const int level = LevelWithBackground("bg_night");
    ASSERT_GT(level, 0);
    PlayInWindow(level, 30, [&](engine::sdl::SdlBackend& backend) {
        SDL_SetWindowSize(backend.Window()->Handle(), 960, 540);
        for (int i = 0; i < 60 && backend.Window()->DrawableSize() != glm::ivec2(960, 540); ++i) {
            ASSERT_TRUE(backend.RunFrame(1.0 / 60.0));
            SDL_Delay(5);
        }
        ASSERT_EQ(backend.Window()->DrawableSize(), glm::ivec2(960, 540)) << "the window resized";
        // As the real loop does: the buffers follow the window's new size from a swap on.
        for (int i = 0; i < 90; ++i) {
            backend.Window()->Swap();
            ASSERT_TRUE(backend.RunFrame(1.0 / 60.0));
        }
        const Image frame = backend.ReadFrame();
        if (const char* shot = std::getenv("GAME_WINDOW_TEST_SHOT")) engine::WritePng(frame, shot);
        ASSERT_EQ(frame.width, 960);
        ASSERT_EQ(frame.height, 540);
        // The camera's clear colour (48, 77, 120) shows wherever the picture does not reach.
        for (glm::ivec2 corner :
             {glm::ivec2(2, 2), glm::ivec2(957, 2), glm::ivec2(2, 537), glm::ivec2(957, 537)}) {
            const glm::ivec3 p(frame.At(corner.x, corner.y, 0), frame.At(corner.x, corner.y, 1),
                               frame.At(corner.x, corner.y, 2));
            EXPECT_FALSE(std::abs(p.r - 48) < 8 && std::abs(p.g - 77) < 8 && std::abs(p.b - 120) < 8)
                << "clear colour at " << corner.x << "," << corner.y;
            // The night picture is a blue well above black, never the undrawn black of a stale viewport.
            EXPECT_TRUE(p.b >= 70 && p.b > p.r + 30) << "not the dark picture at " << corner.x << ","
                                                     << corner.y << ": " << p.r << "," << p.g << "," << p.b;
        }
        const TitleBox title = MeasureTitle(frame);
        EXPECT_GT(title.inkPixels, 40) << "the title is on screen";
        EXPECT_GE(Contrast(title.ink, title.background), 4.5);
    });
}

// Pixels of `frame` inside a box of the 1080 x 1920 reference layout (centre offset from the screen's
// centre, y up, and size, in canvas units) for which `match` holds.
int CountIn(const Image& frame, glm::vec2 centre, glm::vec2 size,
            const std::function<bool(int, int, int)>& match) {
    const double scale = std::min(frame.width / 1080.0, frame.height / 1920.0);
    const int x0 = static_cast<int>(frame.width / 2 + (centre.x - size.x / 2) * scale);
    const int x1 = static_cast<int>(frame.width / 2 + (centre.x + size.x / 2) * scale);
    const int y0 = static_cast<int>(frame.height / 2 - (centre.y + size.y / 2) * scale);
    const int y1 = static_cast<int>(frame.height / 2 - (centre.y - size.y / 2) * scale);
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, frame.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, frame.width); ++x)
            if (match(frame.At(x, y, 0), frame.At(x, y, 1), frame.At(x, y, 2))) ++n;
    return n;
}

TEST_F(GameWindowTest, TheVictoryPopupDrawsItsTextAndIconsWithTheMultiplierSwinging) {
    auto prepare = [](engine::Engine& engine) {
        auto& host = engine.GetSdk();
        auto settings = host.Settings();
        settings.Ads.InitDelaySeconds = 0.1;
        settings.Ads.LoadDelaySeconds = 0.1;
        settings.Ads.FillRate = 1.0;
        settings.Ads.Overlay = false;
        host.Core().SetSettings(settings);
    };
    PlayInWindow(
        6, 60,
        [&](engine::sdl::SdlBackend& backend) {
            for (int i = 0; i < 600 && !Services::AdsService->HasRewardedVideo(); ++i)
                ASSERT_TRUE(backend.RunFrame(1.0 / 60.0));
            ASSERT_TRUE(Services::AdsService->HasRewardedVideo());
            // As the win check opens it.
            auto* victory = Cube::Popups::PopupsManager::Instance->Show<Popups::VictoryPopup>();
            ASSERT_NE(victory, nullptr);
            victory->Setup(25);
            for (int i = 0; i < 40; ++i) ASSERT_TRUE(backend.RunFrame(1.0 / 60.0));
            ASSERT_TRUE(victory->MultiplyContainer->IsSwinging());
            const Image frame = backend.ReadFrame();
            const char* shot = std::getenv("GAME_WINDOW_TEST_VICTORY_SHOT");
            const std::string file = shot ? std::string(shot) : (dir / "victory.png").string();
            ASSERT_TRUE(engine::WritePng(frame, file)) << file;

            auto ink = [](int r, int g, int b) { return r < 110 && g < 80 && b < 60; };
            auto white = [](int r, int g, int b) { return r > 235 && g > 235 && b > 235; };
            auto gold = [](int r, int g, int b) { return r > 220 && g > 150 && g < 235 && b < 110; };
            auto orange = [](int r, int g, int b) { return r > 220 && g > 100 && g < 200 && b < 80; };
            auto green = [](int r, int g, int b) { return g > 150 && r < 170 && b < 110; };
            auto red = [](int r, int g, int b) { return r > 180 && g < 90 && b < 90; };
            // The card: "Level 6" in ink; the reward well: its coin and "$25".
            EXPECT_GT(CountIn(frame, {0, 380}, {820, 130}, ink), 150) << "the title is drawn";
            EXPECT_GT(CountIn(frame, {-150, 190}, {110, 110}, gold), 300) << "the reward's coin";
            EXPECT_GT(CountIn(frame, {50, 190}, {320, 120}, white), 120) << "the reward's amount";
            // The band's zones and its arrow, and the multiply button with its label and video icon.
            EXPECT_GT(CountIn(frame, {0, -40}, {520, 110}, green), 300) << "the band's x5 zone";
            EXPECT_GT(CountIn(frame, {0, 60}, {560, 100}, red), 60) << "the arrow";
            EXPECT_GT(CountIn(frame, {0, -270}, {580, 170}, orange), 2000) << "the multiply button";
            EXPECT_GT(CountIn(frame, {40, -262}, {300, 120}, white), 120) << "its \"xN\" label";
            EXPECT_GT(CountIn(frame, {-190, -262}, {140, 110}, white), 150) << "its video icon";
            // The bank badge at the top with its coin.
            EXPECT_GT(CountIn(frame, {-120, 710}, {110, 110}, gold), 300) << "the bank's coin";
        },
        prepare);
}

}  // namespace

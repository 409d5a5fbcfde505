// The real game scene in a real window (a private Xvfb where there is no screen), checked by its pixels:
// the level title reads on the dark theme, and a window of another shape is still covered by the background
// with the title on screen.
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
#include "game/Boot/Services.h"
#include "game/CoreGame/GameController.h"
#include "game/DataModel/GamePrefs.h"
#include "game/DataModel/Levels/LevelChoice.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/Scenes/GameScenes.h"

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

class GameWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        display = engine::sdl::VirtualDisplay::Ensure(reason);
        if (!display) GTEST_SKIP() << "no X server could be started: " << reason;
        dir = fs::temp_directory_path() / ("game-window-test-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        Services::Shutdown();
        if (!dir.empty()) fs::remove_all(dir);
    }

    // The first generated level past the hand-made ones whose theme shows `background`.
    static int LevelWithBackground(const std::string& background) {
        const auto meta = game::LoadGameMeta(engine::Paths::ContentDir() / "config");
        for (int level = 6; level < 200; ++level) {
            const LevelThemeSettings* theme = DataModel::ChooseLevelTheme(level, meta->LevelThemes);
            if (theme && theme->BgTexturePath == background) return level;
        }
        return -1;
    }

    // The game scene at `level` in a hidden 540 x 960 window; `check` runs once the level has been set up
    // and has stood for `frames` frames more.
    void PlayInWindow(int level, int frames, const std::function<void(engine::sdl::SdlBackend&)>& check) {
        engine::EngineOptions options;
        options.inMemoryPrefs = true;
        options.dataDir = dir.string();
        engine::Engine engine(std::move(options));
        game::RegisterScenes(engine.GetScenes());
        engine.GetPrefs().SetInt(DataModel::GamePrefs::LEVEL, level);
        engine.GetScenes().LoadScene("GameScene");
        engine::sdl::SdlBackend backend(engine);
        engine::sdl::WindowOptions window;
        window.hidden = true;
        window.vsync = false;
        ASSERT_TRUE(backend.Open(window, reason)) << reason;
        auto playing = [&] {
            auto* controller = engine.GetScenes().FindObjectOfType<Cube::GameController>();
            return controller != nullptr && controller->IsPlaying();
        };
        for (int i = 0; i < 600 && !playing(); ++i) ASSERT_TRUE(backend.RunFrame(1.0 / 60.0));
        ASSERT_TRUE(playing()) << "level " << level << " is set up";
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(backend.RunFrame(1.0 / 60.0));
        check(backend);
    }

    std::unique_ptr<engine::sdl::VirtualDisplay> display;
    std::string reason;
    fs::path dir;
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

}  // namespace

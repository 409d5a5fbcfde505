// The whole desktop path: an engine running the fixture scene in a real window (a private Xvfb when there
// is no screen), the last frame written as PNG and checked by its pixels.
#include <filesystem>
#include <regex>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/backend/sdl/FixtureScene.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/VirtualDisplay.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TempDir.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

// Sanitizer builds: Mesa and D-Bus, which SDL loads, keep allocations past exit, often in driver modules
// unloaded by then that no suppression can name. This binary only drives GL, so it skips leak checking;
// every other test binary keeps it.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}

namespace engine::sdl {
namespace {

namespace fs = std::filesystem;

struct Png {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    // (x, y) from the bottom-left, as the fixture logs them.
    glm::ivec3 At(int x, int y) const {
        int row = height - 1 - y;
        if (x < 0 || row < 0 || x >= width || row >= height) return {-1, -1, -1};
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(row) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

Png Load(const std::string& path) {
    Png png;
    int n = 0;
    stbi_uc* data = stbi_load(path.c_str(), &png.width, &png.height, &n, 3);
    if (data != nullptr) {
        png.rgb.assign(data, data + static_cast<std::size_t>(png.width) * png.height * 3);
        stbi_image_free(data);
    }
    return png;
}

std::vector<int> Numbers(const std::string& text) {
    std::vector<int> out;
    std::regex number("-?[0-9]+");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator();
         ++it) {
        out.push_back(std::stoi(it->str()));
    }
    return out;
}

std::string Find(const CaptureLogSink& sink, const std::string& prefix) {
    for (const LogRecord& r : sink.Records()) {
        if (r.text.rfind(prefix, 0) == 0) return r.text.substr(prefix.size());
    }
    return {};
}

TEST(WindowTest, FixtureSceneScreenshotShowsCubesAndTheButtonLabel) {
    std::string reason;
    auto display = VirtualDisplay::Ensure(reason);
    if (!display) GTEST_SKIP() << "no X server could be started: " << reason;

    ScopedLogCapture log;
    engine::testing::TempDir temp{"window-test"};
    const fs::path& dir = temp.Path();
    std::string shot = (dir / "fixture.png").string();
    {
        EngineOptions options;
        options.inMemoryPrefs = true;
        options.dataDir = dir.string();
        Engine engine(std::move(options));
        RegisterFixtureScene(engine.GetScenes());
        engine.GetScenes().LoadScene(kFixtureSceneName);
        SdlBackend backend(engine);
        WindowOptions window;
        window.hidden = true;
        window.vsync = false;
        ASSERT_TRUE(backend.Open(window, reason)) << reason;
        EXPECT_EQ(backend.Window()->DrawableSize(), glm::ivec2(540, 960));
        EXPECT_EQ(backend.Run({5, shot}), 0);
    }
    Png png = Load(shot);
    ASSERT_EQ(png.width, 540) << "screenshot missing or of the wrong size: " << shot;
    ASSERT_EQ(png.height, 960);

    const char* names[] = {"red", "green", "blue"};
    for (int channel = 0; channel < 3; ++channel) {
        std::vector<int> at =
            Numbers(Find(log.Sink(), std::string("Fixture ") + names[channel] + " cube at "));
        ASSERT_EQ(at.size(), 2u) << names[channel] << " cube position not logged";
        glm::ivec3 p = png.At(at[0], at[1]);
        for (int other = 0; other < 3; ++other) {
            if (other == channel) continue;
            EXPECT_GT(p[channel], p[other] + 60)
                << names[channel] << " cube: " << p.r << "," << p.g << "," << p.b;
        }
    }

    std::vector<int> rect = Numbers(Find(log.Sink(), "Fixture button at "));
    ASSERT_EQ(rect.size(), 4u);
    glm::ivec3 face = png.At(rect[0] + 6, rect[1] + 6);  // inside the button, clear of the label
    EXPECT_GT(face.b, face.r + 60) << "button colour";
    int labelPixels = 0;
    for (int y = rect[1]; y < rect[3]; ++y) {
        for (int x = rect[0]; x < rect[2]; ++x) {
            glm::ivec3 p = png.At(x, y);
            labelPixels += (p.r > 200 && p.g > 200 && p.b > 200) ? 1 : 0;
        }
    }
    EXPECT_GT(labelPixels, 500) << "the label's white glyphs over the button";
    glm::ivec3 background = png.At(5, png.height - 5);
    EXPECT_NEAR(background.r, 31, 2) << "camera background at the top-left";
}

}  // namespace
}  // namespace engine::sdl

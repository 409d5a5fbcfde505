#pragma once
// The real game scene in a hidden real window (a private Xvfb where there is no screen), for the tests
// that check what is drawn by its pixels: the display and a data folder of the test's own, and the game
// played on a level until it stands.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/VirtualDisplay.h"
#include "engine/runtime/Engine.h"
#include "game/Boot/Services.h"
#include "game/CoreGame/GameController.h"
#include "game/DataModel/GamePrefs.h"
#include "game/Scenes/GameScenes.h"
#include "tests/support/Press.h"

namespace window_test {

namespace fs = std::filesystem;

// The folder the shots are written to: `envVar` when set, else `name` in the working folder, where a reader
// finds them after the run.
inline fs::path ShotFolder(const char* envVar, const std::string& name) {
    const char* set = envVar ? std::getenv(envVar) : nullptr;
    const fs::path folder = set ? fs::path(set) : fs::current_path() / name;
    fs::create_directories(folder);
    return folder;
}

inline void Frames(engine::sdl::SdlBackend& backend, int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(backend.RunFrame(1.0 / 60.0));
}

// A checked press (tests/support/Press.h) on a button or a piece in the window, then the frames that
// handle it; one that cannot reach its target fails the test at the caller's line.
template <class Target>
bool Press(engine::sdl::SdlBackend& backend, const Target* target,
           const engine::testing::Where& where = engine::testing::Where::current()) {
    if (!engine::testing::InjectChecked(engine::testing::CheckOf(target), where)) return false;
    Frames(backend, 2);
    return true;
}

// Lets `seconds` of game time pass in frames of a tenth of a second. Every frame is drawn in software, pixel
// by pixel, and a loaded machine turns 60 drawn frames a second into minutes; a wait for an animation's end
// needs its end, not each frame of the way.
inline void Wait(engine::sdl::SdlBackend& backend, double seconds) {
    constexpr double Step = 0.1;
    const int frames = std::max(1, static_cast<int>(std::ceil(seconds / Step - 1e-9)));
    for (int i = 0; i < frames; ++i) ASSERT_TRUE(backend.RunFrame(seconds / frames));
}

class GameInWindow : public ::testing::Test {
  protected:
    // `folder` names the test's data folder under the temporary one.
    explicit GameInWindow(std::string folder) : folderName(std::move(folder)) {}

    void SetUp() override {
        display = engine::sdl::VirtualDisplay::Ensure(reason);
        if (!display) GTEST_SKIP() << "no X server could be started: " << reason;
        dir = fs::temp_directory_path() / (folderName + "-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        Services::Shutdown();
        if (!dir.empty()) fs::remove_all(dir);
    }

    // The game scene at `level` in a hidden 540 x 960 window; `body` runs once the level has been set up
    // and has stood for `frames` frames more. `prepare` sees the engine before the scene loads.
    void PlayWithEngine(int level, int frames,
                        const std::function<void(engine::Engine&, engine::sdl::SdlBackend&)>& body,
                        const std::function<void(engine::Engine&)>& prepare = {}) {
        engine::EngineOptions options;
        options.inMemoryPrefs = true;
        options.dataDir = dir.string();
        engine::Engine engine(std::move(options));
        game::RegisterScenes(engine.GetScenes());
        engine.GetPrefs().SetInt(DataModel::GamePrefs::LEVEL, level);
        if (prepare) prepare(engine);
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
        body(engine, backend);
    }
    void PlayInWindow(int level, int frames, const std::function<void(engine::sdl::SdlBackend&)>& check,
                      const std::function<void(engine::Engine&)>& prepare = {}) {
        PlayWithEngine(
            level, frames, [&](engine::Engine&, engine::sdl::SdlBackend& backend) { check(backend); },
            prepare);
    }

    std::unique_ptr<engine::sdl::VirtualDisplay> display;
    std::string reason;
    fs::path dir;

  private:
    std::string folderName;
};

}  // namespace window_test

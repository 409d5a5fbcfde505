#include "app/Run.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "app/AlsaMessages.h"
#include "autoplay/AutoplayBot.h"
#include "autoplay/VirtualWallClock.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "game/Scenes/GameScenes.h"
#if CUBE_WITH_SDL
#include "engine/backend/sdl/FixtureScene.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlWindow.h"
#endif

namespace app {

namespace {

std::atomic<bool> stopRequested{false};

void OnStopSignal(int) {
    stopRequested = true;
}

}  // namespace

engine::EngineOptions MakeEngineOptions(const Options& options) {
    engine::EngineOptions out;
    out.dataDir = options.dataDir;
    out.seed = options.seed;
    return out;
}

void RegisterScenes(engine::Engine& engine) {
    game::RegisterScenes(engine.GetScenes());
#if CUBE_WITH_SDL
    engine::sdl::RegisterFixtureScene(engine.GetScenes());
#endif
}

int RunLoop(engine::Engine& engine, const Options& options) {
    // The flags were checked together when parsed (ParseOptions), so every mode here is a valid one.
#if CUBE_WITH_SDL
    if (!options.headless) {
        // Sound opens with the window; the ALSA library's own stderr lines go to the debug log.
        RouteAlsaMessagesToLog();
        if (!options.screenshot.empty() && !engine::sdl::DisplayAvailable()) {
            // --headless draws nothing, so the advice for a picture is a virtual display.
            std::fputs(
                "No display found: a screenshot needs a window; without a display run it under Xvfb: "
                "xvfb-run -a ./play --frames N --screenshot FILE\n",
                stderr);
            return 1;
        }
        engine::sdl::SdlRunOptions run;
        run.frames = options.frames.value_or(-1);
        run.screenshot = options.screenshot;
        return engine::sdl::RunInWindow(engine, run);
    }
#else
    if (!options.screenshot.empty()) {
        engine::Log::Error("--screenshot needs the window, and this build has none");
        return 2;
    }
    if (!options.headless) engine::Log::Info("No window backend in this build; running headless");
#endif
    engine::HeadlessBackend backend(engine);
    if (options.autoplay) {
        // The bot plays far faster than a player: its wall clock follows the virtual time instead.
        engine.SetClock(std::make_unique<Cube::VirtualWallClock>(backend));
        return Cube::RunAutoplay(backend, options.levels, options.hintEvery);
    }

    if (options.frames) {
        backend.StepFrames(*options.frames);
        engine::Log::Info("Ran " + std::to_string(*options.frames) + " frames");
        return 0;
    }
    // No frame limit: keep real-time pace until asked to stop.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    const auto frame = std::chrono::duration<double>(backend.FrameDuration());
    auto next = std::chrono::steady_clock::now();
    while (!stopRequested) {
        backend.StepFrame();
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
        std::this_thread::sleep_until(next);
    }
    engine::Log::Info("Stopped after " + std::to_string(backend.FramesRun()) + " frames");
    return 0;
}

}  // namespace app

#include "engine/backend/sdl/SdlBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "engine/backend/sdl/FramePacer.h"
#include "engine/backend/sdl/GlRenderer.h"
#include "engine/backend/sdl/GlTextCache.h"
#include "engine/backend/sdl/SceneDraw.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/render/RenderFrame.h"
#include "engine/services/Application.h"
#include "engine/ui/UISystem.h"

namespace engine::sdl {

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string FontFolder() {
    return std::string(CUBE_SOURCE_DIR) + "/content/fonts";
}

// content/fonts/Default.ttf when the game ships one, else the system's DejaVu Sans.
std::string DefaultFont() {
    std::string shipped = FontFolder() + "/Default.ttf";
    if (SDL_RWops* file = SDL_RWFromFile(shipped.c_str(), "rb")) {
        SDL_RWclose(file);
        return shipped;
    }
    return kDefaultFont;
}

}  // namespace

SdlBackend::SdlBackend(Engine& engine) : engine(engine) {}

SdlBackend::~SdlBackend() {
    // The device thread stops pulling from the engine's mixer before anything else goes.
    audio.reset();
    if (renderHook) engine.RemoveFrameHook(renderHook);
    if (application != nullptr && application == ApplicationServices::Current()) {
        application->SetCommandRunner(nullptr);
        application->SetSleepTimeoutListener(nullptr);
    }
    if (capture != nullptr) capture->SetFrameReader(nullptr);
    if (ownCapture && ScreenCapture::Current() == ownCapture.get()) ScreenCapture::SetCurrent(nullptr);
    if (ownInput && InputState::Current() == ownInput.get()) InputState::SetCurrent(nullptr);
    // GL objects go before the context that owns them.
    scene.reset();
    text.reset();
    renderer.reset();
    window.reset();
}

bool SdlBackend::Open(const WindowOptions& options, std::string& error) {
    window = SdlWindow::Create(options, error);
    if (!window) return false;
    renderer = std::make_unique<GlRenderer>();
    if (!renderer->Init(error)) return false;
    text = std::make_unique<GlTextCache>(FontFolder(), DefaultFont());
    if (!text->Init(error)) return false;
    scene = std::make_unique<SceneDraw>(*renderer, *text);

    InputState* state = InputState::Current();
    if (state == nullptr) {
        ownInput = std::make_unique<InputState>();
        InputState::SetCurrent(ownInput.get());
        state = ownInput.get();
    }
    input = std::make_unique<SdlInput>(*state, ui::UISystem::Current());
    if (input->OpenGyroscope()) Log::Info("Window: a gyroscope is there; its rotation rate is read");
    SyncSize();

    capture = ScreenCapture::Current();
    if (capture == nullptr) {
        ownCapture = std::make_unique<ScreenCapture>();
        ScreenCapture::SetCurrent(ownCapture.get());
        capture = ownCapture.get();
    }
    capture->SetFrameReader([this](int x, int y, int w, int h) { return renderer->ReadPixels(x, y, w, h); });

    if (ApplicationServices* app = ApplicationServices::Current()) {
        // A desktop session really opens links (through the desktop's opener, never a shell) and keeps the
        // screen awake when the game asks it to.
        app->SetCommandRunner(SpawnDetached);
        app->SetSleepTimeoutListener([](int timeout) {
            if (timeout == SleepTimeout::NeverSleep) {
                SDL_DisableScreenSaver();
            } else {
                SDL_EnableScreenSaver();
            }
        });
        application = app;
    }

    audio = std::make_unique<SdlAudio>();
    audio->Open(engine.GetAudio());  // no sound device is no reason to stop: the game plays silent

    renderHook = engine.AddFrameHook(FrameStage::Render, [this](const FrameInfo&) { DrawFrame(); });
    SDL_StartTextInput();
    return true;
}

void SdlBackend::SyncSize() {
    syncedSize = window->DrawableSize();
    input->SetWindowSize(window->WindowSize(), syncedSize);
}

void SdlBackend::DrawFrame() {
    glm::ivec2 size = window->DrawableSize();
    RenderFrame frame;
    CollectRenderFrame(frame);
    UIDrawList ui;
    if (ui::UISystem* system = ui::UISystem::Current()) ui = BuildUIDrawList(*system, glm::vec2(size));
    std::vector<ParticleBillboard> particles;
    CollectParticleBillboards(particles);
    scene->Draw(frame, ui, size, particles);
    text->EndFrame();
}

bool SdlBackend::RunFrame(double deltaSeconds) {
    bool quit = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                              event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)) {
            SyncSize();
        }
        if (input->Handle(event) == EventResult::Quit) quit = true;
    }
    if (quit) return false;
    // Not every resize comes with an event (a hidden window, some window managers): the cameras, the UI
    // and the pointer must all see the size the frame is drawn at.
    if (window->DrawableSize() != syncedSize) SyncSize();
    engine.Step(deltaSeconds);
    return true;
}

SceneDrawStats SdlBackend::DrawStats() const {
    return scene ? scene->Stats() : SceneDrawStats{};
}

Image SdlBackend::ReadFrame() const {
    glm::ivec2 size = window->DrawableSize();
    return renderer->ReadPixels(0, 0, size.x, size.y);
}

int SdlBackend::Run(const SdlRunOptions& options) {
    if (!window) return 1;
    if (options.frames >= 0) {
        if (options.frames == 0 && !options.screenshot.empty()) {
            Log::Error("No frame to capture: --frames 0 draws nothing");
            return 1;
        }
        for (std::int64_t i = 0; i < options.frames; ++i) {
            if (!RunFrame(1.0 / 60.0)) return 0;
            if (i + 1 < options.frames) window->Swap();
        }
        int code = 0;
        if (!options.screenshot.empty()) {
            // The last frame is still in the back buffer.
            if (WritePng(ReadFrame(), options.screenshot)) {
                Log::Info("Screenshot written: " + options.screenshot);
            } else {
                code = 1;
            }
        }
        if (options.frames > 0) window->Swap();
        Log::Info("Ran " + std::to_string(options.frames) + " frames");
        return code;
    }
    // Vsync holds the loop to the display where the driver gives it; where it does not (Xvfb, software GL)
    // the pacer waits out the rest of each frame instead of drawing flat out. Under real vsync the swap
    // already took the frame's time, so the pacer finds the frame due and waits nothing.
    FramePacer pacer(FramePacer::PeriodFor(window->RefreshRate()));
    Uint64 last = SDL_GetPerformanceCounter();
    for (;;) {
        Uint64 now = SDL_GetPerformanceCounter();
        double delta = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        // A stall (a dragged window, a debugger) must not turn into one huge step.
        if (!RunFrame(std::clamp(delta, 0.0, 0.1))) break;
        window->Swap();
        std::this_thread::sleep_for(pacer.WaitAfterFrame(FramePacer::Clock::now()));
    }
    Log::Info("Window closed");
    return 0;
}

int RunInWindow(Engine& engine, const SdlRunOptions& options, const WindowOptions& window) {
    if (!DisplayAvailable()) {
        std::fputs("No display found: run ./play --headless\n", stderr);
        return 1;
    }
    // An invisible driver asked for by name still draws, which is what counted runs with a screenshot
    // need; a game to play on it would run where nobody can see or close it.
    const std::string driver = ProbeVideoDriver();
    if (options.frames < 0 && IsInvisibleVideoDriver(driver)) {
        std::fputs(("The \"" + driver +
                    "\" video driver shows no window: play needs a real display (or use --frames N)\n")
                       .c_str(),
                   stderr);
        return 1;
    }
    SdlBackend backend(engine);
    std::string error;
    if (!backend.Open(window, error)) {
        Log::Error("Cannot open the game window: " + error);
        return 1;
    }
    return backend.Run(options);
}

}  // namespace engine::sdl

#pragma once
// The desktop backend: a window, the engine's frames at real time, drawing in the render stage, SDL input
// into the engine's input state, and the frame read-back for screen capture.
//
//     engine::sdl::SdlBackend backend(engine);
//     if (!backend.Open(options.window, error)) ...
//     return backend.Run(options);
//
// The engine's audio mixer plays through the default sound device while the backend is open (silent, with
// a warning, where there is none).
//
// Each frame: SDL events -> Engine::Step (its render stage draws into the back buffer, its end-of-frame
// stage may read it back) -> buffer swap.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/backend/sdl/SdlWindow.h"
#include "engine/runtime/Engine.h"
#include "engine/services/ScreenCapture.h"

namespace engine {
class ApplicationServices;
class InputState;
namespace ui {
class UISystem;
}
}  // namespace engine

namespace engine::sdl {

class GlRenderer;
class SdlAudio;
class GlTextCache;
class SceneDraw;
struct SceneDrawStats;
class SdlInput;

struct SdlRunOptions {
    std::int64_t frames = -1;  // >= 0: run this many frames at a fixed 60 Hz step, then stop; < 0: until quit
    std::string screenshot;    // with frames: the last frame is written here as PNG
};

class SdlBackend {
  public:
    explicit SdlBackend(Engine& engine);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Opens the window and the renderer; false with `error` filled when either fails.
    bool Open(const WindowOptions& options, std::string& error);

    // One frame of `deltaSeconds`. False once the user asked to quit (window closed, Escape).
    bool RunFrame(double deltaSeconds);
    // Until quit, or for options.frames frames. The process exit code: 0, or 1 when the screenshot failed.
    int Run(const SdlRunOptions& options);

    // The frame drawn last, as RGB24 rows from the top (before the swap it is the back buffer).
    Image ReadFrame() const;
    SdlWindow* Window() const { return window.get(); }
    // What the last frame drew (instanced draw calls, instances).
    SceneDrawStats DrawStats() const;

  private:
    void DrawFrame();
    void SyncSize();

    Engine& engine;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<GlTextCache> text;
    std::unique_ptr<SceneDraw> scene;
    std::unique_ptr<SdlInput> input;
    std::unique_ptr<SdlAudio> audio;
    // Used only when the engine did not install its own.
    std::unique_ptr<InputState> ownInput;
    std::unique_ptr<ScreenCapture> ownCapture;
    ScreenCapture* capture = nullptr;
    ApplicationServices* application = nullptr;
    FrameHookId renderHook;
    glm::ivec2 syncedSize{0, 0};  // the drawable size the input state was last told
};

// The desktop run of the game: opens the window (portrait, fitted to the screen) and runs `engine` in it.
// With no display it prints "No display found: run ./play --headless" and returns 1; a window or GL failure,
// or a play run on a driver that shows nothing, is reported in one line and returns 1 too.
int RunInWindow(Engine& engine, const SdlRunOptions& options,
                const WindowOptions& window = GameWindowOptions());

}  // namespace engine::sdl

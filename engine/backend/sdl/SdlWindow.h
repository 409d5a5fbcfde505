#pragma once
// The desktop window with its OpenGL 3.3 core context. High-DPI aware: the drawable (pixels) may be larger
// than the window (points); everything the engine sees is in drawable pixels.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace engine::sdl {

struct WindowOptions {
    std::string title = "Cube Puzzle";
    int width = 540;  // points; portrait by default (the UI reference is 1080x1920)
    int height = 960;
    bool resizable = true;
    bool hidden = false;  // tests and benchmarks draw without showing the window
    bool vsync = true;
    // Size and place the window from the display's usable area (width and height above are the fallback).
    bool fitDisplay = false;
};

// The game's own window: portrait, fitted to the screen, resizable.
WindowOptions GameWindowOptions();

// SDL drivers that open no window anyone can see.
bool IsInvisibleVideoDriver(const std::string& driver);

// True when SDL can open its video subsystem (an X11 or Wayland display is there).
bool DisplayAvailable();
// The SDL video driver a window would open on now; empty when none can start.
std::string ProbeVideoDriver();

class SdlWindow {
  public:
    // Null with `error` filled when SDL, the window or the GL context cannot be created.
    static std::unique_ptr<SdlWindow> Create(const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    // Drawable pixels per window point (2 on a typical high-DPI screen).
    glm::vec2 PixelScale() const;
    void Swap();
    // The refresh rate of the window's display in Hz; 0 when the display does not say.
    int RefreshRate() const;
    // The name of the SDL video driver the window is on ("x11", "wayland", "offscreen", ...).
    static std::string VideoDriver();
    SDL_Window* Handle() const { return window; }

  private:
    SdlWindow() = default;
    SDL_Window* window = nullptr;
    void* context = nullptr;
};

}  // namespace engine::sdl

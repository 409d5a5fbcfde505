#include "engine/backend/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include "engine/backend/sdl/GlApi.h"
#include "engine/backend/sdl/WindowFit.h"

namespace engine::sdl {

namespace {

// Room kept for the title bar before the window exists to ask its real height.
constexpr int kTitleBarGuess = 32;

// SDL's video subsystem is reference counted; every window holds one count.
bool InitVideo(std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Touch input arrives as touch events only; the mouse stands for pointer 0 on its own.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace

std::string ProbeVideoDriver() {
#if defined(__linux__)
    // No X11 or Wayland display named and no driver asked for: say so without probing (the probe prints
    // noise of its own).
    auto set = [](const char* name) { return SDL_getenv(name) != nullptr && *SDL_getenv(name) != '\0'; };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) return {};
    // Only an X display named: a dead one must not send SDL on to Wayland's probe (and its noise) or to a
    // driver that shows nothing.
    if (set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER"))
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
#endif
    std::string error;
    if (!InitVideo(error)) return {};
    std::string driver = SdlWindow::VideoDriver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return driver;
}

bool DisplayAvailable() {
    // With no X11 or Wayland display SDL falls back to drivers that show nothing; those count as no display
    // unless asked for by name (SDL_VIDEODRIVER).
    const std::string driver = ProbeVideoDriver();
    if (driver.empty()) return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !IsInvisibleVideoDriver(driver) || (asked != nullptr && driver == asked);
}

WindowOptions GameWindowOptions() {
    WindowOptions options;
    options.fitDisplay = true;
    return options;
}

bool IsInvisibleVideoDriver(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

std::string SdlWindow::VideoDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr ? driver : "";
}

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowOptions& options, std::string& error) {
    if (!InitVideo(error)) return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, width = options.width,
        height = options.height;
    SDL_Rect usable{};
    if (options.fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const glm::ivec4 fit =
            FitWindow({usable.x, usable.y, usable.w, usable.h},
                      static_cast<float>(options.width) / static_cast<float>(options.height),
                      {options.width, options.height}, kTitleBarGuess);
        x = fit.x;
        y = fit.y;
        width = fit.z;
        height = fit.w;
    }

    std::unique_ptr<SdlWindow> result(new SdlWindow());
    result->window = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
    if (result->window == nullptr) {
        error = std::string("SDL window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    result->context = SDL_GL_CreateContext(result->window);
    if (result->context == nullptr) {
        error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;  // the destructor closes the window
    }
    SDL_GL_MakeCurrent(result->window, result->context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    if (options.fitDisplay) {
        // The title bar must stay on the screen: a window manager may place the window by its client area.
        int top = 0;
        if (SDL_GetWindowBordersSize(result->window, &top, nullptr, nullptr, nullptr) == 0 && top > 0) {
            int wx = 0, wy = 0;
            SDL_GetWindowPosition(result->window, &wx, &wy);
            if (wy - top < usable.y) SDL_SetWindowPosition(result->window, wx, usable.y + top);
        }
    }
    return result;
}

SdlWindow::~SdlWindow() {
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

glm::ivec2 SdlWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {w, h};
}

glm::ivec2 SdlWindow::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w, h};
}

glm::vec2 SdlWindow::PixelScale() const {
    glm::ivec2 d = DrawableSize(), w = WindowSize();
    if (w.x <= 0 || w.y <= 0) return {1, 1};
    return {static_cast<float>(d.x) / static_cast<float>(w.x),
            static_cast<float>(d.y) / static_cast<float>(w.y)};
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window);
}

}  // namespace engine::sdl

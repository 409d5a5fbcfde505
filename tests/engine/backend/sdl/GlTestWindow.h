#pragma once
// A small fixed-size window on a private X display with a GL renderer and a text cache, opened once per test
// suite. Where no X display can start, Ready() is false and skipReason says why (tests skip); a renderer or
// font that fails on a working display is a test failure.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/backend/sdl/GlRenderer.h"
#include "engine/backend/sdl/GlTextCache.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/backend/sdl/VirtualDisplay.h"

namespace engine::sdl::gltest {

struct GlTestWindow {
    // Declared in creation order: destroyed text first, the display last.
    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<GlTextCache> text;
    std::string skipReason;

    bool Ready() const { return renderer && text; }

    static std::unique_ptr<GlTestWindow> Open(int width, int height) {
        auto gl = std::make_unique<GlTestWindow>();
        gl->display = VirtualDisplay::Ensure(gl->skipReason);
        if (!gl->display) return gl;
        WindowOptions options;
        options.width = width;
        options.height = height;
        options.resizable = false;
        options.vsync = false;
        gl->window = SdlWindow::Create(options, gl->skipReason);
        if (!gl->window) return gl;
        auto renderer = std::make_unique<GlRenderer>();
        auto text = std::make_unique<GlTextCache>(CUBE_SOURCE_DIR "/content/fonts",
                                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        if (!renderer->Init(gl->skipReason) || !text->Init(gl->skipReason)) {
            ADD_FAILURE() << gl->skipReason;
            return gl;
        }
        gl->renderer = std::move(renderer);
        gl->text = std::move(text);
        return gl;
    }
};

// A test suite drawing into one shared window of Width x Height, opened before its first test and closed
// after its last. Tests skip while `renderer` is null (skipReason says why).
template <int Width, int Height>
class GlSuite : public ::testing::Test {
  protected:
    static constexpr int kWidth = Width, kHeight = Height;

    static void SetUpTestSuite() {
        gl = GlTestWindow::Open(kWidth, kHeight);
        skipReason = gl->skipReason;
        if (!gl->Ready()) return;
        window = gl->window.get();
        renderer = gl->renderer.get();
        text = gl->text.get();
    }
    static void TearDownTestSuite() {
        window = nullptr;
        renderer = nullptr;
        text = nullptr;
        gl.reset();
    }

    static inline std::string skipReason;
    static inline std::unique_ptr<GlTestWindow> gl;  // owns what the pointers below see
    static inline SdlWindow* window = nullptr;
    static inline GlRenderer* renderer = nullptr;
    static inline GlTextCache* text = nullptr;
};

}  // namespace engine::sdl::gltest

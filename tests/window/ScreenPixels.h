#pragma once
// Reading what a player sees from a window frame: where a UI object lands on the screen, which pixels an
// object draws (the frame against one drawn without it), and how strongly two colours stand apart.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include <glm/common.hpp>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/services/ScreenCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace window_test {

// A box of pixels, columns [x0, x1) and rows [y0, y1) counted from the top of the frame.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    int CentreX() const { return (x0 + x1) / 2; }
    int CentreY() const { return (y0 + y1) / 2; }
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    PixelBox Grown(int by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    PixelBox ClippedTo(const engine::Image& frame) const {
        return {std::max(x0, 0), std::max(y0, 0), std::min(x1, frame.width), std::min(y1, frame.height)};
    }
};

// Where a UI object's rectangle lands on a frame `frameHeight` tall; none when it is not on a canvas.
inline std::optional<PixelBox> ScreenBoxOf(const engine::GameObject& object, int frameHeight) {
    auto* rect = object.GetComponent<engine::ui::RectTransform>();
    engine::ui::Canvas* canvas = engine::ui::Canvas::RootCanvasOf(&object);
    if (!rect || !canvas) return std::nullopt;
    glm::vec2 low(1e9f), high(-1e9f);
    for (const glm::vec3& corner : rect->GetWorldCorners()) {
        const glm::vec3 screen = canvas->WorldToScreen(corner);
        low = glm::min(low, glm::vec2(screen));
        high = glm::max(high, glm::vec2(screen));
    }
    // Screen points count from the bottom, frame rows from the top.
    return PixelBox{static_cast<int>(std::lround(low.x)), frameHeight - static_cast<int>(std::lround(high.y)),
                    static_cast<int>(std::lround(high.x)),
                    frameHeight - static_cast<int>(std::lround(low.y))};
}

// How far apart two frames are at a pixel: the sum of the channel differences.
inline int PixelDiff(const engine::Image& a, const engine::Image& b, int x, int y) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d += std::abs(a.At(x, y, c) - b.At(x, y, c));
    return d;
}

// The pixels an object changes by being drawn differ from the frame without it by more than this.
inline constexpr int DrawnDiff = 24;

// The frame drawn with `object` hidden for a frame; it is shown again (and drawn) before this returns.
inline engine::Image FrameWithout(engine::sdl::SdlBackend& backend, engine::GameObject& object) {
    object.SetActive(false);
    backend.RunFrame(1.0 / 60.0);
    engine::Image frame = backend.ReadFrame();
    object.SetActive(true);
    backend.RunFrame(1.0 / 60.0);
    return frame;
}

// The relative luminance of an sRGB colour (0 black to 1 white) and the contrast ratio of two of them
// (1:1 to 21:1), as readability guides measure text against its ground.
inline double Luminance(int r, int g, int b) {
    auto linear = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}
inline double PixelLuminance(const engine::Image& frame, int x, int y) {
    return Luminance(frame.At(x, y, 0), frame.At(x, y, 1), frame.At(x, y, 2));
}
inline double ContrastRatio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// How strongly what `object` draws in `box` stands apart from what lies under it: the contrast of each
// pixel it changes against the frame without it, taken at the `share` quantile (0.8: the cores of its
// strokes, not their softened edges). 0 when it changes nothing there.
inline double DrawnContrast(const engine::Image& with, const engine::Image& without, PixelBox box,
                            double share = 0.8) {
    std::vector<double> ratios;
    box = box.ClippedTo(with);
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            if (PixelDiff(with, without, x, y) > DrawnDiff)
                ratios.push_back(ContrastRatio(PixelLuminance(with, x, y), PixelLuminance(without, x, y)));
    if (ratios.empty()) return 0.0;
    std::sort(ratios.begin(), ratios.end());
    return ratios[std::min(ratios.size() - 1, static_cast<std::size_t>(share * ratios.size()))];
}

}  // namespace window_test

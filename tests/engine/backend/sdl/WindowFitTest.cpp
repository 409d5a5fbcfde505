/*
 * Checks FitWindow, which takes a usable screen area, an aspect ratio, a fallback size and a title
 * bar height, and returns x, y, width and height. The returned y is the top of the content, below
 * the title bar.
 */
#include "engine/backend/sdl/WindowFit.h"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

constexpr float kPortrait = 9.0f / 16.0f;

struct FitCase {
    const char* screen;
    glm::ivec4 usable;
    int top;
};

TEST(WindowFitTest, APortraitWindowFitsInsideEveryScreensUsableArea) {
    const FitCase cases[] = {
        {"laptop 1366x768 under a top panel", {0, 27, 1366, 741}, 30},
        {"full HD with a bottom dock", {0, 0, 1920, 1020}, 30},
        {"second monitor to the right", {1920, 0, 2560, 1400}, 0},
        {"portrait monitor", {0, 0, 1080, 1880}, 30},
        {"narrow strip", {0, 0, 300, 1900}, 0},
    };
    for (const FitCase& c : cases) {
        const glm::ivec4 w = FitWindow(c.usable, kPortrait, {540, 960}, c.top);
        SCOPED_TRACE(c.screen);
        EXPECT_NEAR(static_cast<float>(w.z) / static_cast<float>(w.w), kPortrait, 0.01f);
        // The extra 1 leaves room for rounding. In the narrow strip the width is the limit: 300
        // wide allows only about 533 of height.
        EXPECT_LE(w.w, static_cast<int>(0.9f * static_cast<float>(c.usable.w)) + 1)
            << "at most 90% of the height";
        EXPECT_GE(w.y - c.top, c.usable.y) << "the title bar stays on the screen";
        EXPECT_LE(w.y + w.w, c.usable.y + c.usable.w);
        EXPECT_GE(w.x, c.usable.x);
        EXPECT_LE(w.x + w.z, c.usable.x + c.usable.z);
    }
    // A tall screen gives a window of 90% of its room, not the 960 point fallback.
    EXPECT_EQ(FitWindow({0, 0, 1920, 1020}, kPortrait, {540, 960}, 30).w, 891);
}

TEST(WindowFitTest, AnEmptyOrBogusAreaGivesTheFallbackSize) {
    EXPECT_EQ(FitWindow({0, 0, 0, 0}, kPortrait, {540, 960}), glm::ivec4(0, 0, 540, 960));
    // A height of 25 cannot hold a title bar of 30, so the size falls back, still placed at the
    // area's corner with y = 20 + 30.
    EXPECT_EQ(FitWindow({10, 20, 800, 25}, kPortrait, {540, 960}, 30), glm::ivec4(10, 50, 540, 960));
    EXPECT_EQ(FitWindow({0, 0, 800, 600}, 0.0f, {540, 960}).z, 540);
}

}  // namespace
}  // namespace engine::sdl

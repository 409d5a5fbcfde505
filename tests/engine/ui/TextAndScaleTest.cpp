/*
 * Checks the arithmetic behind canvas scaling, anchored rects and text measuring on plain values,
 * with no engine running.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/RectMath.h"
#include "engine/ui/TextMetrics.h"

namespace engine {
namespace {

TEST(CanvasScaleFactorTest, MatchesWidthHeightOrBlend) {
    struct Case {
        glm::vec2 screen;
        float match;
        float expected;
    };
    const glm::vec2 reference{1080, 1920};
    // The blend is geometric, not linear: ratios 0.5 and 1 at match 0.5 give sqrt(0.5), about
    // 0.707, not 0.75. A zero width falls back to 1, and a NaN match must not spread into the
    // result.
    for (const Case& c : {Case{{540, 960}, 0, 0.5f}, Case{{540, 1920}, 0, 0.5f}, Case{{540, 1920}, 1, 1},
                          Case{{540, 1920}, 0.5f, std::sqrt(0.5f)}, Case{{2160, 3840}, 0.3f, 2},
                          Case{{0, 960}, 0, 1}, Case{{540, 960}, NAN, 0.5f}}) {
        EXPECT_NEAR(CanvasScaleFactor(c.screen, reference, c.match), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST(RectMathTest, StretchedAndPointAnchors) {
    UIRect parent = PivotRect({400, 200}, {0.5f, 0.5f});
    EXPECT_EQ(parent, (UIRect{-200, -100, 400, 200}));
    // Stretched horizontally with 20 px margins each side, 50 high, pinned to the top.
    EXPECT_EQ(AnchoredRectSize(parent.Size(), {0, 1}, {1, 1}, {-40, 50}), glm::vec2(360, 50));
    // Between stretched anchors the pivot picks the point: halfway from -200 to 200 is 0.
    EXPECT_EQ(AnchorReferencePoint(parent, {0, 1}, {1, 1}, {0.5f, 1}), glm::vec2(0, 100));
    EXPECT_EQ(AnchorReferencePoint(parent, {1, 0}, {1, 0}, {0, 0}), glm::vec2(200, -100));
}

TEST(TextMetricsTest, CountsCharactersNotBytes) {
    // 1 + 2 + 3 + 4 + 1 = 11 bytes for 5 characters.
    const std::string text = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x99\x82z";  // a, e-acute, euro, emoji, z
    EXPECT_EQ(Utf8Length(text), 5u);
    EXPECT_EQ(Utf8Prefix(text, 3), "a\xc3\xa9\xe2\x82\xac");
    EXPECT_EQ(Utf8Prefix(text, 9), text);
    EXPECT_EQ(Utf8DropLast("a\xf0\x9f\x99\x82"), "a");
    EXPECT_EQ(Utf8DropLast(""), "");
    // The longest line, 4 characters, sets the width and the 2 lines set the height.
    EXPECT_EQ(EstimateTextSize("abcd\nab", 20), glm::vec2(4 * 20 * kTextAdvance, 2 * 20 * kTextLineHeight));
    EXPECT_EQ(EstimateTextSize("", 20), glm::vec2(0, 0));
}

}  // namespace
}  // namespace engine

// A canvas that keeps its reference area visible scales by whichever axis would otherwise push the
// reference layout off a screen of another shape.
#include "tests/engine/ui/UIFixture.h"

namespace engine::ui::testing {
namespace {

class CanvasShapeTest : public UIFixture {};

TEST_F(CanvasShapeTest, TheWholeReferenceAreaStaysOnScreensOfEveryShape) {
    canvas->SetKeepReferenceVisible(true);
    struct Case {
        glm::vec2 screen;
        float scale;
    };
    for (const Case& c : {Case{{540, 960}, 0.5f}, Case{{1280, 720}, 0.375f}, Case{{540, 1920}, 0.5f},
                          Case{{1920, 1080}, 0.5625f}}) {
        input->State().SetScreenSize(c.screen);
        headless.Step();
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
        const glm::vec2 size = canvas->GetRectTransform()->SizeDelta();
        EXPECT_GE(size.x, 1080 - 0.5f);
        EXPECT_GE(size.y, 1920 - 0.5f);
    }
    // Without the flag a landscape screen matches its width, and the reference height no longer fits.
    canvas->SetKeepReferenceVisible(false);
    input->State().SetScreenSize({1280, 720});
    headless.Step();
    EXPECT_LT(canvas->GetRectTransform()->SizeDelta().y, 1920);
}

}  // namespace
}  // namespace engine::ui::testing

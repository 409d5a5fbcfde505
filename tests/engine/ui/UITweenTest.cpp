/*
 * Checks UI tweens inside a running headless frame loop: a frame hook updates the test's own tween
 * manager, so Step and Advance move the tweens along with the engine.
 */
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITween.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine::ui::testing {
namespace {

class UITweenTest : public UIFixture {
  protected:
    UITweenTest() {
        // Our own tween manager, ticked at the engine's tween stage.
        headless.GetEngine().AddFrameHook(FrameStage::Tweens, [this](const FrameInfo& f) {
            tweens->Update(f.deltaTime, f.unscaledDeltaTime);
        });
    }
    ScopedTweenManager tweens;
};

TEST_F(UITweenTest, AnchoredMoveEndsOnTargetAndDiesWithItsRect) {
    RectTransform* row = CreateUIObject("row", Root(), {100, 141});
    row->SetAnchoredPosition({0, -141});
    bool completed = false;
    UITween::AnchorPosY(row, -70, 0.5f).OnComplete([&] { completed = true; });
    // Halfway through the 0.5 s. The value is only bounded, so the test does not depend on the
    // easing curve.
    headless.Advance(0.25);
    float mid = row->AnchoredPosition().y;
    EXPECT_GT(mid, -141);
    EXPECT_LT(mid, -70);
    headless.Advance(0.5);
    EXPECT_TRUE(completed);
    EXPECT_EQ(row->AnchoredPosition(), glm::vec2(0, -70));

    CanvasGroup* group = Root()->GetGameObject()->AddComponent<CanvasGroup>();
    RectTransform* doomed = CreateUIObject("doomed", Root());
    bool doomedCompleted = false;
    UITween::AnchorPos(doomed, {100, 100}, 0.5f).OnComplete([&] { doomedCompleted = true; });
    UITween::Fade(group, 0, 0.5f);
    // Gives both tweens a frame before the object is destroyed.
    headless.Step();
    Object::Destroy(doomed->GetGameObject());
    // Twice the duration: the fade still reaches its end, while the destroyed rect's tween must
    // not report completion.
    headless.Advance(1);
    EXPECT_FALSE(doomedCompleted);
    EXPECT_EQ(group->Alpha(), 0);
}

}  // namespace
}  // namespace engine::ui::testing

// The tutorial layer as the scenes build it: lifting onto it and back, the arrows, the tip, the fade, and
// what a press reaches while it is up.

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenTap.h"
#include "game/Scenes/TutorialLayer.h"
#include "game/Tutorial/TutorialBase.h"
#include "game/Tutorial/TutorialTip.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using Tutorial::ArrowType;
using Tutorial::TutorialBase;

// The constructor builds and wires a fresh layer for each test. The tests then drive `tutorial` by
// hand: SetupTutorial, lifts with BringToFront, arrows, tips or the lock, and BringToBack. Frames
// are stepped wherever a check depends on layout or input.
class TutorialLayerTest : public engine::ui::testing::UIFixture {
  protected:
    TutorialLayerTest() {
        layer = game::BuildTutorialLayer("TutorialCanvas");
        tutorial = layer.canvas->GetGameObject()->AddComponent<TutorialBase>();
        game::WireTutorialLayer(*tutorial, layer);
        headless.Step();  // laid out
    }
    // The position is in the same units that Screen() takes, so a test can click the button by
    // repeating these numbers. No frame is stepped here; a test that reads positions steps first.
    engine::ui::Button* ButtonAt(const char* name, glm::vec2 position) {
        engine::ui::Button* button = engine::ui::CreateButton(name, Root(), {200, 120});
        engine::ui::RectTransform::Of(button->GetGameObject())->SetAnchoredPosition(position);
        return button;
    }
    // A null reference counts as not shown. An arrow that is switched on under a hidden layer does
    // not show either, so checks of an object's own flag use ActiveSelf instead.
    bool Shows(const engine::Ref<engine::Transform>& t) {
        return t && t->GetGameObject()->ActiveInHierarchy();
    }
    engine::GameObject* Layer() { return tutorial->GetGameObject(); }

    game::TutorialLayer layer;
    TutorialBase* tutorial = nullptr;
};

TEST_F(TutorialLayerTest, LiftedObjectsGoBackToTheirParentWhereTheyStoodAndTheLastOneHidesTheLayer) {
    engine::ui::Button* a = ButtonAt("A", {-200, 300});
    // B hangs under an off-centre holder, not under the root, so a return to the wrong parent, or
    // a lift that kept the local position, would show as a move.
    engine::ui::RectTransform* holder = engine::ui::CreateUIObject("Holder", Root(), {400, 400});
    holder->SetAnchoredPosition({100, -400});
    engine::ui::Button* b = ButtonAt("B", {0, 0});
    b->GetTransform()->SetParent(holder->GetTransform(), false);
    headless.Step();
    // World positions, because local ones change with the parent during a lift.
    const glm::vec3 aAt = a->GetTransform()->Position(), bAt = b->GetTransform()->Position();

    tutorial->SetupTutorial();
    tutorial->BringToFront(a->GetGameObject());
    tutorial->BringToFront(b->GetGameObject());
    tutorial->ShowArrow(b->GetGameObject(), ArrowType::Right);
    headless.Step();
    EXPECT_EQ(b->GetTransform()->GetParent(), Layer()->GetTransform());
    // With n children the arrow is at n - 1 and B at n - 2: of 8 children, 7 and 6.
    EXPECT_EQ(b->GetTransform()->GetSiblingIndex(),
              static_cast<int>(Layer()->GetTransform()->ChildCount()) - 2)
        << "lifted last; only the arrow shown after it is above";
    EXPECT_LT(glm::distance(b->GetTransform()->Position(), bAt), 1e-3f) << "lifted where it stood";

    // A goes back first although it was lifted first, so the layer has to stay up for B, and B's
    // arrow with it.
    tutorial->BringToBack(a->GetGameObject());
    EXPECT_EQ(a->GetTransform()->GetParent(), Root());
    EXPECT_TRUE(Layer()->ActiveSelf()) << "one is still lifted";
    EXPECT_TRUE(Shows(tutorial->ArrowRight));

    tutorial->BringToBack(b->GetGameObject());
    headless.Step();
    EXPECT_EQ(b->GetTransform()->GetParent(), holder->GetTransform()) << "the exact parent it had";
    EXPECT_LT(glm::distance(a->GetTransform()->Position(), aAt), 1e-3f);
    EXPECT_LT(glm::distance(b->GetTransform()->Position(), bAt), 1e-3f);
    EXPECT_FALSE(Layer()->ActiveSelf());
    // The arrows' and the tip's own flags are read, since Shows would be false merely because the
    // layer is hidden. One left on would reappear with the next lift.
    EXPECT_FALSE(tutorial->ArrowLeft->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(tutorial->ArrowRight->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(tutorial->TutorialTip->GetGameObject()->ActiveSelf());

    // Returning what is not lifted, or lifting twice, strands nothing.
    engine::ScopedLogCapture log;
    tutorial->BringToBack(a->GetGameObject());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not on the tutorial layer"));
    // At the second lift A's parent is already the layer. Recording that as its home would send A
    // back to the layer, not to the root. One BringToBack undoes both lifts.
    tutorial->BringToFront(a->GetGameObject());
    tutorial->BringToFront(a->GetGameObject());
    tutorial->BringToBack(a->GetGameObject());
    EXPECT_EQ(a->GetTransform()->GetParent(), Root()) << "the second lift kept the first parent";
}

TEST_F(TutorialLayerTest, OneArrowAtATimeAtTheObjectAndAWarningForAnObjectNotLifted) {
    engine::ui::Button* a = ButtonAt("A", {-200, 300});
    tutorial->SetupTutorial();
    tutorial->BringToFront(a->GetGameObject());
    tutorial->ShowArrow(a->GetGameObject(), ArrowType::Right);
    EXPECT_TRUE(Shows(tutorial->ArrowRight));
    EXPECT_FALSE(Shows(tutorial->ArrowLeft));
    // No HideArrow in between: showing the left arrow must itself take the right one away.
    tutorial->ShowArrow(a->GetGameObject(), ArrowType::Left);
    EXPECT_FALSE(Shows(tutorial->ArrowRight));
    EXPECT_TRUE(Shows(tutorial->ArrowLeft));
    EXPECT_EQ(tutorial->ArrowLeft->GetSiblingIndex(),
              static_cast<int>(Layer()->GetTransform()->ChildCount()) - 1);

    // This button is never lifted. A still is, which keeps the layer active, so the arrow can show
    // at all.
    engine::ui::Button* loose = ButtonAt("Loose", {250, -500});
    engine::ScopedLogCapture log;
    tutorial->ShowArrow(loose->GetGameObject(), ArrowType::Left);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "GameObject:Loose not added on tutorial layer!"));
    EXPECT_TRUE(Shows(tutorial->ArrowLeft)) << "shown all the same";
    EXPECT_LT(glm::distance(tutorial->ArrowLeft->Position(), loose->GetTransform()->Position()), 1e-3f);
    tutorial->HideArrow();
    EXPECT_FALSE(Shows(tutorial->ArrowLeft));
}

// The tip lands inside the object, near the edge the arrow stands at, whatever the object's width and
// pivot: a narrow sample (a fixed gap from its point would reach its neighbour), a wide button, a pivot in
// a corner; and a press there reaches it.
TEST_F(TutorialLayerTest, TheArrowsTipIsInsideTheObjectItPointsAtForEveryWidthAndPivot) {
    struct Case {
        const char* name;
        glm::vec2 size, pivot;
        ArrowType type;
    };
    const Case cases[] = {
        {"narrow sample", {116, 116}, {0.5f, 0.5f}, ArrowType::Left},
        {"wide button", {600, 110}, {0.5f, 0.5f}, ArrowType::Left},
        {"corner pivot", {280, 110}, {0.0f, 0.0f}, ArrowType::Left},
        {"narrow, from the right", {60, 200}, {1.0f, 0.5f}, ArrowType::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ui::Button* button = engine::ui::CreateButton(c.name, Root(), c.size);
        auto* rect = engine::ui::RectTransform::Of(button->GetGameObject());
        rect->SetPivot(c.pivot);
        // The pivot lands at x = -100, so the rect's span differs by case: 280 wide with pivot 0
        // covers -100 to 180, 60 wide with pivot 1 covers -160 to -100.
        rect->SetAnchoredPosition({-100, 200});
        // Its neighbour, 22 units on, as the colour samples stand.
        engine::ui::Button* neighbour = engine::ui::CreateButton("neighbour", Root(), c.size);
        engine::ui::RectTransform::Of(neighbour->GetGameObject())->SetPivot(c.pivot);
        // The neighbour stands on the side the arrow comes from, where a tip that falls short
        // would land. For the narrow sample that is -100 - (116 + 22) = -238.
        engine::ui::RectTransform::Of(neighbour->GetGameObject())
            ->SetAnchoredPosition({-100 + (c.type == ArrowType::Left ? -1.0f : 1.0f) * (c.size.x + 22), 200});
        headless.Step();
        tutorial->SetupTutorial();
        tutorial->BringToFront(button->GetGameObject());
        tutorial->ShowArrow(button->GetGameObject(), c.type);
        headless.Step();
        const std::optional<glm::vec2> tip = tutorial->ArrowTipScreenPoint();
        ASSERT_TRUE(tip);
        // Read after the lift and compared directly with the tip's screen point, so the check
        // relies on this canvas having world units equal to screen pixels.
        const auto corners = rect->GetWorldCorners();
        const float left = corners[0].x, right = corners[2].x;
        EXPECT_GT(tip->x, left);
        EXPECT_LT(tip->x, right);
        EXPECT_LT(c.type == ArrowType::Left ? tip->x - left : right - tip->x, 20.0f) << "near its edge";
        EXPECT_NEAR(tip->y, (corners[0].y + corners[2].y) * 0.5f, 1.0f) << "at its middle";
        // The check also fails if something else, such as the arrow itself, would take the press
        // first.
        const engine::ui::PressCheck press = engine::ui::CheckPressAt(*tip, *button->GetGameObject());
        EXPECT_TRUE(press) << press.error;
        // Returned before it is destroyed, so the next case starts with nothing lifted and the
        // layer hidden.
        tutorial->BringToBack(button->GetGameObject());
        engine::Object::Destroy(button->GetGameObject());
        engine::Object::Destroy(neighbour->GetGameObject());
        headless.Step();
    }
}

TEST_F(TutorialLayerTest, LockKeepsTheFadesColourAndSetsItsAlphaUnlockHidesItTipsAddUp) {
    const glm::vec4 colour = tutorial->Fade->Color();
    tutorial->Lock(0.4f);
    EXPECT_TRUE(tutorial->Fade->IsEnabled());
    EXPECT_EQ(glm::vec3(tutorial->Fade->Color()), glm::vec3(colour));
    EXPECT_FLOAT_EQ(tutorial->Fade->Color().a, 0.4f);
    tutorial->Unlock();
    EXPECT_FALSE(tutorial->Fade->IsEnabled());

    auto* tip = tutorial->TutorialTip.Get();
    // Three tips give the valid indices 0 to 2, which makes 7 below out of range.
    for (int i = 0; i < 3; ++i)
        tip->tips.emplace_back(engine::ui::CreateImage("Tip", tip->GetTransform(), {10, 10}));
    tutorial->ShowTip(1);
    tutorial->ShowTip(2);
    EXPECT_TRUE(tip->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(tip->tips[1]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(tip->tips[2]->GetGameObject()->ActiveSelf());
    engine::ScopedLogCapture log;
    tutorial->ShowTip(7);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no tip 7"));
    tutorial->HideTip();
    EXPECT_FALSE(tip->GetGameObject()->ActiveSelf());
    // The tip's own flag must be cleared as well as its parent's, or it would come back with the
    // next ShowTip.
    EXPECT_FALSE(tip->tips[1]->GetGameObject()->ActiveSelf());
}

// Locked at alpha 0 the fade still takes every press; only the lifted button gets one.
TEST_F(TutorialLayerTest, UnderAnInvisibleFadeOnlyTheLiftedObjectTakesAPress) {
    engine::ui::Button* lifted = ButtonAt("Lifted", {-200, 300});
    engine::ui::Button* other = ButtonAt("Other", {250, -500});
    int liftedClicks = 0, otherClicks = 0;
    lifted->OnClick().AddListener([&] { ++liftedClicks; });
    other->OnClick().AddListener([&] { ++otherClicks; });
    tutorial->SetupTutorial();
    tutorial->Lock(0.0f);
    tutorial->BringToFront(lifted->GetGameObject());
    headless.Step();
    // The covered button is clicked first. The lifted one's single click then proves that input
    // works, so the other's zero is the fade's doing.
    Click(Screen({250, -500}));
    Click(Screen({-200, 300}));
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(liftedClicks, 1);
    // The lifted button stays on the layer here; only the fade goes, so the layer itself must not
    // block the screen.
    tutorial->Unlock();
    Click(Screen({250, -500}));
    EXPECT_EQ(otherClicks, 1) << "the fade gone, the screen is free again";
}

}  // namespace

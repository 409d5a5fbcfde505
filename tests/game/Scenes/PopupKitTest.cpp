/*
 * Checks the kit from which popups are built, once with its own pictures and once with none. The
 * first test builds a panel on a canvas and puts a button, a number, an icon and a band inside it,
 * then reads back sprites, sizes, positions and texts. The second loads the kit from an empty
 * folder and expects a warning, an incomplete kit and a button that is still built, in plain
 * colour.
 */
#include "game/Scenes/PopupKit.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/TempDir.h"

namespace {

namespace ui = engine::ui;

TEST(PopupKit, TheAuthoredKitBuildsSlicedPartsWithShadowedLabels) {
    engine::testing::HeadlessEngine headless;
    const game::PopupKit kit = game::PopupKit::Load();
    // Without its pictures the kit falls back to plain parts, and the checks for sliced images
    // below would mean nothing.
    ASSERT_TRUE(kit.Complete());
    ui::Canvas* canvas = ui::CreateCanvas("Canvas");

    ui::Image* panel = kit.Panel("Panel", canvas->GetTransform(), {860, 1000});
    EXPECT_EQ(panel->Type(), ui::ImageType::Sliced);
    // The sliced type alone is not enough: with a border of zero there would be no corners to keep
    // from stretching.
    EXPECT_GT(panel->SliceBorder(), 0.0f);

    game::KitButton next =
        kit.Button("Next", panel->GetTransform(), {460, 150}, game::KitButtonStyle::Green, "Next", {0, -300});
    ASSERT_TRUE(next.button && next.label);
    EXPECT_EQ(next.label->GetText(), "Next");
    EXPECT_FALSE(next.label->RaycastTarget());  // the tap belongs to the button
    EXPECT_EQ(next.button->GetGameObject()->GetComponent<ui::RectTransform>()->AnchoredPosition(),
              glm::vec2(0, -300));

    ui::Text* reward = kit.Number("Reward", panel->GetTransform(), "$25", 80, {300, 100});
    EXPECT_EQ(reward->Font(), game::KitNumberFont);
    // The label and its shadow are two separate texts, so SetKitText has to change both; a change
    // to the label alone would leave "$25" showing behind "$50".
    game::SetKitText(reward, "$50");
    // Number returns the label, not the object that holds the pair, so the shadow is reached
    // through the parent.
    engine::Transform* holder = reward->GetTransform()->GetParent();
    ASSERT_EQ(holder->ChildCount(), 2u);  // the shadow first, so it is drawn under the label
    EXPECT_EQ(holder->GetChild(0)->GetGameObject()->GetComponent<ui::Text>()->GetText(), "$50");
    EXPECT_EQ(reward->GetText(), "$50");

    ui::Image* coin = kit.Icon("Coin", panel->GetTransform(), game::KitIcon::Coin, 90);
    EXPECT_EQ(coin->GetSprite(), kit.Sprite(game::KitIcon::Coin));
    EXPECT_EQ(coin->GetRectTransform()->GetRect().Size(), glm::vec2(90, 90));  // square picture

    ui::Image* band = kit.Band("Band", panel->GetTransform(), {560, 110});
    // The zone is given by its left and right ends, measured from the middle of the band: from -40
    // to 40 makes a width of 80 and a centre at 0.
    ui::Image* zone = kit.BandZone("x5", band, -40, 40, {0.4f, 0.8f, 0.2f, 1});
    EXPECT_EQ(zone->GetRectTransform()->GetRect().width, 80.0f);
    EXPECT_EQ(zone->GetTransform()->LocalPosition().x, 0.0f);
}

TEST(PopupKit, AMissingPictureIsWarnedAboutAndItsPartIsDrawnInPlainColour) {
    engine::testing::HeadlessEngine headless;
    engine::testing::TempDir empty;
    // Must be open before Load, which is where the missing pictures are warned about.
    engine::ScopedLogCapture capture;
    const game::PopupKit kit = game::PopupKit::Load(empty.Path());
    EXPECT_FALSE(kit.Complete());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Popup kit: "));
    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    game::KitButton home =
        kit.Button("Home", canvas->GetTransform(), {300, 120}, game::KitButtonStyle::Blue, "Home");
    auto* face = home.button->GetGameObject()->GetComponent<ui::Image>();
    EXPECT_EQ(face->GetSprite(), nullptr);
    // With no sprite there is nothing to slice, so the image falls back to the simple type.
    EXPECT_EQ(face->Type(), ui::ImageType::Simple);
    EXPECT_NE(face->Color(), glm::vec4(1, 1, 1, 1));  // blue, not a white box
    EXPECT_EQ(kit.Sprite(game::KitIcon::Coin), nullptr);
}

}  // namespace

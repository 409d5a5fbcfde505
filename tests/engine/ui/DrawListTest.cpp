// What the UI hands the backend to draw.
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine::ui::testing {
namespace {

using DrawListTest = UIFixture;

// With the sprite on half of the texture, its right edge lies at u = 0.5, so a quad that used the
// whole texture by mistake would show up in the tests.
std::shared_ptr<Sprite> MakeSprite(int w, int h) {
    auto texture = std::make_shared<Texture>(w * 2, h);  // the sprite is the left half of its texture
    return std::make_shared<Sprite>(texture, glm::vec4(0, 0, w, h));
}

// Items come out parent first, then children, then the next sibling: back, its label, front. The
// inactive box adds nothing, and the popup follows because its canvas has the higher sorting
// order.
TEST_F(DrawListTest, CanvasesBackToFrontAndHierarchyInsideEach) {
    Image* back = Box("back", Root(), {0, 0}, {100, 100});
    Text* label = CreateText("label", back->GetTransform(), "Play", 40, {100, 50});
    Image* front = Box("front", Root(), {0, 0}, {100, 100});
    Box("off", Root(), {0, 0}, {100, 100})->GetGameObject()->SetActive(false);
    Canvas* top = CreateCanvas("Top");
    top->SetSortingOrder(1);
    Image* popup = Box("popup", top->GetTransform(), {0, 0}, {100, 100});

    UIDrawList list = BuildUIDrawList(*ui, {1080, 1920});
    ASSERT_EQ(list.canvases.size(), 2u);
    EXPECT_EQ(list.canvases[0].canvas, canvas);
    EXPECT_EQ(list.canvases[1].canvas, top);
    ASSERT_EQ(list.items.size(), 4u);
    EXPECT_EQ(list.items[0].quad.color, back->Color());
    EXPECT_EQ(list.items[1].kind, UIDrawKind::Text);
    EXPECT_EQ(list.items[1].text.text, "Play");
    EXPECT_EQ(list.items[2].quad.worldCorners, front->GetRectTransform()->GetWorldCorners());
    EXPECT_EQ(list.items[3].canvasIndex, 1);
    // The canvases share one item list, and each names its part by first index and count: here the
    // popup alone, at index 3.
    EXPECT_EQ(list.canvases[1].firstItem, 3u);
    EXPECT_EQ(list.canvases[1].itemCount, 1u);
    (void)label;
    (void)popup;
}

TEST_F(DrawListTest, GroupAlphaMultipliesAndMasksClip) {
    RectTransform* panel = CreateUIObject("panel", Root(), {400, 400});
    panel->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // The image's own alpha of 0.8 must not reach its children; only group alphas multiply down
    // the hierarchy.
    Image* viewport = CreateImage("viewport", panel->GetTransform(), {200, 200}, {1, 1, 1, 0.8f});
    viewport->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    viewport->GetGameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    Text* row = CreateText("row", viewport->GetTransform(), "x", 30, {100, 100});
    row->SetColor({1, 0, 0, 1});

    UIDrawList list = BuildUIDrawList(*ui, {1080, 1920});
    ASSERT_EQ(list.items.size(), 1u);  // the mask's own graphic is hidden
    const UIDrawItem& item = list.items[0];
    // The text's own alpha of 1 times the two groups: 0.5 * 0.5 = 0.25. With the viewport's colour
    // mixed in, it would be 0.2.
    EXPECT_FLOAT_EQ(item.text.color.a, 0.25f);
    EXPECT_TRUE(item.clipped);
    // The viewport is 200 wide and high and centred on the 1080 x 1920 screen, so its lower corner
    // is (440, 860). Hiding the mask's graphic does not switch off the clipping.
    EXPECT_EQ(item.clip, (UIRect{540 - 100, 960 - 100, 200, 200}));
}

TEST_F(DrawListTest, FillsPreserveAspectAndScaledText) {
    input->State().SetScreenSize({540, 960});  // canvas scale 0.5
    Image* gauge = Box("gauge", Root(), {0, 0}, {400, 100});
    gauge->SetSprite(MakeSprite(40, 10));
    gauge->SetType(ImageType::Filled);
    gauge->SetFillMethod(ImageFillMethod::Horizontal);
    gauge->SetFillOrigin(FillOrigin::Right);
    gauge->SetFillAmount(0.25f);
    Image* icon = Box("icon", Root(), {0, 0}, {300, 100});
    icon->SetSprite(MakeSprite(20, 20));
    icon->SetPreserveAspect(true);
    Text* label = CreateText("label", Root(), "Level 3", 60, {400, 100});
    Box("empty", Root(), {0, 0}, {10, 10})->SetType(ImageType::Filled);
    // Index 3 is the box made just above, the fourth child of the root; adding another child
    // before it would shift the index.
    Root()->GetChild(3)->GetGameObject()->GetComponent<Image>()->SetFillAmount(0);

    UIDrawList list = BuildUIDrawList(*ui, {540, 960});
    ASSERT_EQ(list.items.size(), 3u);  // nothing for an empty fill
    const UIQuad& g = list.items[0].quad;
    // The right quarter, in screen pixels at scale 0.5, and the matching quarter of the sprite's window.
    EXPECT_EQ(g.corners[0], glm::vec2(270 + 50, 480 - 25));
    // At scale 0.5 the gauge spans x from 170 to 370, and its right quarter from 320 to 370. The
    // sprite's u range is 0 to 0.5, so the same quarter starts at 0.375.
    EXPECT_EQ(g.corners[2], glm::vec2(270 + 100, 480 + 25));
    EXPECT_FLOAT_EQ(g.uvRect.x, 0.375f);
    EXPECT_FLOAT_EQ(g.uvRect.z, 0.5f);
    const UIQuad& i = list.items[1].quad;
    // A square sprite in a 300 x 100 box is limited by the height: 100 x 100 units, or 50 x 50
    // pixels at this scale.
    EXPECT_EQ(i.corners[0], glm::vec2(270 - 25, 480 - 25));  // square, centred on the pivot
    EXPECT_EQ(i.corners[2], glm::vec2(270 + 25, 480 + 25));
    // The font size of 60 is handed over in screen pixels, so it is scaled by 0.5 as well.
    EXPECT_FLOAT_EQ(list.items[2].text.fontSize, 30);
    // Preferred and native size are the sprite's 20 x 20, unaffected by the canvas scale or the
    // box it was given.
    EXPECT_EQ(icon->PreferredSize(), glm::vec2(20, 20));
    icon->SetNativeSize();
    EXPECT_EQ(icon->GetRectTransform()->GetRect().Size(), glm::vec2(20, 20));
    (void)label;
}

TEST_F(DrawListTest, SlicedKeepsCornersAndStretchesTheRest) {
    input->State().SetScreenSize({1080, 1920});  // canvas scale 1
    auto sprite = MakeSprite(40, 40);            // corners of 10 pixels = 10 canvas units
    Image* panel = Box("panel", Root(), {0, 0}, {300, 100});
    panel->SetSprite(sprite);
    panel->SetType(ImageType::Sliced);
    panel->SetSliceBorder(10);
    Image* small = Box("small", Root(), {0, 0}, {12, 200});  // too narrow for two corners of 10
    small->SetSprite(sprite);
    small->SetType(ImageType::Sliced);
    small->SetSliceBorder(10);
    Image* plain = Box("plain", Root(), {0, 0}, {50, 50});
    plain->SetSprite(sprite);
    plain->SetType(ImageType::Sliced);  // no border: one quad, as Simple

    UIDrawList list = BuildUIDrawList(*ui, {1080, 1920});
    // Nine quads for the full grid, two columns by three rows for the narrow panel, and one for
    // the image without a border. The indices below depend on this order.
    ASSERT_EQ(list.items.size(), 9u + 6u + 1u);  // the narrow one has no middle column
    const UIQuad& corner = list.items[0].quad;   // bottom-left
    EXPECT_EQ(corner.corners[0], glm::vec2(540 - 150, 960 - 50));
    EXPECT_EQ(corner.corners[2], glm::vec2(540 - 140, 960 - 40));
    EXPECT_FLOAT_EQ(corner.uvRect.x, 0.0f);
    // The 10 pixel border is 10/80 of the texture's width but 10/40 of its height, hence 0.125
    // here and 0.25 for the top edge.
    EXPECT_FLOAT_EQ(corner.uvRect.z, 10.0f / 80.0f);  // the sprite is the left half of an 80-wide texture
    EXPECT_FLOAT_EQ(corner.uvRect.w, 0.25f);
    // Quads run row by row from the bottom left, so index 4 is the centre. It takes all the
    // stretch: 280 x 80 units for 20 x 20 pixels of the sprite.
    const UIQuad& middle = list.items[4].quad;
    EXPECT_EQ(middle.corners[0], glm::vec2(540 - 140, 960 - 40));
    EXPECT_EQ(middle.corners[2], glm::vec2(540 + 140, 960 + 40));
    EXPECT_FLOAT_EQ(middle.uvRect.z, 30.0f / 80.0f);
    const UIQuad& narrow = list.items[9].quad;  // corners shrink to half the width
    // A width of 12 leaves 6 for each corner, and the height shrinks with it to keep the corner's
    // shape: from 860 up to 866, which is 960 - 94.
    EXPECT_EQ(narrow.corners[2], glm::vec2(540, 960 - 94));
    // The last item is the borderless image, which shows the whole sprite: u up to 0.5, v up to 1.
    EXPECT_EQ(list.items[15].quad.uvRect, glm::vec4(0, 0, 0.5f, 1));
}

TEST_F(DrawListTest, CameraCanvasSitsOnItsPlaneAndConvertsBack) {
    GameObject* camObject = GameObject::Create("Camera");
    // The camera stands at z = -10 with its default rotation, so a plane distance of 10 puts the
    // canvas centre at the world origin.
    camObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = camObject->AddComponent<Camera>();
    Canvas* popup = CreateCanvas("Popup", CanvasRenderMode::ScreenSpaceCamera, camera);
    popup->SetPlaneDistance(10);
    Image* button = Box("button", popup->GetTransform(), {270, 480}, {200, 200});

    UIDrawList list = BuildUIDrawList(*ui, {1080, 1920});
    // The popup was created after the fixture's own canvas and still has to come first in the
    // list.
    ASSERT_EQ(list.canvases[0].canvas, popup);
    EXPECT_EQ(list.canvases[0].camera, camera);
    // The canvas centre lies on the plane straight ahead of the camera.
    EXPECT_NEAR(glm::length(popup->GetTransform()->Position() - glm::vec3(0, 0, 0)), 0, 1e-4f);
    const UIQuad& q = list.items[0].quad;
    EXPECT_NEAR(q.depth, 10, 1e-3f);
    // The button's centre is (270, 480) from the middle of the screen, at pixel (810, 1440). Its
    // corners lie 100 pixels to each side, as if the canvas were drawn without a camera.
    EXPECT_NEAR(q.corners[0].x, 540 + 270 - 100, 0.01f);
    EXPECT_NEAR(q.corners[2].y, 960 + 480 + 100, 0.01f);

    glm::vec2 local;
    // The point is 30 right of and 40 below the button's centre, and that offset must come back in
    // the button's local units.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
        button->GetRectTransform(), {540 + 270 + 30, 960 + 480 - 40}, camera, local));
    EXPECT_NEAR(local.x, 30, 0.01f);
    EXPECT_NEAR(local.y, -40, 0.01f);
    // The opposite direction: the button's world position projects back to the pixel its layout
    // put it on.
    glm::vec2 back = RectTransformUtility::WorldToScreenPoint(camera, button->GetTransform()->Position());
    EXPECT_NEAR(back.x, 810, 0.01f);
    EXPECT_NEAR(back.y, 1440, 0.01f);
}

}  // namespace
}  // namespace engine::ui::testing

// Rect transforms and layout groups on real scene objects.
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TextMetrics.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine::ui::testing {
namespace {

using RectTransformTest = UIFixture;
using LayoutGroupTest = UIFixture;

// The width is 600 * (1 - 0) - 40 = 560; both anchors share one y, so the height is just the size
// delta's 50. The rect is relative to the pivot in the middle of the top edge, hence x = -280 and
// y = -50. Y points up here: the panel's top edge is 200 above its centre, and the offset of -10
// makes 190.
TEST_F(RectTransformTest, AnchorsPivotAndParentSizeGiveThePlace) {
    RectTransform* panel = CreateUIObject("panel", Root(), {600, 400});
    RectTransform* bar = CreateUIObject("bar", panel->GetTransform());
    // Stretched along the panel's top edge, 20 in from each side, 50 high, hanging from the top.
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({-40, 50});
    bar->SetAnchoredPosition({0, -10});
    EXPECT_EQ(bar->GetRect(), (UIRect{-280, -50, 560, 50}));
    EXPECT_EQ(bar->GetTransform()->LocalPosition(), glm::vec3(0, 190, 0));
    headless.Step();
    // Corner 0 is the lower left and corner 2 the upper right. The panel is centred on the canvas,
    // so the bar spans y from 190 - 50 = 140 to 190 in canvas units.
    auto corners = bar->GetWorldCorners();
    EXPECT_EQ(glm::vec2(corners[0]), Screen({-280, 140}));
    EXPECT_EQ(glm::vec2(corners[2]), Screen({280, 190}));

    // The panel grows: the bar follows at the next layout, keeping its anchored position.
    panel->SetSizeDelta({800, 600});
    headless.Step();
    // 800 - 40 = 760 wide; the top edge is now 300 up, so the local position becomes 300 - 10 =
    // 290.
    EXPECT_EQ(bar->GetRect().width, 760);
    EXPECT_EQ(bar->GetTransform()->LocalPosition(), glm::vec3(0, 290, 0));
    EXPECT_EQ(bar->AnchoredPosition(), glm::vec2(0, -10));
}

// Local and anchored position describe one place, so a write to either must show in the other.
TEST_F(RectTransformTest, TransformMovesShowInTheAnchoredPosition) {
    RectTransform* panel = CreateUIObject("panel", Root(), {600, 400});
    RectTransform* item = CreateUIObject("item", panel->GetTransform());
    // Anchored to the panel's lower-left corner, (-300, -200) from its centre; adding (10, 20)
    // gives (-290, -180).
    item->SetAnchors({0, 0}, {0, 0});
    item->SetAnchoredPosition({10, 20});
    EXPECT_EQ(item->GetTransform()->LocalPosition(), glm::vec3(-290, -180, 0));
    item->GetTransform()->SetLocalPosition({-200, -180, 5});  // a local-position tween, say
    // -200 - (-300) = 100, readable without a frame in between.
    EXPECT_EQ(item->AnchoredPosition(), glm::vec2(100, 20));
    // The layout in this frame must neither put the old place back nor lose z = 5, which the
    // two-component anchored position cannot hold.
    headless.Step();
    EXPECT_EQ(item->GetTransform()->LocalPosition(), glm::vec3(-200, -180, 5));
}

TEST_F(RectTransformTest, CanvasScalesWithTheScreen) {
    // The fixture has already made the canvas at 1080 x 1920, so this covers a screen resized
    // afterwards. Half the size gives a scale of 0.5, while the canvas keeps its size in units.
    input->State().SetScreenSize({540, 960});
    RectTransform* box = CreateUIObject("box", Root(), {200, 100});
    box->SetAnchoredPosition({100, 0});
    headless.Step();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_EQ(canvas->GetRectTransform()->GetRect().Size(), glm::vec2(1080, 1920));
    // The box centre lies at (270 + 100 * 0.5, 480) = (320, 480), and its 200 x 100 units cover
    // 100 x 50 pixels.
    auto corners = box->GetWorldCorners();
    EXPECT_EQ(glm::vec2(corners[0]), glm::vec2(270 + 0, 480 - 25));
    EXPECT_EQ(glm::vec2(corners[2]), glm::vec2(270 + 100, 480 + 25));
    glm::vec2 local;
    // The point is 10 pixels above the box centre, which makes 10 / 0.5 = 20 units in the box's
    // own space.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {320, 490}, nullptr, local));
    EXPECT_EQ(local, glm::vec2(0, 20));
}

TEST_F(LayoutGroupTest, ForcedRebuildPlacesActiveChildrenAtOnce) {
    RectTransform* row = CreateUIObject("row", Root(), {1000, 200});
    auto* layout = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->SetPadding({20, 20, 10, 10});
    layout->SetSpacing(10);
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    RectTransform* a = CreateUIObject("a", row->GetTransform(), {100, 100});
    RectTransform* hidden = CreateUIObject("hidden", row->GetTransform(), {100, 100});
    RectTransform* b = CreateUIObject("b", row->GetTransform(), {200, 50});
    // An inactive child takes neither width nor spacing; otherwise the run would be 420 wide, not
    // 310.
    hidden->GetGameObject()->SetActive(false);

    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // The run is 100 + 10 + 200 = 310 wide, centred in 1000: it starts at 345 from the left edge.
    EXPECT_EQ(a->GetTransform()->LocalPosition(), glm::vec3(-500 + 345 + 50, 0, 0));
    // Local positions are those of the pivot, here the centre, measured from the row's centre: the
    // left edge at -500, the start at 345 + 100 + 10 = 455, and half the width.
    EXPECT_EQ(b->GetTransform()->LocalPosition(), glm::vec3(-500 + 455 + 100, 0, 0));

    // A child shown later is laid out by the next frame without being asked.
    hidden->GetGameObject()->SetActive(true);
    headless.Step();
    // The run is now 100 + 10 + 100 + 10 + 200 = 420 and starts at (1000 - 420) / 2 = 290; the
    // shown child takes its sibling place between the other two.
    EXPECT_EQ(a->GetTransform()->LocalPosition().x, -500 + 290 + 50);
    EXPECT_EQ(hidden->GetTransform()->LocalPosition().x, -500 + 400 + 50);
    EXPECT_EQ(b->GetTransform()->LocalPosition().x, -500 + 510 + 100);
}

TEST_F(LayoutGroupTest, ControlledSizesAndNestedGroups) {
    RectTransform* column = CreateUIObject("column", Root(), {400, 900});
    auto* vertical = column->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    vertical->SetChildControlWidth(true);
    vertical->SetChildControlHeight(true);
    vertical->SetChildForceExpandHeight(false);
    vertical->SetSpacing(20);
    // The 10 x 10 given here is replaced, since the column controls both axes.
    Text* title = CreateText("title", column->GetTransform(), "Awards", 50, {10, 10});
    RectTransform* awards = CreateUIObject("awards", column->GetTransform());
    auto* horizontal = awards->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    horizontal->SetChildForceExpandWidth(false);
    // The inner row does not control its children, so they keep 100 x 120, and that 120 becomes
    // the height it asks of the column.
    for (int i = 0; i < 3; ++i) CreateUIObject("award", awards->GetTransform(), {100, 120});

    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    // Full width; heights as asked: the label's estimate and the inner row's 120.
    EXPECT_EQ(title->GetRectTransform()->GetRect().Size(), glm::vec2(400, 50 * kTextLineHeight));
    EXPECT_EQ(awards->GetRect().Size(), glm::vec2(400, 120));
    // Down from the top edge at 450: the title's 60, the spacing of 20, then half of the row's 120
    // to reach its centre.
    EXPECT_FLOAT_EQ(awards->GetTransform()->LocalPosition().y, 450 - 60 - 20 - 60);
    // The inner row was laid out in the size it was just given.
    RectTransform* last = awards->GetTransform()->GetChild(2)->GetGameObject()->GetComponent<RectTransform>();
    // Three children 100 wide, packed from the left edge at -200, put the last one's centre 250
    // along.
    EXPECT_EQ(last->GetTransform()->LocalPosition(), glm::vec3(-200 + 250, 0, 0));
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheStartCorner) {
    RectTransform* grid = CreateUIObject("grid", Root(), {700, 700});
    auto* layout = grid->GetGameObject()->AddComponent<GridLayoutGroup>();
    layout->SetCellSize({200, 100});
    layout->SetSpacing({50, 20});
    layout->SetConstraint(GridConstraint::FixedColumnCount);
    layout->SetConstraintCount(3);
    std::vector<RectTransform*> cells;
    // The grid replaces these 10 x 10 sizes with its cell size.
    for (int i = 0; i < 4; ++i) cells.push_back(CreateUIObject("cell", grid->GetTransform(), {10, 10}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    EXPECT_EQ(cells[0]->GetRect().Size(), glm::vec2(200, 100));
    EXPECT_EQ(cells[0]->GetTransform()->LocalPosition(), glm::vec3(-350 + 100, 350 - 50, 0));
    // Columns step by 200 + 50 = 250, so the third starts at 500, has its centre at 600 and ends
    // exactly at 700.
    EXPECT_EQ(cells[2]->GetTransform()->LocalPosition(), glm::vec3(-350 + 600, 350 - 50, 0));
    // The fourth child wraps: its row starts 100 + 20 = 120 down with its centre at 170,
    // subtracted because y points up.
    EXPECT_EQ(cells[3]->GetTransform()->LocalPosition(), glm::vec3(-350 + 100, 350 - 170, 0));
}

}  // namespace
}  // namespace engine::ui::testing

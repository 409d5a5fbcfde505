// Moving a UI object under another parent with its world position kept keeps its rectangle on the screen,
// whatever the anchors and pivots on either side; moving it with its local values kept keeps those.
#include <string>

#include "tests/engine/ui/UIFixture.h"

namespace engine::ui::testing {
namespace {

// Holds only anchors and pivot; size and position are passed separately, so one table serves the
// panel, the layer and the object with different numbers.
struct Placement {
    const char* name;
    // Anchors are fractions of the parent's rectangle, the pivot a fraction of the object's own.
    // Where the two anchors of an axis are equal, the size delta is the size; where they differ,
    // it is added to the span between them. A bottom strip with a width delta of -100 on a 1080
    // wide parent is 980 wide.
    glm::vec2 anchorMin, anchorMax, pivot;
};

// Point anchors, edge strips and full stretches, with pivots at corners, centres and off-centre.
const Placement kPlacements[] = {
    {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}},
    {"top right", {1, 1}, {1, 1}, {1, 1}},
    {"full stretch", {0, 0}, {1, 1}, {0.2f, 0.8f}},
    {"left column", {0, 0}, {0, 1}, {0, 0.5f}},
};

void Place(RectTransform* rect, const Placement& p, glm::vec2 size, glm::vec2 position) {
    rect->SetAnchors(p.anchorMin, p.anchorMax);
    rect->SetPivot(p.pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
}

// Corners are compared by index, so a rectangle that covers the same area but is flipped or turned
// fails too. Depth is not compared, and each coordinate may be off by one unit.
void ExpectSameCorners(const std::array<glm::vec3, 4>& expected, const std::array<glm::vec3, 4>& actual,
                       const std::string& when) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1.0f) << when << ", corner " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1.0f) << when << ", corner " << i;
    }
}

using RectReparentTest = UIFixture;

// Five placements for each of three objects give 125 rounds, each with its own panel and layer.
TEST_F(RectReparentTest, WorldPositionKeptKeepsTheRectangleForEveryAnchorAndPivot) {
    // The old parent a bottom panel, the new one a full-screen layer of another shape, as a tutorial lifts
    // an object off a panel onto its layer and back.
    for (const Placement& parentPlace : kPlacements)
        for (const Placement& layerPlace : kPlacements)
            for (const Placement& objectPlace : kPlacements) {
                SCOPED_TRACE(std::string("parent ") + parentPlace.name + ", layer " + layerPlace.name +
                             ", object " + objectPlace.name);
                RectTransform* panel = CreateUIObject("panel", Root());
                Place(panel, parentPlace, {-100, 700}, {30, 40});
                RectTransform* layer = CreateUIObject("layer", Root());
                Place(layer, layerPlace, {-20, 300}, {-60, 15});
                RectTransform* object = CreateUIObject("object", panel->GetTransform());
                Place(object, objectPlace, {-60, 120}, {25, -35});
                // The label takes its rectangle from the object's, so it shows whether children
                // still see the same parent size after the move.
                RectTransform* label = CreateUIObject("label", object->GetTransform());
                label->StretchToParent();
                headless.Step();
                const auto before = object->GetWorldCorners();
                const auto labelBefore = label->GetWorldCorners();

                // Keeping the rectangle means new local values. With a bottom strip panel (980 x
                // 700) and everything else fully stretched, the object is 920 x 820 and the layer
                // 1060 x 2220. With its anchors unchanged, the object's size delta has to go from
                // (-60, 120) to (-140, -1400).
                object->GetTransform()->SetParent(layer->GetTransform(), true);
                headless.Step();
                ExpectSameCorners(before, object->GetWorldCorners(), "lifted");
                ExpectSameCorners(labelBefore, label->GetWorldCorners(), "lifted, its child");

                object->GetTransform()->SetParent(panel->GetTransform(), true);
                headless.Step();
                ExpectSameCorners(before, object->GetWorldCorners(), "put back");
                // These are the numbers given to Place above. Getting them back shows that the
                // round trip restores the local values as well as the visible corners.
                EXPECT_NEAR(object->AnchoredPosition().x, 25, 0.01f);
                EXPECT_NEAR(object->AnchoredPosition().y, -35, 0.01f);
                EXPECT_NEAR(object->SizeDelta().x, -60, 0.01f);
                EXPECT_NEAR(object->SizeDelta().y, 120, 0.01f);

                // The object and its label are under the panel again by now, so only the two
                // parents are named here.
                Object::Destroy(panel->GetGameObject());
                Object::Destroy(layer->GetGameObject());
                headless.Step();
            }
}

TEST_F(RectReparentTest, ScaledLayerKeepsTheRectangleToo) {
    RectTransform* panel = CreateUIObject("panel", Root(), {600, 300});
    panel->SetAnchors({0, 0}, {1, 0});
    panel->SetPivot({0.5f, 0});
    // Replaces the width of 600 given at creation, which the stretched anchors would add to the
    // parent's width.
    panel->SetSizeDelta({0, 300});
    RectTransform* object = CreateUIObject("object", panel->GetTransform(), {200, 80});
    object->SetAnchors({1, 0}, {1, 0});
    object->SetPivot({1, 0});
    object->SetAnchoredPosition({-20, 20});
    RectTransform* layer = CreateUIObject("layer", Root());
    layer->StretchToParent();
    layer->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
    headless.Step();
    const auto before = object->GetWorldCorners();
    // Under a half-scale parent, the object needs twice the size or twice the scale to look the
    // same. Only corners are compared, so the test accepts either.
    object->GetTransform()->SetParent(layer->GetTransform(), true);
    headless.Step();
    ExpectSameCorners(before, object->GetWorldCorners(), "lifted onto a half-scale layer");
}

TEST_F(RectReparentTest, LocalValuesKeptKeepAnchoredPositionAndSize) {
    RectTransform* a = CreateUIObject("a", Root(), {400, 400});
    a->SetAnchoredPosition({-200, 0});
    RectTransform* b = CreateUIObject("b", Root(), {600, 200});
    b->SetAnchoredPosition({200, 300});
    RectTransform* object = CreateUIObject("object", a->GetTransform(), {50, 60});
    object->SetAnchors({0, 0}, {0, 0});
    object->SetAnchoredPosition({10, 20});
    headless.Step();
    // With false the object moves on the screen: its lower-left corner goes from (-415, -210)
    // under a to (-115, 190) under b, in canvas units from the centre.
    object->GetTransform()->SetParent(b->GetTransform(), false);
    headless.Step();
    // Exact comparison, because these values are to be kept as they are and not worked out again.
    EXPECT_EQ(object->AnchoredPosition(), glm::vec2(10, 20));
    EXPECT_EQ(object->SizeDelta(), glm::vec2(50, 60));
    // The lower-left corner of b (600 x 200 at (200, 300)) plus (10, 20), in screen pixels.
    EXPECT_NEAR(object->GetWorldCorners()[0].x, Screen({-100 + 10 - 25, 0}).x, 0.01f);
    // The object's pivot is at its centre, so half its height comes off: 200 + 20 - 30 = 190. Each
    // check reads one axis, so the other coordinate given to Screen is just 0.
    EXPECT_NEAR(object->GetWorldCorners()[0].y, Screen({0, 200 + 20 - 30}).y, 0.01f);
}

}  // namespace
}  // namespace engine::ui::testing

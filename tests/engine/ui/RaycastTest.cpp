// Which UI element the pointer reaches, through the real event system.
#include <string>
#include <vector>

#include "engine/render/BoxCollider.h"
#include "engine/render/PhysicsRaycaster.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine::ui::testing {
namespace {

class RaycastTest : public UIFixture {
  protected:
    // A button that appends its name to `clicks`.
    Button* Counted(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size = {300, 200}) {
        Button* b = CreateButton(name, parent, size, name);
        b->GetComponent<RectTransform>()->SetAnchoredPosition(position);
        b->OnClick().AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    std::vector<std::string> clicks;
};

TEST_F(RaycastTest, TopmostTargetWinsAndTransparentImagesStillBlock) {
    Counted("back", Root(), {0, 0});
    Counted("front", Root(), {100, 0});  // later sibling: drawn above where they overlap
    Click(Screen({50, 0}));
    Click(Screen({-100, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"front", "back"}));

    // A fully transparent full-screen image above both swallows the click.
    Image* blocker = Box("blocker", Root(), {0, 0}, {1080, 1920});
    blocker->SetColor({0, 0, 0, 0});
    Click(Screen({-100, 0}));
    EXPECT_EQ(clicks.size(), 2u);

    // Not a raycast target: the pointer passes through.
    blocker->SetRaycastTarget(false);
    Click(Screen({-100, 0}));
    EXPECT_EQ(clicks.back(), "back");
}

TEST_F(RaycastTest, CanvasGroupAlphaDoesNotDecideBlockingItsFlagDoes) {
    Counted("under", Root(), {0, 0});
    RectTransform* overlay = CreateUIObject("overlay", Root(), {1080, 1920});
    CreateImage("dim", overlay->GetTransform(), {1080, 1920}, {0, 0, 0, 1});
    auto* group = overlay->GetGameObject()->AddComponent<CanvasGroup>();

    group->SetAlpha(0);  // invisible, still blocking (a loading overlay fading out)
    Click(Screen({0, 0}));
    EXPECT_TRUE(clicks.empty());

    group->SetBlocksRaycasts(false);
    Click(Screen({0, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"under"});

    // A nested group cannot turn blocking back on under a group that gave it up.
    auto* inner = overlay->GetTransform()->GetChild(0)->GetGameObject()->AddComponent<CanvasGroup>();
    inner->SetBlocksRaycasts(true);
    Click(Screen({0, 0}));
    EXPECT_EQ(clicks.size(), 2u);
    // ...unless it ignores its parents.
    inner->SetIgnoreParentGroups(true);
    Click(Screen({0, 0}));
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(RaycastTest, DisabledButtonsDoNotClickAndLookDisabled) {
    Button* b = Counted("b", Root(), {0, 0});
    Image* look = b->GetComponent<Image>();

    b->SetInteractable(false);
    Click(Screen({0, 0}));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(look->TintColor(), b->DisabledColor());

    b->SetInteractable(true);
    auto* group = Root()->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);  // a whole panel switched off
    Click(Screen({0, 0}));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(look->TintColor(), b->DisabledColor());

    group->SetInteractable(true);
    b->SetEnabled(false);  // the component off: no click either
    Click(Screen({0, 0}));
    EXPECT_TRUE(clicks.empty());

    b->SetEnabled(true);
    Click(Screen({0, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"b"});
    EXPECT_EQ(look->TintColor(), b->NormalColor());
}

TEST_F(RaycastTest, ClickOnTheLabelReachesTheButtonAndListenersAllRun) {
    Button* b = Counted("b", Root(), {0, 0});
    int second = 0;
    b->OnClick().AddListener([] { throw std::runtime_error("boom"); });
    b->OnClick().AddListener([&] { ++second; });
    // Make the label a target: its click bubbles to the button on the parent.
    b->GetGameObject()->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Text>()->SetRaycastTarget(
        true);
    ScopedLogCapture log;
    Click(Screen({0, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"b"});
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST_F(RaycastTest, MaskHidesChildrenOutsideItFromThePointer) {
    RectTransform* viewport = CreateImage("viewport", Root(), {400, 400})->GetRectTransform();
    viewport->GetGameObject()->AddComponent<Mask>();
    viewport->GetGameObject()->GetComponent<Image>()->SetRaycastTarget(false);
    Counted("row", viewport->GetTransform(), {0, 250}, {400, 200});  // half inside, half above
    Click(Screen({0, 350}));                                         // above the mask
    EXPECT_TRUE(clicks.empty());
    Click(Screen({0, 180}));
    EXPECT_EQ(clicks, std::vector<std::string>{"row"});
}

TEST_F(RaycastTest, OverlayCanvasIsAboveCameraCanvasAndSortOrderDecides) {
    GameObject* camObject = GameObject::Create("Camera");
    auto* camera = camObject->AddComponent<Camera>();
    Canvas* popup = CreateCanvas("Popup", CanvasRenderMode::ScreenSpaceCamera, camera);
    popup->SetPlaneDistance(10);
    Counted("camera", popup->GetTransform(), {0, 0});
    Counted("overlay", Root(), {0, 0});
    Click(Screen({0, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"overlay"});

    Canvas* top = CreateCanvas("Top");
    top->SetSortingOrder(5);
    Counted("top", top->GetTransform(), {0, 0});
    canvas->SetSortingOrder(10);
    Click(Screen({0, 0}));
    EXPECT_EQ(clicks.back(), "overlay");
    top->SetSortingOrder(20);
    Click(Screen({0, 0}));
    EXPECT_EQ(clicks.back(), "top");
}

// A 3D object that counts its clicks.
class Tappable : public Component, public IPointerClickHandler {
  public:
    int taps = 0;
    void OnPointerClick(const PointerEventData&) override { ++taps; }
};

TEST_F(RaycastTest, PopupDividerKeepsTapsFromTheShapeBehindIt) {
    GameObject* camObject = GameObject::Create("Camera");
    camObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = camObject->AddComponent<Camera>();
    camObject->AddComponent<PhysicsRaycaster>();
    GameObject* cube = GameObject::Create("Cube");
    cube->AddComponent<BoxCollider>();
    auto* tappable = cube->AddComponent<Tappable>();

    Click({540, 960});
    EXPECT_EQ(tappable->taps, 1);

    // The popup canvas lies in front of the camera, beyond the cube; its divider still takes the tap.
    Canvas* popups = CreateCanvas("Popups", CanvasRenderMode::ScreenSpaceCamera, camera);
    popups->SetPlaneDistance(50);
    Image* divider = Box("divider", popups->GetTransform(), {0, 0}, {1080, 1920});
    divider->SetColor({0, 0, 0, 0});
    Click({540, 960});
    EXPECT_EQ(tappable->taps, 1);

    divider->GetGameObject()->SetActive(false);
    Click({540, 960});
    EXPECT_EQ(tappable->taps, 2);
}

}  // namespace
}  // namespace engine::ui::testing

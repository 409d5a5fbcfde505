// The checked press: a press reaches the object it names only from a point on the screen where the event
// system's raycast finds that object first.
#include <functional>
#include <string>

#include <gtest/gtest-spi.h>

#include "engine/render/BoxCollider.h"
#include "engine/render/PhysicsRaycaster.h"
#include "engine/ui/ScreenTap.h"
#include "tests/engine/ui/UIFixture.h"
#include "tests/support/Press.h"

namespace engine::ui::testing {
namespace {

// A 3D object that counts its clicks.
class Tappable : public Component, public IPointerClickHandler {
  public:
    int taps = 0;
    void OnPointerClick(const PointerEventData&) override { ++taps; }
};

struct Case;

class ScreenTapTest : public UIFixture, public ::testing::WithParamInterface<Case> {
  public:
    // A button that counts its clicks, at `position` in canvas units from the screen's centre.
    Button* Counted(const char* name, glm::vec2 position, glm::vec2 size = {300, 200}) {
        Button* b = CreateButton(name, Root(), size, name);
        b->GetComponent<RectTransform>()->SetAnchoredPosition(position);
        b->OnClick().AddListener([this] { ++clicks; });
        return b;
    }
    Image* Cover(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size) {
        return Box(name, parent, position, size);
    }
    Transform* Top() const { return Root(); }
    // A camera at z -10 looking at a unit box at the origin, with 3D hit-testing.
    Tappable* Piece() {
        GameObject* camObject = GameObject::Create("Camera");
        camObject->GetTransform()->SetPosition({0, 0, -10});
        camera = camObject->AddComponent<Camera>();
        camObject->AddComponent<PhysicsRaycaster>();
        GameObject* cube = GameObject::Create("Cube");
        cube->AddComponent<BoxCollider>();
        return cube->AddComponent<Tappable>();
    }
    void Frame() { headless.Step(); }

    int clicks = 0;
    Camera* camera = nullptr;
};

struct Case {
    const char* name;
    // Builds the scene and checks the press it is about; sets `reached` to say whether a press clicked.
    std::function<PressCheck(ScreenTapTest&, std::function<bool()>& reached)> check;
    const char* error;  // a part of the expected error; empty: the press reaches its target
};

PressCheck ButtonAt(ScreenTapTest& t, std::function<bool()>& reached, glm::vec2 position) {
    Button* b = t.Counted("Target", position);
    reached = [&t] { return t.clicks == 1; };
    t.Frame();
    return CheckPress(*b);
}

const Case kCases[] = {
    {"OnScreenAndOnTop",
     [](ScreenTapTest& t, auto& reached) {
         return ButtonAt(t, reached, {0, 0});
     },
     ""},
    {"OffTheLeftEdge",
     [](ScreenTapTest& t, auto& reached) {
         return ButtonAt(t, reached, {-700, 0});
     },
     "lies outside the 1080x1920 screen"},
    {"OffTheRightEdge",
     [](ScreenTapTest& t, auto& reached) {
         return ButtonAt(t, reached, {700, 0});
     },
     "lies outside the 1080x1920 screen"},
    {"OffTheTopEdge",
     [](ScreenTapTest& t, auto& reached) {
         return ButtonAt(t, reached, {0, 1100});
     },
     "lies outside the 1080x1920 screen"},
    {"OffTheBottomEdge",
     [](ScreenTapTest& t, auto& reached) {
         return ButtonAt(t, reached, {0, -1100});
     },
     "lies outside the 1080x1920 screen"},
    {"CoveredByAnotherObject",
     [](ScreenTapTest& t, auto& reached) {
         Button* b = t.Counted("Target", {0, 0});
         t.Counted("Other", {100, 0});  // a later sibling, drawn above
         reached = [&t] { return t.clicks == 1; };
         t.Frame();
         return CheckPress(*b);
     },
     "reaches Canvas/Other first"},
    {"CoveredByAFullScreenAlphaZeroImage",
     [](ScreenTapTest& t, auto& reached) {
         Button* b = t.Counted("Target", {0, 0});
         t.Cover("Blocker", t.Top(), {0, 0}, {1080, 1920})->SetColor({0, 0, 0, 0});
         reached = [&t] { return t.clicks == 1; };
         t.Frame();
         return CheckPress(*b);
     },
     "reaches Canvas/Blocker first"},
    {"AChildOfTheTargetIsHit",
     [](ScreenTapTest& t, auto& reached) {
         Button* b = t.Counted("Target", {0, 0});
         t.Cover("Icon", b->GetTransform(), {0, 0}, {100, 100});
         reached = [&t] { return t.clicks == 1; };
         t.Frame();
         return CheckPress(*b);
     },
     ""},
    {"AnInactiveTarget",
     [](ScreenTapTest& t, auto& reached) {
         Button* b = t.Counted("Target", {0, 0});
         t.Frame();
         const glm::vec2 at = *ScreenPoint(*b);
         b->GetGameObject()->SetActive(false);
         reached = [&t] { return t.clicks == 1; };
         return CheckPressAt(at, *b->GetGameObject());
     },
     "does not show"},
    {"APieceInSight",
     [](ScreenTapTest& t, auto& reached) {
         Tappable* piece = t.Piece();
         reached = [piece] { return piece->taps == 1; };
         t.Frame();
         return CheckPress(*piece->GetGameObject());
     },
     ""},
    {"APieceCoveredByUI",
     [](ScreenTapTest& t, auto& reached) {
         Tappable* piece = t.Piece();
         t.Cover("Panel", t.Top(), {0, 0}, {1080, 600});
         reached = [piece] { return piece->taps == 1; };
         t.Frame();
         return CheckPressAt({540, 960}, *piece->GetGameObject());
     },
     "reaches Canvas/Panel first"},
    {"APieceCoveredByUIShowsNowhere",
     [](ScreenTapTest& t, auto& reached) {
         Tappable* piece = t.Piece();
         t.Cover("Panel", t.Top(), {0, 0}, {1080, 600});
         reached = [piece] { return piece->taps == 1; };
         t.Frame();
         return CheckPress(*piece->GetGameObject());
     },
     "Cube shows nowhere a press reaches it first"},
    {"APieceOutsideTheViewport",
     [](ScreenTapTest& t, auto& reached) {
         Tappable* piece = t.Piece();
         t.camera->SetRect({0.5f, 0.0f, 0.5f, 1.0f});  // the right half of the screen
         reached = [piece] { return piece->taps == 1; };
         t.Frame();
         return CheckPressAt({100, 960}, *piece->GetGameObject());
     },
     "lies outside the camera's viewport"},
};

TEST_P(ScreenTapTest, APressReachesItsTargetOnlyWhereTheRaycastFindsItFirst) {
    std::function<bool()> reached;
    const PressCheck check = GetParam().check(*this, reached);
    const std::string expected = GetParam().error;
    if (expected.empty())
        EXPECT_TRUE(check) << check.error;
    else
        EXPECT_NE(check.error.find(expected), std::string::npos) << check.error;
    // A failed check presses nothing; a passed one reaches the target through the event system.
    EXPECT_EQ(InjectPress(check), expected.empty());
    Frame();
    Frame();
    EXPECT_EQ(reached(), expected.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenTapTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// A press meant for whatever is there is refused only off the screen, at either end of each axis.
class ScreenTapAnywhere : public UIFixture {};

TEST_F(ScreenTapAnywhere, OnlyAPointOnTheScreenPasses) {
    CreateImage("Cover", Root(), {1080, 1920});
    for (const glm::vec2 at : {glm::vec2(0, 0), glm::vec2(1079, 1919), glm::vec2(540, 960)})
        EXPECT_TRUE(CheckOnScreen(at)) << at.x << "," << at.y;
    for (const glm::vec2 at : {glm::vec2(-1, 5), glm::vec2(1080, 5), glm::vec2(5, -1), glm::vec2(5, 1920)}) {
        const PressCheck check = CheckOnScreen(at);
        EXPECT_NE(check.error.find("lies outside the 1080x1920 screen"), std::string::npos) << check.error;
        EXPECT_FALSE(InjectPress(check));
    }
}

// The test helpers' presses: a checked one fails the test when it cannot reach its button; a covered one
// fails it when nothing covers the button, and presses under the cover otherwise.
class TestPresses : public UIFixture {
  protected:
    Button* Counted() {
        Button* b = CreateButton("Target", Root(), {300, 200}, "Target");
        b->OnClick().AddListener([this] { ++clicks; });
        return b;
    }
    int clicks = 0;
};

TEST_F(TestPresses, ACheckedPressFailsUnderACoverAndACoveredOneFailsUnlessSomethingElseIsOnTop) {
    Button* b = Counted();
    headless.Step();
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(engine::testing::PressCovered(headless, b)),
                            "was meant to be covered");
    EXPECT_TRUE(engine::testing::Press(headless, b));
    EXPECT_EQ(clicks, 1);

    Box("Blocker", Root(), {0, 0}, {1080, 1920})->SetColor({0, 0, 0, 0});
    headless.Step();
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(engine::testing::Press(headless, b)),
                            "reaches Canvas/Blocker first");
    EXPECT_TRUE(engine::testing::PressCovered(headless, b));
    EXPECT_EQ(clicks, 1) << "the cover took it";

    b->GetComponent<RectTransform>()->SetAnchoredPosition({0, 1200});
    headless.Step();
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(engine::testing::PressCovered(headless, b)),
                            "was meant to be covered by another object");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(engine::testing::PressAnywhere(headless, {540, 2000})),
                            "lies outside the 1080x1920 screen");
}

}  // namespace
}  // namespace engine::ui::testing

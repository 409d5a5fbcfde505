/*
 * Tests which object receives a click when colliders, UI and a background compete for the same
 * screen point. A tap goes through the input system, which asks the raycasters for hits and
 * delivers the click to a handler on the winning object or one of its parents. Handlers write
 * their tags into one shared journal, so a test can compare who was called and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/input/Raycaster.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/PhysicsRaycaster.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

class Clicks : public Component, public IPointerClickHandler {
  public:
    // The journal is held by reference, so it must still exist whenever a click is delivered.
    Clicks(Journal& journal, std::string tag) : journal(journal), tag(std::move(tag)) {}
    void OnPointerClick(const PointerEventData& e) override {
        journal.push_back(tag);
        hitPoint = e.pointerCurrentRaycast.worldPosition;
    }
    glm::vec3 hitPoint{0.0f};

  private:
    Journal& journal;
    std::string tag;
};

// Stands in for the UI: the lower half of the screen.
class StripRaycaster : public BaseRaycaster {
  public:
    int Priority() const override { return kUIRaycastPriority; }
    void Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) const override {
        // Screen y grows upwards, so a tap at y = 960 hits the strip and one at y = 1800 does not.
        if (e.position.y > 1000) return;
        RaycastResult hit;
        hit.gameObject = Ref<GameObject>(GetGameObject());
        out.push_back(hit);
    }
};

struct PickingFixture : ::testing::Test {
    PickingFixture() {
        SceneManager::SetCurrent(&scenes);
        GameObject* camObject = Make("camera");
        camObject->GetTransform()->SetPosition({0, 0, -10});
        camera = camObject->AddComponent<Camera>();
        camObject->AddComponent<PhysicsRaycaster>();
    }
    ~PickingFixture() override { SceneManager::SetCurrent(nullptr); }
    GameObject* Make(const char* name, GameObject* parent = nullptr) {
        return scenes.ActiveScene().CreateGameObject(name, parent ? parent->GetTransform() : nullptr);
    }
    GameObject* Piece(const char* name, glm::vec3 at) {
        GameObject* go = Make(name);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<BoxCollider>();
        return go;
    }
    // Sends a whole click. The first frame handles the press and the second the release, so the
    // journal is complete when this returns.
    void Tap(glm::vec2 at) {
        input.State().InjectMouseDown(at);
        input.State().InjectMouseUp(at);
        input.Frame(0);
        input.Frame(0.1);
    }
    // Drops the depth, since a tap needs only the pixel.
    glm::vec2 ScreenOf(glm::vec3 world) const {
        glm::vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    SceneManager scenes;
    InputSystem input;
    Camera* camera = nullptr;
    Journal journal;
};

}  // namespace

TEST_F(PickingFixture, NearestColliderTakesTheClick) {
    Piece("back", {0, 0, 3})->AddComponent<Clicks>(journal, "back");
    Piece("front", {0, 0, 0})->AddComponent<Clicks>(journal, "front");
    Tap(ScreenOf({0, 0, 0}));
    EXPECT_EQ(journal, (Journal{"front"}));

    journal.clear();
    // Its front face at z = -3.5 lies before the one at z = -0.5. The nearest hit alone decides
    // the target, so the click is lost instead of passing through.
    Piece("between", {0, 0, -3});  // no handler, still in the way
    Tap(ScreenOf({0, 0, 0}));
    EXPECT_TRUE(journal.empty()) << "a nearer collider without a handler blocks";
}

TEST_F(PickingFixture, ClickBubblesFromColliderToThePieceAndCarriesTheHitPoint) {
    // The parent has the handler but no collider, and the child has the collider but no handler,
    // so the click can only arrive by climbing the hierarchy.
    GameObject* piece = Make("piece");
    auto* handler = piece->AddComponent<Clicks>(journal, "piece");
    GameObject* cell = Make("cell", piece);
    cell->GetTransform()->SetLocalPosition({2, 0, 0});
    cell->AddComponent<BoxCollider>();
    Tap(ScreenOf({2, 0, 0}));
    EXPECT_EQ(journal, (Journal{"piece"}));
    EXPECT_NEAR(handler->hitPoint.z, -0.5f, 1e-4f);
    // The ray aims at x = 2 at depth 10 but meets the front face at depth 9.5, giving x = 1.9,
    // which is still inside the cell's span of 1.5 to 2.5.
    EXPECT_NEAR(handler->hitPoint.x, 2.0f * 9.5f / 10.0f, 1e-3f);  // on the ray to the centre, 9.5 deep
}

TEST_F(PickingFixture, UIAboveTheShapeAndBackgroundBelowIt) {
    Piece("piece", {0, 0, 0})->AddComponent<Clicks>(journal, "piece");
    GameObject* strip = Make("ui strip");  // covers the lower half of the screen, centre included
    strip->AddComponent<StripRaycaster>();
    strip->AddComponent<Clicks>(journal, "ui");
    GameObject* bg = Make("background");
    bg->AddComponent<BackgroundReceiver>();
    bg->AddComponent<Clicks>(journal, "bg");

    Tap({540, 960});   // UI over the piece
    // At the piece's depth this pixel is almost 5 units above the centre, far past the box, so the
    // background is what remains.
    Tap({540, 1800});  // neither UI nor piece
    EXPECT_EQ(journal, (Journal{"ui", "bg"}));

    journal.clear();
    // An inactive strip stops casting, so the same tap now reaches the piece that it covered
    // before.
    strip->SetActive(false);
    Tap({540, 960});
    EXPECT_EQ(journal, (Journal{"piece"}));
}

TEST_F(PickingFixture, OnlyInsideTheCameraViewport) {
    // The left half covers x from 0 to 540, so the piece now appears at x = 270, and the later tap
    // at 800 lies outside the viewport.
    camera->SetRect({0, 0, 0.5f, 1});
    Piece("piece", {0, 0, 0})->AddComponent<Clicks>(journal, "piece");
    Tap(ScreenOf({0, 0, 0}));
    EXPECT_EQ(journal, (Journal{"piece"}));
    journal.clear();
    Tap({800, 960});
    EXPECT_TRUE(journal.empty());
}

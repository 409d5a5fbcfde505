/*
 * Runs a tap through a headless engine's real frame loop, from injected mouse events to a click
 * handler on a collider. The camera's raycaster finds the collider under the pointer, and the
 * handler records how often and in which frame it was called.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/PhysicsRaycaster.h"
#include "engine/scene/Transform.h"
#include "tests/support/HeadlessEngine.h"

using namespace engine;

namespace {
struct Taps : Component, IPointerClickHandler {
    int clicks = 0;
    std::int64_t frame = -1;
    void OnPointerClick(const PointerEventData&) override {
        ++clicks;
        frame = Time::FrameCount();
    }
};
}  // namespace

// The Engine's own input stage: injected before a frame, dispatched inside it, before Update.
TEST(FrameLoopPicking, InjectedTapReachesAPieceThroughTheFrameLoop) {
    engine::testing::HeadlessEngine headless;
    InputSystem& input = headless.GetEngine().GetInput();

    Scene& scene = headless.Scenes().ActiveScene();
    GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->GetTransform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetMain(true);
    cam->AddComponent<PhysicsRaycaster>();
    GameObject* piece = scene.CreateGameObject("piece");
    piece->AddComponent<BoxCollider>();
    auto* taps = piece->AddComponent<Taps>();

    glm::vec3 at = Camera::Main()->WorldToScreenPoint({0, 0, 0});
    // Both events are queued before any frame runs, yet they are spread out: the first step
    // handles the press and the second the release, which makes the click.
    input.State().InjectMouseDown({at.x, at.y});
    input.State().InjectMouseUp({at.x, at.y});
    headless.Step(1);
    EXPECT_EQ(taps->clicks, 0) << "the press frame";
    headless.Step(1);
    EXPECT_EQ(taps->clicks, 1);
    EXPECT_EQ(taps->frame, 2);
    // Further frames without input must not repeat the click.
    headless.Step(3);
    EXPECT_EQ(taps->clicks, 1);
}

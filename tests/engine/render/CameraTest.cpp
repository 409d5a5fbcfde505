/*
 * Checks camera projection, picking rays and box colliders against numbers worked out by hand. The
 * fixture installs its own scene manager and input state as the current ones before each test and
 * clears both afterwards. Cameras take their screen size from that shared state, while static
 * lookups such as Camera::Main and Physics::Raycast find the objects created in its scene. Screen
 * points hold pixels counted from the bottom-left corner in x and y, and the depth along the view
 * direction in z, so a projected point can be turned back into a world point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

struct CameraFixture : ::testing::Test {
    // The members declared at the end of the struct are constructed before this body runs, so both
    // addresses already refer to live objects. The portrait size makes (540, 960) the screen
    // centre on which most expectations rest.
    CameraFixture() {
        SceneManager::SetCurrent(&scenes);
        InputState::SetCurrent(&input);
        input.SetScreenSize({1080, 1920});
    }
    // This body runs before the members are destroyed, so the current pointers are cleared while
    // their targets still exist and none is left dangling for the next test.
    ~CameraFixture() override {
        InputState::SetCurrent(nullptr);
        SceneManager::SetCurrent(nullptr);
    }
    Camera* MakeCamera(glm::vec3 position, glm::vec3 euler = {0, 0, 0}) {
        GameObject* go = scenes.ActiveScene().CreateGameObject("camera");
        go->GetTransform()->SetPosition(position);
        go->GetTransform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
    BoxCollider* MakeBox(glm::vec3 position, glm::vec3 euler = {0, 0, 0}, glm::vec3 scale = {1, 1, 1}) {
        GameObject* go = scenes.ActiveScene().CreateGameObject("box");
        go->GetTransform()->SetPosition(position);
        go->GetTransform()->SetEulerAngles(euler);
        go->GetTransform()->SetLocalScale(scale);
        return go->AddComponent<BoxCollider>();
    }
    SceneManager scenes;
    InputState input;
};

}  // namespace

TEST_F(CameraFixture, PerspectiveKnownValuesAndRoundTrip) {
    Camera* cam = MakeCamera({0, 0, -10});  // default: 60 degrees vertical, looking at +z
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {540, 960, 10}, 1e-3f, "origin at the centre, 10 deep");

    // Half the view height at depth 10 is 10 * tan(30 deg); half the width that times 1080/1920.
    float halfH = 10.0f * std::tan(glm::radians(30.0f));
    float halfW = halfH * 1080.0f / 1920.0f;
    // With tan(30 deg) = 0.5774, halfH is about 5.774 and halfW about 3.248, so this world point
    // must land exactly on the last pixel edge in both directions.
    ExpectNear(cam->WorldToScreenPoint({halfW, halfH, 0}), {1080, 1920, 10}, 1e-2f, "top-right corner");
    // Half of the half width to the left moves 270 pixels from the centre: 540 - 270 = 270.
    ExpectNear(cam->WorldToScreenPoint({-halfW * 0.5f, 0, 0}), {270, 960, 10}, 1e-2f, "left is -x");

    // The depths are 13, 30 and 1. The last point lies far below the view, since half the height
    // at depth 1 is only 0.58, so the conversions must not clamp to the screen.
    const glm::vec3 points[] = {{1, 2, 3}, {-4, 0.5f, 20}, {0, -3, -9}};
    for (glm::vec3 p : points) {
        glm::vec3 screen = cam->WorldToScreenPoint(p);
        ExpectNear(cam->ScreenToWorldPoint(screen), p, 1e-3f, "round trip");
    }
    // 270 / 1080 and 480 / 1920 both give 0.25, and the depth passes through unchanged.
    ExpectNear(cam->ScreenToViewportPoint({270, 480, 5}), {0.25f, 0.25f, 5}, 1e-6f, "viewport");
}

TEST_F(CameraFixture, OrthographicKnownValuesAndRoundTrip) {
    input.SetScreenSize({1000, 500});
    Camera* cam = MakeCamera({0, 0, 0});
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);  // 10 high, 20 wide at aspect 2
    // x = 5 is half of the half width 10, giving 500 + 250 = 750, and y = 2.5 is half of the half
    // height 5, giving 250 + 125 = 375.
    ExpectNear(cam->WorldToScreenPoint({5, 2.5f, 3}), {750, 375, 3}, 1e-3f, "quarter way from the centre");
    ExpectNear(cam->WorldToScreenPoint({5, 2.5f, 300}), {750, 375, 300}, 1e-3f, "no perspective shrink");
    // The z of a screen point is the wanted depth, so pixel (0, 0) at depth 7 maps to minus the
    // half extents and z = 7.
    ExpectNear(cam->ScreenToWorldPoint({0, 0, 7}), {-10, -5, 7}, 1e-3f, "bottom-left corner");
}

TEST_F(CameraFixture, TurnedCameraKeepsTheLeftHandedConvention) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 90, 0});  // turned right: looks along +x
    ExpectNear(cam->WorldToScreenPoint({10, 0, 0}), {540, 960, 10}, 1e-2f, "straight ahead");
    // A yaw of 90 degrees carries the camera's own +x axis onto world -z, so a mirrored or
    // right-handed view matrix would put this point left of 540.
    EXPECT_GT(cam->WorldToScreenPoint({10, 0, -1}).x, 540.0f) << "-z is on the right when looking along +x";
    EXPECT_GT(cam->WorldToScreenPoint({10, 1, 0}).y, 960.0f) << "y stays up";
    // Depth keeps its sign, which lets callers tell a point behind the camera from one in front of
    // it.
    EXPECT_LT(cam->WorldToScreenPoint({-10, 0, 0}).z, 0.0f) << "behind has negative depth";
}

TEST_F(CameraFixture, ViewportRectPlacesTheCamera) {
    Camera* cam = MakeCamera({0, 0, -10});
    cam->SetRect({0.5f, 0, 0.5f, 1});
    // The rect holds fractions of the target: half of 1080 is 540 pixels wide, at the full height
    // of 1920.
    EXPECT_FLOAT_EQ(cam->Aspect(), 540.0f / 1920.0f);
    // The viewport starts at x = 540 and is 540 wide, so its centre is 540 + 270 = 810. Screen
    // points are relative to the whole screen, not to the viewport.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {810, 960, 10}, 1e-3f, "centre of the right half");
    // A target size replaces the screen size while the rect stays in force: the right half of 200
    // x 100 spans x from 100 to 200, so the centre is (150, 50).
    cam->SetTargetSize(glm::ivec2(200, 100));
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {150, 50, 10}, 1e-3f, "own target size");
}

TEST_F(CameraFixture, BadSettingsAreRefused) {
    // The capture has to exist before the setters run, because the refusals are counted from what
    // it records.
    ScopedLogCapture log;
    Camera* cam = MakeCamera({0, 0, 0});
    // The three refused inputs are a far plane in front of the near one, a near plane at zero and
    // a view size of zero. Each logs one error and leaves the previous values in place, here the
    // defaults.
    cam->SetClipPlanes(5, 1);
    cam->SetClipPlanes(0, 10);
    cam->SetOrthographicSize(0);
    EXPECT_EQ(cam->NearClipPlane(), 0.3f);
    EXPECT_EQ(cam->FarClipPlane(), 1000.0f);
    EXPECT_EQ(cam->OrthographicSize(), 5.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

TEST_F(CameraFixture, MainCameraIsTheMarkedOneElseTheFirstActive) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* a = MakeCamera({0, 0, 0});
    Camera* b = MakeCamera({0, 0, 0});
    // With no camera marked, the one created first wins.
    EXPECT_EQ(Camera::Main(), a);
    b->SetMain(true);
    EXPECT_EQ(Camera::Main(), b);
    // The mark counts only while its object is active, so the lookup falls back to the other
    // camera and the caller still gets one.
    b->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), a);
    // Camera a was created first, so finding b in front of it shows that depth decides the order
    // rather than creation.
    a->SetDepth(5);
    b->GetGameObject()->SetActive(true);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{b, a})) << "ascending depth";
}

TEST_F(CameraFixture, ScreenRayHitsBoxAtTheExpectedPoint) {
    Camera* cam = MakeCamera({0, 0, -10});
    BoxCollider* box = MakeBox({0, 0, 0});
    // Size is the full edge length, so the box reaches 1 unit each way and its front face lies at
    // z = -1.
    box->SetSize({2, 2, 2});

    Ray ray = cam->ScreenPointToRay({540, 960});
    // The near plane is 0.3 in front of the camera: -10 + 0.3 = -9.7.
    ExpectNear(ray.origin, {0, 0, -9.7f}, 1e-4f, "starts on the near plane");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, box);
    ExpectNear(hit.point, {0, 0, -1}, 1e-4f, "front face");
    ExpectNear(hit.normal, {0, 0, -1}, 1e-4f, "facing the camera");
    // Distance counts from the ray's origin on the near plane, not from the camera: 9.7 - 1 = 8.7.
    EXPECT_NEAR(hit.distance, 8.7f, 1e-4f);

    // Off-centre: aim at the point (0.5, 0.5, -1) on the front face through its screen point.
    glm::vec3 aim = cam->WorldToScreenPoint({0.5f, 0.5f, -1});
    ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay({aim.x, aim.y}), hit));
    ExpectNear(hit.point, {0.5f, 0.5f, -1}, 1e-3f, "off-centre hit");

    // At the front face, 9 deep, this pixel is about 2.9 units left of the centre, well outside
    // the box's half width of 1.
    EXPECT_FALSE(Physics::Raycast(cam->ScreenPointToRay({10, 10}), hit)) << "misses beside the box";
    // The third argument limits the reach, and 5 falls short of the face at 8.7.
    EXPECT_FALSE(Physics::Raycast(ray, hit, 5.0f)) << "out of reach";
}

TEST_F(CameraFixture, BoxFollowsItsTransform) {
    struct Case {
        glm::vec3 euler, scale, size;
        float expectedZ;
    };
    // The expected front is minus half of size times scale, for example 1 * 3 / 2 = 1.5. Turned by
    // 45 degrees, a box of size 2 shows its edge at half the diagonal of its base, sqrt(2).
    const Case cases[] = {
        {{0, 0, 0}, {3, 3, 3}, {1, 1, 1}, -1.5f},              // scaled
        {{0, 45, 0}, {1, 1, 1}, {2, 2, 2}, -std::sqrt(2.0f)},  // an edge towards the camera
        {{0, 0, 0}, {1, 1, 1}, {4, 4, 0.5f}, -0.25f},          // thin
    };
    for (const Case& c : cases) {
        BoxCollider* box = MakeBox({0, 0, 0}, c.euler, c.scale);
        box->SetSize(c.size);
        RaycastHit hit;
        ASSERT_TRUE(box->Raycast(Ray({0, 0, -10}, {0, 0, 1}), hit));
        EXPECT_NEAR(hit.point.z, c.expectedZ, 1e-4f);
        Object::DestroyImmediate(box->GetGameObject());
    }
    // The ray runs straight through the centre, so the miss comes from the zero scale in y and not
    // from the aim.
    BoxCollider* flat = MakeBox({0, 0, 0}, {0, 0, 0}, {1, 0, 1});
    RaycastHit hit;
    EXPECT_FALSE(flat->Raycast(Ray({0, 0, -10}, {0, 0, 1}), hit)) << "a box scaled flat is never hit";
    // A ray that starts inside reports distance 0 instead of the exit face, which would be 0.5
    // away.
    ASSERT_TRUE(MakeBox({0, 0, 0})->Raycast(Ray({0, 0, 0}, {1, 0, 0}), hit));
    EXPECT_EQ(hit.distance, 0.0f) << "from inside: at the origin";
}

TEST_F(CameraFixture, RaycastAllIsNearestFirstAndSkipsDisabled) {
    // The farther box is created first, so the expected order cannot come from creation order.
    BoxCollider* far = MakeBox({0, 0, 5});
    BoxCollider* nearBox = MakeBox({0, 0, 0});
    // If it took part, this box would be the first hit at z = -3.5, so a count of two shows that
    // disabled colliders are left out.
    BoxCollider* hidden = MakeBox({0, 0, -3});
    hidden->SetEnabled(false);
    auto hits = Physics::RaycastAll(Ray({0, 0, -10}, {0, 0, 1}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, nearBox);
    EXPECT_EQ(hits[1].collider, far);
}

/*
 * Builds a small scene of three cubes and a button, and reports where they land on screen.
 * Registration only hands BuildFixture to the scene manager under the fixture's name. When it
 * runs, it creates the objects and gives the report component references to the cubes and the
 * button. That component waits for its second LateUpdate before it projects the cubes through the
 * main camera and logs the results.
 */
#include "engine/backend/sdl/FixtureScene.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace engine::sdl {

namespace {

struct FixtureCube {
    const char* name;
    glm::vec3 position;
    glm::vec4 color;
};

// The index in this table also links a cube to its slot in the report, so the logged name and
// position belong together.
constexpr std::array<FixtureCube, 3> kCubes{{
    {"red", {-2.2f, 1.5f, 0}, {0.9f, 0.1f, 0.1f, 1}},
    {"green", {0, 1.5f, 0}, {0.1f, 0.9f, 0.1f, 1}},
    {"blue", {2.2f, 1.5f, 0}, {0.1f, 0.1f, 0.9f, 1}},
}};

// Rounds to the nearest whole pixel, where a plain cast would cut 119.6 down to 119.
std::string Pixel(glm::vec2 p) {
    return std::to_string(static_cast<int>(std::lround(p.x))) + "," +
           std::to_string(static_cast<int>(std::lround(p.y)));
}

// Logs the on-screen places once the UI has been laid out (the first frame's render does that).
class FixtureReport final : public Component {
  public:
    // Both references are filled in by BuildFixture after the component has been added, so they
    // are tested before use.
    Ref<ui::RectTransform> button;
    std::array<Ref<Transform>, 3> cubes;

    void LateUpdate() override {
        // The counter passes 2 once, so the places are logged a single time and later frames
        // return here.
        if (++frames != 2) return;
        Camera* camera = Camera::Main();
        for (std::size_t i = 0; i < cubes.size(); ++i) {
            // Without a camera the cube lines are left out, but the button is still reported, as
            // its corners need no projection.
            if (camera == nullptr || !cubes[i]) continue;
            glm::vec3 screen = camera->WorldToScreenPoint(cubes[i]->Position());
            // Pixel takes two coordinates, so the depth in the projected point is dropped.
            Log::Info(std::string("Fixture ") + kCubes[i].name + " cube at " + Pixel(screen));
        }
        if (button) {
            auto corners = button->GetWorldCorners();  // overlay canvas: world units are screen pixels
            // Two opposite corners are enough to describe the button's rectangle.
            Log::Info("Fixture button at " + Pixel(corners[0]) + "," + Pixel(corners[2]));
        }
    }

  private:
    int frames = 0;
};

void BuildFixture(Scene&) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetMain(true);
    camera->SetBackgroundColor({0.12f, 0.12f, 0.14f, 1});
    // The cubes stand at z = 0, which puts them 10 units from the camera along z.
    cameraObject->GetTransform()->SetPosition({0, 0, -10});

    GameObject* lightObject = GameObject::Create("Directional Light");
    lightObject->AddComponent<Light>();
    lightObject->GetTransform()->SetEulerAngles({50, -30, 0});

    auto* report = GameObject::Create("Fixture Report")->AddComponent<FixtureReport>();
    // One mesh serves all three cubes; what differs is the material made for each in the loop,
    // since the colour is set there.
    std::shared_ptr<Mesh> cube = Mesh::CreateCube();
    for (std::size_t i = 0; i < kCubes.size(); ++i) {
        GameObject* object = GameObject::Create(std::string("Cube ") + kCubes[i].name);
        object->GetTransform()->SetPosition(kCubes[i].position);
        // Turned about two axes so that the cubes do not face the camera squarely and the light
        // falls differently on their visible sides.
        object->GetTransform()->SetEulerAngles({15, 25, 0});
        object->GetTransform()->SetLocalScale(glm::vec3(1.4f));
        object->AddComponent<MeshFilter>()->SetSharedMesh(cube);
        auto material = std::make_shared<Material>("Standard", std::string("Fixture ") + kCubes[i].name);
        material->SetColor(kCubes[i].color);
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        report->cubes[i] = object->GetTransform();
    }

    ui::Canvas* canvas = ui::CreateCanvas("Fixture Canvas");
    ui::Button* button = ui::CreateButton("Play Button", canvas->GetTransform(), {640, 220}, "PLAY");
    ui::RectTransform* buttonRect = ui::RectTransform::Of(button->GetGameObject());
    buttonRect->SetAnchoredPosition({0, -560});
    if (auto* image = button->GetGameObject()->GetComponent<ui::Image>())
        image->SetColor({0.15f, 0.3f, 0.75f, 1});
    // The label is looked for among the button's children, and the styling is skipped if there is
    // none.
    if (auto* label = button->GetGameObject()->GetComponentInChildren<ui::Text>()) {
        label->SetFontSize(120);
        label->SetColor({1, 1, 1, 1});
        label->SetAlignment(TextAnchor::MiddleCenter);
    }
    report->button = buttonRect;
}

}  // namespace

void RegisterFixtureScene(SceneManager& scenes) {
    scenes.RegisterScene(kFixtureSceneName, BuildFixture);
}

}  // namespace engine::sdl

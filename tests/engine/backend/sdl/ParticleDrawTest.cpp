// Particle systems drawn by the desktop scene drawer in a real window (a private Xvfb without a screen):
// camera-facing blended quads, depth tested against opaque 3D, sorted like sprites and not hiding what is
// drawn after them.
#include <memory>

#include <gtest/gtest.h>

#include "engine/backend/sdl/GlRenderer.h"
#include "engine/backend/sdl/GlTextCache.h"
#include "engine/backend/sdl/SceneDraw.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/backend/sdl/GlTestWindow.h"
#include "tests/support/HeadlessEngine.h"

namespace engine::sdl {
namespace {

constexpr int kWidth = 320, kHeight = 240;
const glm::ivec3 kBackground{0, 0, 51};

class ParticleDrawTest : public gltest::GlSuite<kWidth, kHeight> {
  protected:
    void SetUp() override {
        if (renderer == nullptr) GTEST_SKIP() << "no X display could be opened: " << skipReason;
        GameObject* eye = GameObject::Create("Camera");
        eye->GetTransform()->SetPosition({0, 0, -10});  // looking along +z at the origin
        Camera* camera = eye->AddComponent<Camera>();
        camera->SetBackgroundColor({0, 0, 0.2f, 1});
        camera->SetTargetSize(glm::ivec2(kWidth, kHeight));
        scene = std::make_unique<SceneDraw>(*renderer, *text);
    }

    // Three still particles at `at` that live for the whole test.
    static ParticleSystem* Burst(glm::vec3 at, glm::vec4 color, float size, int layer = kSortingLayerDefault,
                                 int order = 0) {
        GameObject* object = GameObject::Create("Particles");
        object->GetTransform()->SetPosition(at);
        auto* system = object->AddComponent<ParticleSystem>();
        system->Main().playOnAwake = false;
        system->Main().startSpeed = MinMaxValue::Constant(0);
        system->Main().startSize = MinMaxValue::Constant(size);
        system->Main().startLifetime = MinMaxValue::Constant(100);
        system->Main().startColor = color;
        system->Emission().rateOverTime = 0;
        system->Emission().bursts = {{0.0f, 3}};
        system->Render().sortingLayer = layer;
        system->Render().sortingOrder = order;
        system->Play();
        return system;
    }

    // Steps the engine, then draws its scene with its particles the way the desktop backend does.
    Image Draw(const UIDrawList& ui = {}) {
        engine.Step(2);
        RenderFrame frame;
        CollectRenderFrame(frame);
        for (CameraDraw& camera : frame.cameras) camera.pixelRect = {0, 0, kWidth, kHeight};
        std::vector<ParticleBillboard> particles;
        CollectParticleBillboards(particles);
        scene->Draw(frame, ui, {kWidth, kHeight}, particles);
        stats = scene->Stats();
        return renderer->ReadPixels(0, 0, kWidth, kHeight);
    }

    static glm::ivec3 At(const Image& image, int x, int y) {
        return {image.At(x, y, 0), image.At(x, y, 1), image.At(x, y, 2)};
    }
    static glm::ivec3 Centre(const Image& image) { return At(image, kWidth / 2, kHeight / 2); }

    testing::HeadlessEngine engine;
    std::unique_ptr<SceneDraw> scene;
    SceneDrawStats stats;
};

TEST_F(ParticleDrawTest, BrightParticlesInFrontOfTheCameraPutTheirColourOnScreen) {
    Image empty = Draw();
    EXPECT_EQ(Centre(empty), kBackground);
    EXPECT_EQ(stats.particles, 0u);

    Burst({0, 0, 0}, {1, 0, 1, 1}, 3.0f);
    Image shown = Draw();
    EXPECT_EQ(Centre(shown), glm::ivec3(255, 0, 255));
    EXPECT_EQ(stats.particles, 3u);
    // A round dot 3 units across at 10 units (60 degree view): about 62 px of the 240 high frame.
    EXPECT_EQ(At(shown, kWidth / 2, kHeight / 2 - 18), glm::ivec3(255, 0, 255));
    EXPECT_EQ(At(shown, kWidth / 2, kHeight / 2 - 40), kBackground);
    EXPECT_EQ(At(shown, kWidth / 2 + 26, kHeight / 2 + 26), kBackground) << "round, not square";

    Burst({0, 0, -12}, {0, 1, 0, 1}, 3.0f);
    EXPECT_EQ(Centre(Draw()), glm::ivec3(255, 0, 255)) << "behind the camera draws nothing";
}

TEST_F(ParticleDrawTest, HalfTransparentParticlesBlendOverEachOtherAndTheBackground) {
    Burst({0, 0, 0}, {1, 1, 1, 0.5f}, 3.0f);
    glm::ivec3 p = Centre(Draw());
    // Three layers at half alpha leave an eighth of the background.
    EXPECT_NEAR(p.r, 255 * 7 / 8, 2);
    EXPECT_NEAR(p.b, (255 * 7 + 51) / 8, 2);
}

TEST_F(ParticleDrawTest, AnOpaqueCubeInFrontHidesThem) {
    GameObject* cube = GameObject::Create("Cube");
    cube->GetTransform()->SetPosition({0, 0, -5});
    cube->GetTransform()->SetLocalScale(glm::vec3(0.5f));  // about 21 px across
    cube->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreateCube());
    cube->AddComponent<MeshRenderer>();
    Burst({0, 0, 0}, {1, 0, 1, 1}, 3.0f);
    Image image = Draw();
    glm::ivec3 face = Centre(image);
    EXPECT_GT(face.g, 50) << "the white cube's face, not the particles";
    EXPECT_NEAR(face.g, face.r, 10);
    EXPECT_EQ(At(image, kWidth / 2, kHeight / 2 - 18), glm::ivec3(255, 0, 255))
        << "around the cube they show";
}

// Two overlapping systems, red near the camera and green further away: sorting order decides, then far to
// near. A particle writes no depth, so a farther one drawn after it still shows.
TEST_F(ParticleDrawTest, SortingOrderThenDistanceDecidesWhichShowsOnTop) {
    struct Case {
        int nearOrder, farOrder;
        glm::ivec3 expected;
    };
    const Case cases[] = {
        {0, 0, {255, 0, 0}},  // far first, then near
        {0, 1, {0, 255, 0}},  // the far one is drawn last and is not hidden
        {1, 0, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        ParticleSystem* near = Burst({0, 0, 0}, {1, 0, 0, 1}, 3.0f, kSortingLayerDefault, c.nearOrder);
        ParticleSystem* far = Burst({0, 0, 4}, {0, 1, 0, 1}, 4.0f, kSortingLayerDefault, c.farOrder);
        EXPECT_EQ(Centre(Draw()), c.expected) << "near order " << c.nearOrder << ", far order " << c.farOrder;
        Object::Destroy(near->GetGameObject());
        Object::Destroy(far->GetGameObject());
    }
}

TEST_F(ParticleDrawTest, TheAboveUiLayerShowsOverTheOverlay) {
    UIDrawList ui;
    UIDrawItem panel;
    panel.quad.corners = {glm::vec2(0, 0), glm::vec2(0, kHeight), glm::vec2(kWidth, kHeight),
                          glm::vec2(kWidth, 0)};
    panel.quad.color = {0, 1, 0, 1};
    ui.items.push_back(panel);
    UIDrawCanvas canvas;
    canvas.itemCount = 1;
    ui.canvases.push_back(canvas);

    ParticleSystem* under = Burst({0, 0, 0}, {1, 0, 1, 1}, 3.0f);
    EXPECT_EQ(Centre(Draw(ui)), glm::ivec3(0, 255, 0));
    under->Render().sortingLayer = kSortingLayerAboveUI;
    EXPECT_EQ(Centre(Draw(ui)), glm::ivec3(255, 0, 255));
}

}  // namespace
}  // namespace engine::sdl

// Materials that name a shader of the window backend's library, drawn in a real window (a private Xvfb
// without a screen): the room shader composes a sprite's picture with tinted masks and an alpha mask,
// reading the material's properties by name.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/backend/sdl/GlMaterialShaders.h"
#include "engine/backend/sdl/SceneDraw.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/backend/sdl/GlTestWindow.h"
#include "tests/support/HeadlessEngine.h"

namespace engine::sdl {
namespace {

constexpr int kWidth = 160, kHeight = 160;
const glm::ivec3 kBackdrop{0, 0, 255};
const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// A 16x16 texture filled with `fill`, and `inside` over the pixels with x < split (left part).
std::shared_ptr<Texture> Picture(glm::vec4 fill, glm::vec4 inside = {}, int split = 0) {
    auto texture = std::make_shared<Texture>(16, 16, 1, fill);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < split; ++x) texture->SetPixel(x, y, inside);
    texture->SetFilter(FilterMode::Point);
    texture->Apply();
    return texture;
}

class MaterialShaderDrawTest : public gltest::GlSuite<kWidth, kHeight> {
  protected:
    void SetUp() override {
        if (renderer == nullptr) GTEST_SKIP() << "no X display could be opened: " << skipReason;
        GameObject* eye = GameObject::Create("Camera");
        eye->GetTransform()->SetPosition({0, 0, -10});
        Camera* camera = eye->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(1.0f);  // the 2x2 picture fills the frame
        camera->SetBackgroundColor({0, 0, 1, 1});
        camera->SetTargetSize(glm::ivec2(kWidth, kHeight));
        material = std::make_shared<Material>(std::string(kRoomCompositeShader) + "2", "Room2");
        GameObject* room = GameObject::Create("Room");
        auto* sprite = room->AddComponent<SpriteRenderer>();
        // A mid-grey picture 16 px at 8 px per unit: 2 x 2 units.
        sprite->SetSprite(Sprite::Create(Picture(kGrey), 8.0f));
        sprite->SetSharedMaterial(material);
        draw = std::make_unique<SceneDraw>(*renderer, *text);
    }

    Image Draw() {
        engine.Step(1);
        RenderFrame frame;
        CollectRenderFrame(frame);
        for (CameraDraw& camera : frame.cameras) camera.pixelRect = {0, 0, kWidth, kHeight};
        draw->Draw(frame, {}, {kWidth, kHeight});
        return renderer->ReadPixels(0, 0, kWidth, kHeight);
    }
    static glm::ivec3 At(const Image& image, int x, int y) {
        return {image.At(x, y, 0), image.At(x, y, 1), image.At(x, y, 2)};
    }
    static glm::ivec3 Left(const Image& image) { return At(image, kWidth / 4, kHeight / 2); }
    static glm::ivec3 Right(const Image& image) { return At(image, kWidth * 3 / 4, kHeight / 2); }

    testing::HeadlessEngine engine;
    std::shared_ptr<Material> material;
    std::unique_ptr<SceneDraw> draw;
};

bool Near(glm::ivec3 a, glm::ivec3 b, int tolerance = 3) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
           std::abs(a.z - b.z) <= tolerance;
}

TEST_F(MaterialShaderDrawTest, AMaskTintsItsPartAndGreyLeavesThePictureAsItIs) {
    const glm::vec4 clear{1, 1, 1, 0};
    material->SetTexture("_Object_1", Picture(clear, {1, 1, 1, 1}, 8));  // the left half
    material->SetColor("_Object_1_Color", kGrey);
    Image uncoloured = Draw();
    EXPECT_TRUE(Near(Left(uncoloured), {128, 128, 128})) << Left(uncoloured).x;
    EXPECT_TRUE(Near(Right(uncoloured), {128, 128, 128}));

    material->SetColor("_Object_1_Color", {1.0f, 0.25f, 0.0f, 1.0f});
    Image tinted = Draw();
    EXPECT_TRUE(Near(Left(tinted), {255, 64, 0})) << Left(tinted).x << "," << Left(tinted).y;
    EXPECT_TRUE(Near(Right(tinted), {128, 128, 128})) << "outside its mask the picture stays";

    // Half the colour's alpha: half way from the picture to the tint.
    material->SetColor("_Object_1_Color", {1.0f, 0.25f, 0.0f, 0.5f});
    EXPECT_TRUE(Near(Left(Draw()), {191, 96, 64}));
}

TEST_F(MaterialShaderDrawTest, AShaderForTwoObjectsLeavesAThirdMaskAlone) {
    const glm::vec4 clear{1, 1, 1, 0};
    material->SetTexture("_Object_1", Picture(clear, {1, 1, 1, 1}, 8));
    material->SetColor("_Object_1_Color", {0, 1, 0, 1});
    material->SetTexture("_Object_3", Picture({1, 1, 1, 1}));  // the whole picture, past the shader's two
    material->SetColor("_Object_3_Color", {1, 0, 0, 1});
    Image image = Draw();
    EXPECT_TRUE(Near(Left(image), {0, 255, 0}));
    EXPECT_TRUE(Near(Right(image), {128, 128, 128}));
}

TEST_F(MaterialShaderDrawTest, TheAlphaMaskCutsThePictureAndUnsetItShowsAll) {
    Image whole = Draw();
    EXPECT_TRUE(Near(Left(whole), {128, 128, 128})) << "no alpha mask: all of it";
    material->SetTexture("_Alpha", Picture({1, 1, 1, 1}, {1, 1, 1, 0}, 8));
    Image cut = Draw();
    EXPECT_EQ(Left(cut), kBackdrop);
    EXPECT_TRUE(Near(Right(cut), {128, 128, 128}));
}

TEST_F(MaterialShaderDrawTest, EachMaterialOfTheShaderDrawsWithItsOwnValues) {
    auto other = std::make_shared<Material>(std::string(kRoomCompositeShader) + "1", "Room1");
    other->SetTexture("_Object_1", Picture({1, 1, 1, 1}));
    other->SetColor("_Object_1_Color", {0, 0, 1, 1});
    material->SetTexture("_Object_1", Picture({1, 1, 1, 1}));
    material->SetColor("_Object_1_Color", {1, 0, 0, 1});
    // A second picture over the right half of the first, nearer the camera.
    GameObject* second = GameObject::Create("Second");
    second->GetTransform()->SetPosition({0.5f, 0, -1});
    auto* sprite = second->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::Create(Picture(kGrey), 16.0f));
    sprite->SetSharedMaterial(other);
    Image image = Draw();
    EXPECT_TRUE(Near(Left(image), {255, 0, 0}));
    EXPECT_TRUE(Near(Right(image), {0, 0, 255}));
}

}  // namespace
}  // namespace engine::sdl

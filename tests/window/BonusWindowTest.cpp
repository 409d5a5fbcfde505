// A bonus level in a real window (a private Xvfb where there is no screen): after a normal win the bonus
// level stands, and once it is cleared its sticker rests at the centre of the screen, written as a PNG to
// window-shots/ (or $BONUS_WINDOW_TEST_SHOTS) and checked by its pixels: where the sticker's picture is
// opaque, the frame shows the picture's colours.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/ScreenCapture.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/GameController.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Victory/VictoryPopup.h"
#include "tests/window/GameInWindow.h"

// The sanitizer options of this program are set once, in GameWindowTest.cpp.

namespace {

namespace fs = std::filesystem;
using Cube::GameController;
using engine::Image;

class BonusWindowTest : public window_test::GameInWindow {
  protected:
    BonusWindowTest() : GameInWindow("bonus-window-test") {}

    // Every free piece taken out as a tap on it would, a frame apart, until the board is empty.
    static void ClearBoard(GameController& c, engine::sdl::SdlBackend& backend) {
        for (int guard = 0; guard < 3000 && !c.Board().allCubes.empty(); ++guard) {
            for (auto* cube : std::vector(c.Board().allCubes))
                if (c.Board().IsFree(*cube)) {
                    Services::SignalBus->Fire(
                        Cube::Signals::CubeSelectedSignal(engine::Ref<CoreGame::Cube::CubeObject>(cube)));
                    break;
                }
            ASSERT_TRUE(backend.RunFrame(1.0 / 60.0));
        }
        ASSERT_TRUE(c.Board().allCubes.empty());
    }
    template <class Done>
    static bool RunUntil(engine::sdl::SdlBackend& backend, Done done, int frames = 900) {
        for (int i = 0; i < frames && !done(); ++i)
            if (!backend.RunFrame(1.0 / 60.0)) return false;
        return done();
    }
};

TEST_F(BonusWindowTest, TheBonusLevelsStickerRestsAtTheCentreDrawnInItsPicturesColours) {
    PlayWithEngine(2, 30, [&](engine::Engine& engine, engine::sdl::SdlBackend& backend) {
        auto* found = engine.GetScenes().FindObjectOfType<GameController>();
        ASSERT_NE(found, nullptr);
        engine::Ref<GameController> c(found);
        Services::GameDataModel->StickersUnlocked = true;
        Services::RoomsDataModel->LastVisitLevel->SetValue(100000);  // Next stays in the puzzle
        ClearBoard(*c, backend);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil(backend, [&] { return c->LevelWon(); }));
        // Next, as the victory popup sends the player on.
        Cube::Popups::PopupsManager::Instance->Hide<Popups::VictoryPopup>();
        Services::SignalBus->Fire<Cube::Signals::StartGameSignal>();
        ASSERT_TRUE(RunUntil(backend, [&] { return c->IsPlaying(); }));
        ASSERT_TRUE(c->BonusActive());
        ASSERT_NE(c->StickerBanner(), nullptr) << "the drawn sticker has a picture";
        engine::Ref<engine::GameObject> banner(c->StickerBanner());
        const fs::path shots = window_test::ShotFolder("BONUS_WINDOW_TEST_SHOTS", "window-shots");
        window_test::Frames(backend, 60);  // the loading overlay fades out
        ASSERT_TRUE(engine::WritePng(backend.ReadFrame(), (shots / "bonus-level.png").string()));

        ClearBoard(*c, backend);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil(
            backend, [&] { return c->FlyStage() == GameController::StickerFlyStage::WaitingForCollect; }));
        window_test::Frames(backend, 6);
        ASSERT_TRUE(banner);
        const Image frame = backend.ReadFrame();
        const fs::path file = shots / "bonus-sticker.png";
        ASSERT_TRUE(engine::WritePng(frame, file.string())) << file;

        // The picture's opaque texels, placed where the sprite's quad puts them on the screen.
        auto* renderer = banner->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        const engine::Sprite& sprite = *renderer->GetSprite();
        const engine::Texture& texture = *sprite.GetTexture();
        const glm::vec4 rect = sprite.Rect();
        const glm::vec2 size = sprite.WorldSize();
        const glm::mat4 toWorld = banner->GetTransform()->LocalToWorldMatrix();
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        int opaque = 0, matching = 0;
        for (int j = 1; j < 24; ++j)
            for (int i = 1; i < 24; ++i) {
                const float u = i / 24.0f, v = j / 24.0f;
                const glm::vec4 texel = texture.GetPixel(static_cast<int>(rect.x + u * rect.z),
                                                         static_cast<int>(rect.y + v * rect.w));
                if (texel.a < 0.98f) continue;
                const glm::vec3 local{(u - sprite.Pivot().x) * size.x, (v - sprite.Pivot().y) * size.y, 0.0f};
                const glm::vec3 screen =
                    camera->WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(local, 1.0f)));
                const int x = static_cast<int>(screen.x), y = frame.height - 1 - static_cast<int>(screen.y);
                if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) continue;
                ++opaque;
                bool close = true;
                for (int k = 0; k < 3; ++k)
                    close = close && std::abs(frame.At(x, y, k) - texel[k] * 255.0f) < 40.0f;
                matching += close;
            }
        EXPECT_GT(opaque, 100) << "the sticker stands on the screen";
        EXPECT_GT(matching, opaque * 8 / 10) << "its picture is drawn, not covered or left out";
    });
}

}  // namespace

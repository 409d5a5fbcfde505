// A bonus level in a real window (a private Xvfb where there is no screen): after a normal win the bonus
// level stands with its sticker's card inside the shape, and once it is cleared the card rests at the
// centre of the screen and then flies over the heads-up display into the album button. Each is written as
// a PNG to window-shots/ (or $BONUS_WINDOW_TEST_SHOTS) and checked by its pixels: where the card's picture
// lands on the screen, the frame shows the picture's colours (or the pieces, while they hide it). A card
// that cannot be made falls back to the sticker's icon, checked the same way.
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetManager.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"
#include "engine/services/ScreenCapture.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/GameController.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Victory/VictoryPopup.h"
#include "game/Scenes/GameScenes.h"
#include "tests/window/GameInWindow.h"

// The sanitizer options of this program are set once, in GameWindowTest.cpp.

namespace {

namespace fs = std::filesystem;
using Cube::GameController;
using engine::Image;

// How much of a picture the frame shows where `toScreen` puts it: `toScreen` maps the picture's (u, v),
// v up, to a screen point; the picture's texels that are not opaque are skipped.
struct PictureOnScreen {
    int inside = 0;    // opaque texels that land on the screen
    int matching = 0;  // of those, the ones the frame shows in the texel's colours
    int outside = 0;   // opaque texels that land off the screen or behind the camera
};

template <class ToScreen>
PictureOnScreen Compare(const Image& frame, const engine::Texture& picture, glm::vec4 rect, int grid,
                        ToScreen toScreen) {
    PictureOnScreen result;
    for (int j = 1; j < grid; ++j)
        for (int i = 1; i < grid; ++i) {
            const float u = static_cast<float>(i) / grid, v = static_cast<float>(j) / grid;
            const glm::vec4 texel = picture.GetPixel(static_cast<int>(rect.x + u * rect.z),
                                                     static_cast<int>(rect.y + v * rect.w));
            if (texel.a < 0.98f) continue;
            const glm::vec3 screen = toScreen(u, v);
            const int x = static_cast<int>(screen.x), y = frame.height - 1 - static_cast<int>(screen.y);
            if (screen.z <= 0.0f || x < 0 || y < 0 || x >= frame.width || y >= frame.height) {
                ++result.outside;
                continue;
            }
            ++result.inside;
            bool close = true;
            for (int k = 0; k < 3; ++k)
                close = close && std::abs(frame.At(x, y, k) - texel[k] * 255.0f) < 40.0f;
            result.matching += close;
        }
    return result;
}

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
    // The level standing is won and Next taken, as the victory popup sends the player on: the bonus level
    // plays, its sticker drawn.
    static void PlayToTheBonusLevel(engine::Engine& engine, engine::sdl::SdlBackend& backend,
                                    engine::Ref<GameController>& c) {
        c = engine::Ref<GameController>(engine.GetScenes().FindObjectOfType<GameController>());
        ASSERT_TRUE(c);
        Services::GameDataModel->StickersUnlocked = true;
        Services::RoomsDataModel->LastVisitLevel->SetValue(100000);  // Next stays in the puzzle
        ClearBoard(*c, backend);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil(backend, [&] { return c->LevelWon(); }));
        Cube::Popups::PopupsManager::Instance->Hide<Popups::VictoryPopup>();
        Services::SignalBus->Fire<Cube::Signals::StartGameSignal>();
        ASSERT_TRUE(RunUntil(backend, [&] { return c->IsPlaying(); }));
        ASSERT_TRUE(c->BonusActive());
        ASSERT_EQ(c->SelectedStickers().size(), 1u);
    }
    static void RunToTheCentre(GameController& c, engine::sdl::SdlBackend& backend) {
        ClearBoard(c, backend);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil(
            backend, [&] { return c.FlyStage() == GameController::StickerFlyStage::WaitingForCollect; }));
        window_test::Frames(backend, 6);
    }
};

TEST_F(BonusWindowTest, TheBonusLevelsCardStandsInTheShapeThenRestsAtTheCentreAndFliesOverTheHud) {
    PlayWithEngine(2, 30, [&](engine::Engine& engine, engine::sdl::SdlBackend& backend) {
        engine::Ref<GameController> c;
        PlayToTheBonusLevel(engine, backend, c);
        if (HasFatalFailure()) return;
        ASSERT_NE(c->StickerBanner(), nullptr) << "the drawn sticker has a card";
        ASSERT_EQ(c->StickerBanner()->GetName(), "StickerBanner3D");
        engine::Ref<engine::GameObject> banner(c->StickerBanner());
        const std::string path =
            engine::Resources::ToResourcesPath(c->SelectedStickers().front().StickerData.PrefabPath);
        const std::shared_ptr<engine::Texture> picture = engine::Resources::Load<engine::Texture>(path);
        ASSERT_TRUE(picture) << path;
        const glm::vec4 whole{0.0f, 0.0f, static_cast<float>(picture->Width()),
                              static_cast<float>(picture->Height())};
        engine::Ref<engine::MeshRenderer> face(banner->GetComponentInChildren<engine::MeshRenderer>());
        ASSERT_TRUE(face);
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        // The card's front face, the one the flight turns to the camera: the picture's (u, v) stands at
        // (u - 0.5, v - 0.5, -0.5) of the card's unit box.
        auto onFace = [&](float u, float v) {
            return camera->WorldToScreenPoint(
                face->GetTransform()->TransformPoint({u - 0.5f, v - 0.5f, -0.5f}));
        };

        const fs::path shots = window_test::ShotFolder("BONUS_WINDOW_TEST_SHOTS", "window-shots");
        window_test::Frames(backend, 60);  // the loading overlay fades out
        const Image level = backend.ReadFrame();
        ASSERT_TRUE(engine::WritePng(level, (shots / "bonus-level.png").string()));
        const PictureOnScreen hidden = Compare(level, *picture, whole, 24, onFace);
        EXPECT_LT(hidden.matching, hidden.inside / 5) << "the pieces in front of it hide it";

        RunToTheCentre(*c, backend);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(banner);
        const Image held = backend.ReadFrame();
        ASSERT_TRUE(engine::WritePng(held, (shots / "bonus-card.png").string()));
        const PictureOnScreen shown = Compare(held, *picture, whole, 24, onFace);
        EXPECT_EQ(shown.outside, 0) << "the whole card is on the screen";
        EXPECT_GT(shown.inside, 300);
        EXPECT_GT(shown.matching, shown.inside * 8 / 10) << "its picture is drawn, not covered or left out";
        // Where the flight holds it, and seen whole without filling the screen.
        const glm::vec3 middle = onFace(0.5f, 0.5f);
        EXPECT_NEAR(middle.x, held.width / 2.0f + c->CenterScreenOffset.x, 3.0f);
        EXPECT_NEAR(middle.y, held.height / 2.0f + c->CenterScreenOffset.y, 3.0f);
        const float width = glm::distance(glm::vec2(onFace(0.0f, 0.5f)), glm::vec2(onFace(1.0f, 0.5f)));
        EXPECT_GT(width, held.width * 0.33f) << "not tiny";
        EXPECT_LT(width, held.width * 0.5f) << "not huge";

        // Nearly in the album button, drawn over the heads-up display.
        ASSERT_TRUE(
            RunUntil(backend, [&] { return c->FlyStage() == GameController::StickerFlyStage::ToAlbum; }));
        window_test::Frames(backend, 48);
        ASSERT_TRUE(banner);
        const Image arriving = backend.ReadFrame();
        ASSERT_TRUE(engine::WritePng(arriving, (shots / "bonus-card-to-album.png").string()));
        const PictureOnScreen over = Compare(arriving, *picture, whole, 48, onFace);
        EXPECT_GT(over.inside, 100);
        EXPECT_GT(over.matching, over.inside * 7 / 10) << "the album button does not cover it";
    });
}

// The cards that cannot be made (as when their pictures are missing): the sticker's icon stands instead.
TEST_F(BonusWindowTest, WithoutItsCardTheStickersIconRestsAtTheCentreDrawnInItsColours) {
    auto noCards = [](engine::Engine& engine) {
        const auto meta = game::LoadGameMeta(engine::Paths::ContentDir() / "config");
        ASSERT_TRUE(meta);
        for (const auto& album : meta->Stickers.Albums)
            for (const auto& sticker : album.Stickers)
                if (!sticker.PrefabPath.empty())
                    engine.GetPrefabs().Register(engine::Resources::ToResourcesPath(sticker.PrefabPath),
                                                 [](engine::Transform*) { return nullptr; });
    };
    PlayWithEngine(
        2, 30,
        [&](engine::Engine& engine, engine::sdl::SdlBackend& backend) {
            engine::Ref<GameController> c;
            PlayToTheBonusLevel(engine, backend, c);
            if (HasFatalFailure()) return;
            ASSERT_NE(c->StickerBanner(), nullptr) << "the drawn sticker has an icon";
            ASSERT_EQ(c->StickerBanner()->GetName(), "StickerBanner2D");
            engine::Ref<engine::GameObject> banner(c->StickerBanner());
            window_test::Frames(backend, 60);
            RunToTheCentre(*c, backend);
            if (HasFatalFailure()) return;
            ASSERT_TRUE(banner);
            const Image frame = backend.ReadFrame();
            const fs::path shots = window_test::ShotFolder("BONUS_WINDOW_TEST_SHOTS", "window-shots");
            ASSERT_TRUE(engine::WritePng(frame, (shots / "bonus-sticker-icon.png").string()));

            // The picture's opaque texels, placed where the sprite's quad puts them on the screen.
            auto* renderer = banner->GetComponent<engine::SpriteRenderer>();
            ASSERT_NE(renderer, nullptr);
            const engine::Sprite& sprite = *renderer->GetSprite();
            const glm::vec2 size = sprite.WorldSize();
            const glm::mat4 toWorld = banner->GetTransform()->LocalToWorldMatrix();
            const engine::Camera* camera = engine::Camera::Main();
            ASSERT_NE(camera, nullptr);
            const PictureOnScreen shown =
                Compare(frame, *sprite.GetTexture(), sprite.Rect(), 24, [&](float u, float v) {
                    const glm::vec3 local{(u - sprite.Pivot().x) * size.x, (v - sprite.Pivot().y) * size.y,
                                          0.0f};
                    return camera->WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(local, 1.0f)));
                });
            EXPECT_GT(shown.inside, 100) << "the sticker stands on the screen";
            EXPECT_GT(shown.matching, shown.inside * 8 / 10)
                << "its picture is drawn, not covered or left out";
        },
        noCards);
}

}  // namespace

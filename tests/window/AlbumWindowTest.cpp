// The sticker album drawn in a real window (a private Xvfb where there is no screen), written as PNGs and
// checked by their pixels: an owned slot shows its sticker's own picture, an empty slot its star-rank mark,
// and a new sticker its stamp.
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"
#include "engine/services/ScreenCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Boot/Services.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/DataModel/Stickers/StickersDataModel.h"
#include "game/Popups/Album/StickersAlbumPage.h"
#include "game/Popups/Album/StickersAlbumPopup.h"
#include "game/Popups/PopupsManager.h"
#include "tests/window/GameInWindow.h"

namespace {

namespace fs = std::filesystem;
using Cube::Popups::StickersAlbumPage;
using Cube::Popups::StickersAlbumPopup;

struct Rgb {
    int r, g, b;
};

Rgb At(const engine::Image& frame, int x, int y) {
    return {frame.At(x, y, 0), frame.At(x, y, 1), frame.At(x, y, 2)};
}

fs::path ShotFolder() {
    return window_test::ShotFolder(nullptr, "album-shots");
}

// Where a point of a UI element (u, v from its bottom-left corner, 0..1) lands in the frame (rows from the
// top).
std::array<int, 2> FramePoint(const engine::ui::Graphic& element, const engine::Image& frame, float u,
                              float v) {
    const auto corners = element.GetRectTransform()->GetWorldCorners();  // bottom-left, clockwise
    const glm::vec3 world = corners[0] + (corners[3] - corners[0]) * u + (corners[1] - corners[0]) * v;
    const engine::ui::Canvas* canvas = engine::ui::Canvas::RootCanvasOf(element.GetGameObject());
    const glm::vec3 screen = canvas->WorldToScreen(world);
    return {static_cast<int>(screen.x), frame.height - 1 - static_cast<int>(screen.y)};
}

// How far the slot's drawn pixels are from its sticker's picture: the mean channel difference over a grid
// of the picture's middle, where it is opaque.
double DistanceToPicture(const engine::ui::Image& slot, const engine::Texture& picture,
                         const engine::Image& frame) {
    double sum = 0.0;
    int n = 0;
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j) {
            const float u = 0.25f + 0.5f * static_cast<float>(i) / 6.0f;
            const float v = 0.25f + 0.5f * static_cast<float>(j) / 6.0f;
            const auto [x, y] = FramePoint(slot, frame, u, v);
            const glm::vec4 texel =
                picture.GetPixel(static_cast<int>(u * static_cast<float>(picture.Width() - 1)),
                                 static_cast<int>(v * static_cast<float>(picture.Height() - 1)));
            const Rgb p = At(frame, x, y);
            sum += std::abs(p.r - texel.r * 255.0) + std::abs(p.g - texel.g * 255.0) +
                   std::abs(p.b - texel.b * 255.0);
            n += 3;
        }
    return sum / n;
}

// The star-rank mark's pixels in the rectangle of `element`: its gold stars and its dark violet ground.
struct MarkPixels {
    int gold = 0, ground = 0;
};

MarkPixels MarkIn(const engine::ui::Graphic& element, const engine::Image& frame) {
    const auto [x0, y0] = FramePoint(element, frame, 0.0f, 1.0f);
    const auto [x1, y1] = FramePoint(element, frame, 1.0f, 0.0f);
    MarkPixels m;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Rgb p = At(frame, x, y);
            if (p.r > 200 && p.g > 150 && p.b < 110) ++m.gold;
            if (p.r < 100 && p.g < 90 && p.b > 60 && p.b < 130 && p.b > p.g) ++m.ground;
        }
    return m;
}

// The stars of a rank mark: the gold runs along its middle row.
int StarsIn(const engine::ui::Graphic& mark, const engine::Image& frame) {
    const auto [x0, y] = FramePoint(mark, frame, 0.0f, 0.48f);
    const auto [x1, unused] = FramePoint(mark, frame, 1.0f, 0.48f);
    (void)unused;
    int runs = 0;
    bool inGold = false;
    for (int x = x0; x <= x1; ++x) {
        const Rgb p = At(frame, x, y);
        const bool gold = p.r > 200 && p.g > 150 && p.b < 110;
        if (gold && !inGold) ++runs;
        inGold = gold;
    }
    return runs;
}

class AlbumWindowTest : public window_test::GameInWindow {
  protected:
    AlbumWindowTest() : GameInWindow("album-window-test") {}
};

TEST_F(AlbumWindowTest, APageShowsTheOwnedStickersAndTheRankMarksOfTheMissingOnes) {
    PlayInWindow(2, 30, [&](engine::sdl::SdlBackend& backend) {
        auto& stickers = *Services::StickersDataModel;
        const auto& album = Services::GameMeta->Stickers.Albums[0];
        // Seen: 0, 3, 4, 8 (one of each rank among them); new: 6. The rest are missing.
        for (int i : {0, 3, 4, 8}) stickers.Albums[album.ID][static_cast<std::size_t>(i)] = 1;
        stickers.Save();
        DataModel::StickersDataModel::StickerTempData prize;
        prize.AlbumId = album.ID;
        prize.StickerIndex = 6;
        stickers.ApplyStickersPrize({prize});

        auto* popup = Cube::Popups::PopupsManager::Instance->Show<StickersAlbumPopup>();
        ASSERT_TRUE(popup);
        // The new sticker's step, its coins and the bank's hide.
        window_test::Wait(backend, 4.0);
        const engine::Image frame = backend.ReadFrame();
        ASSERT_TRUE(engine::WritePng(frame, (ShotFolder() / "album-page.png").string()));

        auto* page = popup->LoadedPageObject(0)->GetComponent<StickersAlbumPage>();
        ASSERT_TRUE(page);
        for (std::size_t s = 0; s < album.Stickers.size(); ++s) {
            SCOPED_TRACE("sticker " + std::to_string(s));
            const std::string path = engine::Resources::ToResourcesPath(album.Stickers[s].IconPath);
            const auto icon = engine::Resources::Load<engine::Sprite>(path);
            ASSERT_TRUE(icon);
            const int slot = page->FindItemIndexBySprite(icon);
            ASSERT_GE(slot, 0);
            const engine::ui::Image& item = *page->Items[static_cast<std::size_t>(slot)];
            const double distance = DistanceToPicture(item, *icon->GetTexture(), frame);
            const bool owned = s == 0 || s == 3 || s == 4 || s == 6 || s == 8;
            if (owned) {
                EXPECT_LT(distance, 30.0) << "the slot shows its sticker";
                EXPECT_LT(MarkIn(*page->ItemsStarImages[static_cast<std::size_t>(slot)], frame).ground, 120)
                    << "no rank mark on an owned slot";
            } else {
                EXPECT_GT(distance, 45.0) << "an empty slot shows no sticker";
                const int stars = album.Stickers[s].Stars;
                const MarkPixels mark = MarkIn(*page->ItemsStarImages[static_cast<std::size_t>(slot)], frame);
                EXPECT_GT(mark.ground, 400) << "the empty slot shows its rank mark";
                EXPECT_GT(mark.gold, 30 * stars);
                EXPECT_EQ(StarsIn(*page->ItemsStarImages[static_cast<std::size_t>(slot)], frame), stars)
                    << "its rank's stars";
            }
        }
        // The new sticker's red stamp.
        const auto newIcon = engine::Resources::Load<engine::Sprite>(
            engine::Resources::ToResourcesPath(album.Stickers[6].IconPath));
        const auto& stamp =
            *page->ItemsNewStamps[static_cast<std::size_t>(page->FindItemIndexBySprite(newIcon))];
        const auto [sx, sy] = FramePoint(stamp, frame, 0.1f, 0.5f);
        const Rgb red = At(frame, sx, sy);
        EXPECT_TRUE(red.r > 180 && red.g < 90 && red.b < 100) << red.r << "," << red.g << "," << red.b;

        // The space page slides in with its night sky, every slot empty but for its rank mark.
        ASSERT_TRUE(window_test::Press(backend, popup->NextButton.Get()));
        window_test::Wait(backend, 1.0);
        ASSERT_TRUE(window_test::Press(backend, popup->NextButton.Get()));
        window_test::Wait(backend, 1.0);
        const engine::Image space = backend.ReadFrame();
        ASSERT_TRUE(engine::WritePng(space, (ShotFolder() / "album-space-page.png").string()));
        auto* spacePage = popup->LoadedPageObject(2)->GetComponent<StickersAlbumPage>();
        ASSERT_TRUE(spacePage);
        EXPECT_FALSE(popup->LoadedPageObject(0)->ActiveSelf());
        const auto [bx, by] =
            FramePoint(*spacePage->GetGameObject()->GetComponent<engine::ui::Image>(), space, 0.5f, 0.06f);
        const Rgb sky = At(space, bx, by);
        EXPECT_TRUE(sky.b > sky.r && sky.r < 90) << sky.r << "," << sky.g << "," << sky.b;
        for (const auto& mark : spacePage->ItemsStarImages) EXPECT_GT(MarkIn(*mark, space).ground, 400);
    });
}

}  // namespace

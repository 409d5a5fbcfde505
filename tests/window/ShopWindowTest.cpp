// The chest shop drawn in a real window (a private Xvfb where there is no screen), written as PNGs and
// checked by their pixels: the three chests in their colours, and a sticker's 3D card held in the middle of
// the screen over the shop.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Boot/Services.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Shop/ShopChestPopup.h"
#include "game/Scenes/StickerCardPrefabs.h"
#include "tests/window/GameInWindow.h"
#include "tests/window/ScreenPixels.h"

namespace {

namespace fs = std::filesystem;
using Cube::Popups::Shop::ShopChestPopup;
using engine::Image;

struct Rgb {
    int r, g, b;
};

Rgb At(const Image& image, int x, int y) {
    return {image.At(x, y, 0), image.At(x, y, 1), image.At(x, y, 2)};
}

// The columns of `box` where `with` is lighter (or darker) than `without`, as [first, last]; {-1, -1} when
// there are none.
std::pair<int, int> ChangedColumns(const Image& with, const Image& without, window_test::PixelBox box,
                                   bool lighter) {
    std::pair<int, int> span{-1, -1};
    box = box.ClippedTo(with);
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d += with.At(x, y, c) - without.At(x, y, c);
            if (lighter ? d <= window_test::DrawnDiff : d >= -window_test::DrawnDiff) continue;
            if (span.first < 0 || x < span.first) span.first = x;
            span.second = std::max(span.second, x);
        }
    return span;
}

class ShopWindowTest : public window_test::GameInWindow {
  protected:
    ShopWindowTest() : GameInWindow("shop-window-test") {}

    static void Run(engine::sdl::SdlBackend& backend, double seconds) {
        window_test::Frames(backend, static_cast<int>(seconds * 60));
    }
    static ShopChestPopup* OpenShop(engine::sdl::SdlBackend& backend) {
        Services::GameDataModel->AddCoins(2000 - Services::GameDataModel->GetCoins());
        auto* shop = Cube::Popups::PopupsManager::Instance->Show<ShopChestPopup>();
        Run(backend, 0.6);
        return shop;
    }
    // The pixel (image rows from the top) at a point of a chest's picture, in its share of the picture.
    static Rgb ChestPixel(const Image& frame, const ShopChestPopup& shop, const char* chest, float u,
                          float v) {
        const engine::Transform* row = shop.GetTransform()->Find(std::string("Card/") + chest + "/Picture");
        if (!row) return {-1, -1, -1};
        const glm::vec3 centre = row->Position();  // the overlay canvas: world is pixels, from the bottom
        const float side = row->GetGameObject()->GetComponent<engine::ui::RectTransform>()->SizeDelta().x *
                           row->LossyScale().x;
        return At(frame, static_cast<int>(centre.x + (u - 0.5f) * side),
                  frame.height - static_cast<int>(centre.y + (0.5f - v) * side));
    }
};

TEST_F(ShopWindowTest, TheShopShowsItsThreeChestsAndA3DStickerHeldInTheMiddleAboveIt) {
    PlayInWindow(3, 60, [&](engine::sdl::SdlBackend& backend) {
        const fs::path folder = window_test::ShotFolder(nullptr, "shop-shots");
        ShopChestPopup* shop = OpenShop(backend);
        ASSERT_TRUE(shop);
        const Image still = backend.ReadFrame();
        ASSERT_TRUE(engine::WritePng(still, (folder / "shop.png").string()));

        // Each chest's body below its lock, between its bands: green, brown, purple.
        const Rgb free = ChestPixel(still, *shop, "FreeChest", 0.36f, 0.73f);
        const Rgb big = ChestPixel(still, *shop, "BigChest", 0.36f, 0.73f);
        const Rgb epic = ChestPixel(still, *shop, "EpicChest", 0.36f, 0.73f);
        EXPECT_TRUE(free.g > free.r + 20 && free.g > free.b + 20) << free.r << "," << free.g << "," << free.b;
        EXPECT_TRUE(big.r > big.g + 20 && big.g > big.b) << big.r << "," << big.g << "," << big.b;
        EXPECT_TRUE(epic.b > epic.r + 20 && epic.r > epic.g) << epic.r << "," << epic.g << "," << epic.b;

        // The free chest's "Open" is drawn once: its white letters with their drop shadow right under
        // them, clear of the video badge on its left.
        {
            engine::Transform* button = shop->GetTransform()->Find("Card/FreeChest/VideoBuyButton");
            ASSERT_TRUE(button);
            engine::Transform* caption = button->Find("Text");
            engine::Transform* badge = button->Find("ItemByAdsItem");
            ASSERT_TRUE(caption && badge);
            const auto box = window_test::ScreenBoxOf(*button->GetGameObject(), still.height);
            ASSERT_TRUE(box);
            const Image noCaption = window_test::FrameWithout(backend, *caption->GetGameObject());
            const Image noBadge = window_test::FrameWithout(backend, *badge->GetGameObject());
            ASSERT_TRUE(engine::WritePng(noCaption, (folder / "shop-open-without-caption.png").string()));
            const auto letters = ChangedColumns(still, noCaption, *box, true);
            const auto shade = ChangedColumns(still, noCaption, *box, false);
            ASSERT_GE(letters.first, 0) << "the caption is drawn";
            EXPECT_GE(shade.first, letters.first - 3) << "no darker copy of the caption left of it";
            EXPECT_LE(shade.second, letters.second + 3) << "nor right of it";
            const auto icon = ChangedColumns(still, noBadge, *box, true);
            ASSERT_GE(icon.first, 0) << "the video badge is drawn";
            EXPECT_GE(std::min(letters.first, shade.first < 0 ? letters.first : shade.first) - icon.second, 6)
                << "a gap between the badge and the first letter";
        }

        // The big chest: paid, flown, and its sticker held at the centre (after the arc and the bounce).
        ASSERT_TRUE(window_test::Press(backend, shop->BigBuyButton.Get()));
        engine::GameObject* card = nullptr;
        for (int i = 0; i < 600 && !card; ++i) {
            Run(backend, 1.0 / 60.0);
            for (auto* t : engine::SceneManager::Current()->FindObjectsOfType<engine::Transform>())
                if (t->GetGameObject()->GetName() == "ShopChestSticker3D") card = t->GetGameObject();
        }
        ASSERT_TRUE(card) << "the 3D reveal runs";
        Run(backend, 0.75 + 0.24 + 0.4);
        const Image held = backend.ReadFrame();
        ASSERT_TRUE(engine::WritePng(held, (folder / "sticker-reveal.png").string()));

        // Where the card stands on the screen: its corners through the camera.
        engine::Camera* camera = engine::Camera::Main();
        ASSERT_TRUE(camera);
        const glm::vec3 middle = camera->WorldToScreenPoint(card->GetTransform()->Position());
        EXPECT_NEAR(middle.x, held.width / 2.0, 2.0);
        EXPECT_NEAR(middle.y, held.height / 2.0, 2.0);
        const glm::vec3 edge = camera->WorldToScreenPoint(
            card->GetTransform()->TransformPoint({game::StickerCardWidth / 2.0f, 0.0f, 0.0f}));
        const int halfWidth = static_cast<int>(std::abs(edge.x - middle.x));
        EXPECT_GT(halfWidth, held.width / 8) << "a card of a good size";

        // Over the shop: the card's middle is not what the shop shows there.
        int changed = 0, total = 0;
        const int cx = held.width / 2, cy = held.height / 2, box = halfWidth / 2;
        for (int y = cy - box; y <= cy + box; y += 2)
            for (int x = cx - box; x <= cx + box; x += 2) {
                const Rgb a = At(held, x, y), b = At(still, x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 40) ++changed;
                ++total;
            }
        EXPECT_GT(changed, total / 2) << "the card draws over the dialog";
        // Its white frame just inside its edge, the shop's dim backdrop further out.
        const Rgb frame = At(held, cx - halfWidth + halfWidth / 12, cy);
        EXPECT_TRUE(frame.r > 200 && frame.g > 200 && frame.b > 190)
            << frame.r << "," << frame.g << "," << frame.b;
    });
}

}  // namespace

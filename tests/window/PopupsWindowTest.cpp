// The rate-us popup and the revive popup mid-countdown drawn in a real window (a private Xvfb where there
// is no screen), written as PNGs and checked by their pixels: the stars lit up to the chosen one, and the
// counter's digit on the clock face.
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/VirtualDisplay.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "game/Boot/Services.h"
#include "game/CoreGame/GameController.h"
#include "game/DataModel/GamePrefs.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/RateUs/RateUsPopup.h"
#include "game/Popups/Revive/RevivePopup.h"
#include "game/Scenes/GameScenes.h"
#include "tests/window/GameInWindow.h"

namespace {

namespace fs = std::filesystem;
using engine::Image;

struct Rgb {
    int r, g, b;
};

Rgb At(const Image& image, int x, int y) {
    return {image.At(x, y, 0), image.At(x, y, 1), image.At(x, y, 2)};
}

fs::path ShotFolder() {
    return window_test::ShotFolder(nullptr, "popup-shots");
}

class PopupsWindowTest : public window_test::GameInWindow {
  protected:
    PopupsWindowTest() : GameInWindow("popups-window-test") {}

    static void Run(engine::sdl::SdlBackend& backend, double seconds) {
        window_test::Frames(backend, static_cast<int>(seconds * 60));
    }
};

TEST_F(PopupsWindowTest, TheRateUsPopupLightsTheStarsUpToTheChosenOne) {
    // Level 4 asks for a rating as it starts.
    PlayInWindow(4, 60, [&](engine::sdl::SdlBackend& backend) {
        auto* popups = Cube::Popups::PopupsManager::Instance.Get();
        ASSERT_TRUE(popups && popups->IsShowed<Cube::Popups::RateUs::RateUsPopup>());
        auto* popup = engine::SceneManager::Current()->FindObjectOfType<Cube::Popups::RateUs::RateUsPopup>();
        ASSERT_TRUE(popup);
        popup->OnStarSelected("2");
        Run(backend, 0.2);
        const Image frame = backend.ReadFrame();
        ASSERT_TRUE(engine::WritePng(frame, (ShotFolder() / "rate-us.png").string()));
        ASSERT_EQ(frame.width, 540);
        const double scale = frame.width / 1080.0;
        // Each star's upper arm (the face under the highlight): gold when lit, grey when not.
        for (int i = 0; i < 5; ++i) {
            const int x = static_cast<int>(frame.width / 2 + (i - 2) * 150 * scale);
            const int y = static_cast<int>(frame.height / 2 - (20 + 48) * scale);
            const Rgb p = At(frame, x, y);
            if (i <= 2)
                EXPECT_TRUE(p.r > 220 && p.g > 150 && p.b < 140)
                    << "star " << i + 1 << " is lit: " << p.r << "," << p.g << "," << p.b;
            else
                EXPECT_TRUE(p.b > 140 && std::abs(p.r - p.b) < 50)
                    << "star " << i + 1 << " is grey: " << p.r << "," << p.g << "," << p.b;
        }
        // The card is the kit's cream behind the question.
        const Rgb card = At(frame, frame.width / 2 - static_cast<int>(380 * scale), frame.height / 2);
        EXPECT_TRUE(card.r > 200 && card.g > 180 && card.b > 120 && card.r > card.b)
            << card.r << "," << card.b;
    });
}

TEST_F(PopupsWindowTest, TheRevivePopupShowsItsCountdownOnTheClockFace) {
    PlayInWindow(6, 60, [&](engine::sdl::SdlBackend& backend) {
        auto* popups = Cube::Popups::PopupsManager::Instance.Get();
        ASSERT_TRUE(popups);
        auto* popup = popups->Show<Cube::Popups::Revive::RevivePopup>();
        ASSERT_TRUE(popup);
        // Two seconds into a five-second countdown.
        Run(backend, 2.4);
        ASSERT_EQ(popup->Counter->GetText(), std::to_string(popup->Time - 2));
        const Image frame = backend.ReadFrame();
        ASSERT_TRUE(engine::WritePng(frame, (ShotFolder() / "revive.png").string()));
        const double scale = frame.width / 1080.0;
        // The digit is dark ink on the clock's white face: count both in the counter's box.
        const int cx = frame.width / 2, cy = static_cast<int>(frame.height / 2 - 90 * scale);
        const int half = static_cast<int>(60 * scale);
        int ink = 0, face = 0;
        for (int y = cy - half; y <= cy + half; ++y)
            for (int x = cx - half; x <= cx + half; ++x) {
                const Rgb p = At(frame, x, y);
                if (p.r < 110 && p.g < 90 && p.b < 80) ++ink;
                if (p.r > 235 && p.g > 235 && p.b > 220) ++face;
            }
        EXPECT_GT(ink, 80) << "the digit is drawn";
        EXPECT_GT(face, 400) << "on the clock's face";
    });
}

}  // namespace

// The rating ladder drawn in a real window (a private Xvfb where there is no screen) in the middle of its
// scroll: the frame is written as a PNG, and the rows that have moved out of the ladder's window are not
// drawn outside it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/VirtualDisplay.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/services/ScreenCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Boot/Services.h"
#include "game/CoreGame/GameController.h"
#include "game/DataModel/GamePrefs.h"
#include "game/DataModel/Rating/RatingDataModel.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Rating/RatingListItem.h"
#include "game/Popups/Rating/RatingPopup.h"
#include "game/Scenes/GameScenes.h"
#include "tests/window/GameInWindow.h"

namespace {

namespace fs = std::filesystem;

// A rect's box on the screen in image pixels (rows from the top).
struct Box {
    int left = 0, right = 0, top = 0, bottom = 0;
};

Box ScreenBox(const engine::ui::RectTransform& rect, int imageHeight) {
    const auto* canvas = engine::ui::Canvas::RootCanvasOf(rect.GetGameObject());
    Box box{1 << 20, -(1 << 20), 1 << 20, -(1 << 20)};
    for (const glm::vec3& corner : rect.GetWorldCorners()) {
        const glm::vec3 s = canvas->WorldToScreen(corner);
        const int x = static_cast<int>(std::lround(s.x));
        const int y = imageHeight - 1 - static_cast<int>(std::lround(s.y));
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
    }
    return box;
}

class RatingLadderWindow : public window_test::GameInWindow {
  protected:
    RatingLadderWindow() : GameInWindow("rating-window-test") {}
};

TEST_F(RatingLadderWindow, MidScrollTheRowsOutsideTheLadderAreClipped) {
    // A second more: the overlay fades.
    PlayInWindow(12, 60, [&](engine::sdl::SdlBackend& backend) {
        // Far down the ladder, so the boost scrolls it.
        Services::RatingDataModel->SetRatingProgress(0.2f);
        auto* ladder = Cube::Popups::PopupsManager::Instance->Show<Cube::Popups::Rating::RatingPopup>();
        ASSERT_NE(ladder, nullptr);
        // 0.8 s to the boost, then half the 4 s scroll.
        for (int i = 0; i < static_cast<int>((0.8 + 2.0) * 60); ++i)
            ASSERT_TRUE(backend.RunFrame(1.0 / 60.0));

        const engine::Image frame = backend.ReadFrame();
        const fs::path shot = std::getenv("RATING_WINDOW_TEST_SHOT")
                                  ? fs::path(std::getenv("RATING_WINDOW_TEST_SHOT"))
                                  : dir / "ladder-mid-scroll.png";
        ASSERT_TRUE(engine::WritePng(frame, shot.string()));
        EXPECT_GT(fs::file_size(shot), 1000u);

        auto* viewport = ladder->GetGameObject()->GetTransform()->Find("Card/RatingPanel/Viewport");
        ASSERT_NE(viewport, nullptr);
        const Box view =
            ScreenBox(*viewport->GetGameObject()->GetComponent<engine::ui::RectTransform>(), frame.height);

        // Some row stands partly above the window and some below it, mid-scroll.
        bool above = false, below = false;
        for (const auto& item : ladder->ratingItems) {
            const Box row = ScreenBox(*item->Rect(), frame.height);
            above = above || row.top < view.top - 4;
            below = below || row.bottom > view.bottom + 4;
        }
        ASSERT_TRUE(above && below) << "the scroll is under way";

        // Just outside the window's top and bottom edges the card shows, in one colour: no row is drawn
        // there.
        auto lineIsPlain = [&](int y) {
            const int x0 = view.left + 20, x1 = view.right - 20;
            int r0 = frame.At(x0, y, 0), g0 = frame.At(x0, y, 1), b0 = frame.At(x0, y, 2);
            for (int x = x0; x <= x1; ++x)
                if (std::abs(frame.At(x, y, 0) - r0) + std::abs(frame.At(x, y, 1) - g0) +
                        std::abs(frame.At(x, y, 2) - b0) >
                    24)
                    return false;
            return true;
        };
        for (int d : {3, 6, 9}) {
            EXPECT_TRUE(lineIsPlain(view.top - d)) << "above the window, " << d << " px";
            EXPECT_TRUE(lineIsPlain(view.bottom + d)) << "below the window, " << d << " px";
        }
        // Inside it the rows are drawn.
        EXPECT_FALSE(lineIsPlain((view.top + view.bottom) / 2) && lineIsPlain(view.top + 30))
            << "the rows show inside the window";
    });
}

}  // namespace

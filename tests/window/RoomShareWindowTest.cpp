// Share in a real window (a private Xvfb where there is no screen): the screenshot the room scene writes is
// the room as drawn, upright, at the window's size, without the caption and the buttons it hides for the
// picture.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/CoreRoom/RoomSceneController.h"
#include "game/DataModel/GamePrefs.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "tests/window/GameInWindow.h"
#include "tests/window/RoomInWindow.h"

namespace {

namespace fs = std::filesystem;

class RoomShareWindowTest : public window_test::GameInWindow {
  protected:
    RoomShareWindowTest() : GameInWindow("room-share-window-test") {}
};

// Straight RGB of a texture pixel counted from the top, 0..255.
glm::ivec3 At(const engine::Texture& picture, int x, int yFromTop) {
    const glm::vec4 p = picture.GetPixel(x, picture.Height() - 1 - yFromTop);
    return glm::ivec3(glm::round(glm::vec3(p) * 255.0f));
}

bool Near(glm::ivec3 a, glm::ivec3 b, int tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
           std::abs(a.z - b.z) <= tolerance;
}

TEST_F(RoomShareWindowTest, TheSharedScreenshotIsTheFinishedRoomAsDrawnWithoutItsButtons) {
    PlayWithEngine(
        12, 1,
        [&](engine::Engine& engine, engine::sdl::SdlBackend& backend) {
            auto* scene = window_test::OpenRoomScene(engine, backend);
            ASSERT_NE(scene, nullptr);
            const std::string path = Room::RoomSceneController::SharePath(1);
            ASSERT_TRUE(window_test::Press(
                backend, scene->ShareButton
                             ? scene->ShareButton->GetGameObject()->GetComponent<engine::ui::Button>()
                             : nullptr));
            window_test::Frames(backend, 1);
            std::string error;
            auto shot = engine::Texture::LoadFile(path, error);
            ASSERT_TRUE(shot) << error;
            fs::copy_file(path, window_test::ShotFolder(nullptr, "room-shots") / "shared-room.png",
                          fs::copy_options::overwrite_existing);
            const engine::Image frame = backend.ReadFrame();
            EXPECT_EQ(shot->Width(), frame.width);
            EXPECT_EQ(shot->Height(), frame.height);

            // The 540 x 960 window shows the 540 x 960 room picture pixel for pixel. The wall (its first
            // colour) at the top, the backdrop above and below the room's outline: the picture is upright.
            const auto& wall =
                Services::GameMeta->RoomsSettings.front().RoomObjectSettings.front().Colors.front();
            const glm::ivec3 backdrop(237, 227, 214);
            EXPECT_TRUE(Near(At(*shot, 270, 60), backdrop, 3)) << "above the room";
            EXPECT_TRUE(Near(At(*shot, 270, 880), backdrop, 3)) << "below the room";
            const glm::ivec3 onWall = At(*shot, 40, 130);
            EXPECT_TRUE(Near(onWall, glm::ivec3(glm::round(glm::vec3(wall) * 255.0f)), 20))
                << onWall.x << "," << onWall.y << "," << onWall.z;
            // Where Skip and Share stand there is only backdrop in the picture; the frame after it shows
            // Next.
            EXPECT_TRUE(Near(At(*shot, 133, 773), backdrop, 3)) << "no Skip";
            EXPECT_TRUE(Near(At(*shot, 407, 773), backdrop, 3)) << "no Share, no Next";
            const glm::ivec3 next(frame.At(407, 773, 0), frame.At(407, 773, 1), frame.At(407, 773, 2));
            EXPECT_FALSE(Near(next, backdrop, 3)) << "Next shows once the picture is taken";
        },
        [](engine::Engine& engine) {
            engine.GetPrefs().SetInt(DataModel::GamePrefs::CURRENT_ROOM, 1);
            engine.GetPrefs().SetString(DataModel::GamePrefs::CURRENT_ROOM_COLORS, "0;0;0;0;0");
        });
}

}  // namespace

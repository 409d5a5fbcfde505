// The room scene drawn in a real window (a private Xvfb where there is no screen): a room half coloured with
// the colour panel open, and the finished room with Share and Skip, written as PNGs. The tinted objects are
// checked against the same room uncoloured, object by object through their masks.
#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/ScreenCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTap.h"
#include "game/Boot/Services.h"
#include "game/CoreRoom/ColorPanel/ColorPanelColorSample.h"
#include "game/CoreRoom/ColorPanel/SelectObjectColorPanel.h"
#include "game/CoreRoom/EditPoint/EditObjectPoint.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/CoreRoom/Rendering/RoomController.h"
#include "game/CoreRoom/RoomSceneController.h"
#include "game/CoreRoom/Settings/RoomObjectLookup.h"
#include "game/CoreRoom/Settings/RoomSettings.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/GamePrefs.h"
#include "game/Popups/Chest/ChestPopup.h"
#include "game/Popups/PopupsManager.h"
#include "tests/window/GameInWindow.h"
#include "tests/window/ScreenPixels.h"

namespace {

namespace fs = std::filesystem;
using engine::Image;

fs::path ShotFolder() {
    return window_test::ShotFolder(nullptr, "room-shots");
}

// Where a pixel of the room picture (texture rows count from the bottom) lands in the window: through the
// room sprite's place in the world and the main camera (screen points count from the bottom, image rows
// from the top).
struct PictureToWindow {
    // World position of the sprite's pivot, not of its corner, so the offsets below are measured
    // from the pivot.
    glm::vec3 origin{0.0f};
    // Size is in world units with the sprite's scale already applied; pivot is a fraction of the
    // picture, (0, 0) being its bottom left and (0.5, 0.5) its middle.
    glm::vec2 size{1.0f}, pivot{0.5f};
    // Not owned, and it must be set before the first call, which dereferences it unchecked.
    const engine::Camera* camera = nullptr;

    glm::ivec2 operator()(int x, int y, int pictureW, int pictureH, int windowH) const {
        // Half a pixel is added to aim at the pixel's centre: x = 0 in a picture 100 wide gives u
        // = 0.005. As u and v are fractions, a mask may have another resolution than the room
        // sprite, as long as it covers the same area.
        const float u = (static_cast<float>(x) + 0.5f) / pictureW,
                    v = (static_cast<float>(y) + 0.5f) / pictureH;
        // The offset runs along the world axes, so the mapping holds for a sprite that is not
        // rotated.
        const glm::vec3 world = origin + glm::vec3((u - pivot.x) * size.x, (v - pivot.y) * size.y, 0.0f);
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        // Flips the row: with windowH 1000, a screen y of 0.4 becomes row 999 and 999.5 becomes
        // row 0. The result is not clamped, so a point outside the camera's view gives a pixel
        // outside the frame.
        return {static_cast<int>(screen.x), windowH - 1 - static_cast<int>(screen.y)};
    }
};

// The share of an object's own pixels (inside its mask, outside the other objects' masks) that differ
// between two frames.
double ChangedShare(const Image& a, const Image& b,
                    const std::vector<std::shared_ptr<engine::Texture>>& masks, std::size_t object,
                    const PictureToWindow& map) {
    const engine::Texture& mask = *masks[object];
    int inside = 0, changed = 0;
    // Steps of 3 both ways sample about one mask pixel in nine, which is enough for a share and
    // keeps the loop over all masks affordable.
    for (int y = 0; y < mask.Height(); y += 3) {
        for (int x = 0; x < mask.Width(); x += 3) {
            // Red times alpha, so both a black pixel and a transparent one count as outside. The
            // other masks are read at the same x and y, which requires all masks to have the same
            // size.
            auto cover = [&](const engine::Texture& m) {
                const glm::vec4 p = m.GetPixel(x, y);
                return p.r * p.a;
            };
            // The two limits are strict on both sides: an object's own soft edge (below 0.9) is
            // dropped, and so is a pixel that another mask covers by as little as 0.1. What stays
            // can only have changed through this object's colour or something drawn over it.
            if (cover(mask) < 0.9f) continue;
            bool shared = false;
            for (std::size_t o = 0; o < masks.size(); ++o)
                if (o != object && cover(*masks[o]) > 0.1f) shared = true;
            if (shared) continue;
            // Only the height of `a` is used for the flip, so both frames must have the same size.
            const glm::ivec2 w = map(x, y, mask.Width(), mask.Height(), a.height);
            int diff = 0;
            for (int c = 0; c < 3; ++c) diff += std::abs(a.At(w.x, w.y, c) - b.At(w.x, w.y, c));
            ++inside;
            // The sum over three channels must pass 24: a change of 8 in each channel is not
            // counted, 9, 8 and 8 is.
            if (diff > 24) ++changed;
        }
    }
    // A negative share means that no sample qualified, which keeps "nothing to measure" apart from
    // 0.0, "nothing changed".
    return inside ? static_cast<double>(changed) / inside : -1.0;
}

// How many pixels of `box` an object changes by being drawn (the frame against one without it).
int DrawnPixels(const Image& with, const Image& without, window_test::PixelBox box) {
    int n = 0;
    // Clipping keeps the reads inside the frame when the box hangs over its edge; a box wholly
    // outside leaves the loops empty and gives 0.
    box = box.ClippedTo(with);
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            if (window_test::PixelDiff(with, without, x, y) > window_test::DrawnDiff) ++n;
    return n;
}

// The frame's pixel at a button's centre (screen points count from the bottom).
std::optional<std::array<int, 3>> PixelAt(const Image& frame, engine::ui::Button* button) {
    // A null button and a button without a screen point both end as nullopt, so callers test one
    // result.
    const auto at = button ? engine::ui::ScreenPoint(*button) : std::nullopt;
    if (!at) return std::nullopt;
    const int x = static_cast<int>(at->x), y = frame.height - 1 - static_cast<int>(at->y);
    return std::array<int, 3>{frame.At(x, y, 0), frame.At(x, y, 1), frame.At(x, y, 2)};
}

// Goes through the game object, so any component that sits beside the button will do; null in
// gives null out.
engine::ui::Button* ButtonOf(engine::Component* part) {
    return part ? part->GetGameObject()->GetComponent<engine::ui::Button>() : nullptr;
}

class RoomWindowTest : public window_test::GameInWindow {
  protected:
    RoomWindowTest() : GameInWindow("room-window-test") {}
    static void Run(engine::sdl::SdlBackend& backend, double seconds) { window_test::Wait(backend, seconds); }
};

// One long session whose stages build on each other: `plain` and `half` are the references for the
// later frames, and the panel, its Apply button and the coloured room carry over from step to
// step. Moving a stage changes what the following ones compare against.
TEST_F(RoomWindowTest, AHalfColouredRoomWithThePanelOpenAndTheFinishedRoomWithShareAndSkip) {
    // A player who has had the room lesson: its dim would take the presses on the points.
    const auto lessonDone = [](engine::Engine& engine) {
        engine.GetPrefs().SetInt(DataModel::GamePrefs::TUTORIAL_PHASE, 1);
    };
    PlayWithEngine(
        2, 5,
        [&](engine::Engine& engine, engine::sdl::SdlBackend& backend) {
            engine.GetScenes().LoadScene("SceneRooms");
            // Looks the scene controller up afresh on each call, since it may not exist in the
            // first frames after the load; edit points being present is the sign that the room has
            // been set up.
            auto built = [&] {
                auto* scene = engine.GetScenes().FindObjectOfType<Room::RoomSceneController>();
                auto* room = scene ? scene->RoomController.Get() : nullptr;
                return room && !room->EditObjectPoints.empty();
            };
            // At most 600 frames of 1/60 s, ten seconds of game time; the check after the loop
            // tells a timeout from success.
            for (int i = 0; i < 600 && !built(); ++i) ASSERT_TRUE(backend.RunFrame(1.0 / 60.0));
            ASSERT_TRUE(built()) << "the room is set up";
            Run(backend, 1.5);  // the loading overlay fades out
            auto* scene = engine.GetScenes().FindObjectOfType<Room::RoomSceneController>();
            Room::RoomController* room = scene->RoomController.Get();
            auto& rooms = *Services::RoomsDataModel;
            const Room::RoomSettings* settings = Room::CurrentRoomSettings(Services::GameMeta.get(), &rooms);
            ASSERT_TRUE(settings);
            const std::size_t count = settings->RoomObjectSettings.size();
            // The steps below need object 0 tinted, object 1 left grey and a last object distinct
            // from both.
            ASSERT_GE(count, 3u);
            PictureToWindow map;
            {
                engine::SpriteRenderer* bg = room->MainBg.Get();
                ASSERT_TRUE(bg && bg->GetSprite());
                // Only the sprite's own local scale goes into the size, so the mapping relies on
                // its parents being unscaled.
                const glm::vec3 scale = bg->GetTransform()->LocalScale();
                map.origin = bg->GetTransform()->Position();
                map.size = bg->GetSprite()->WorldSize() * glm::vec2(scale.x, scale.y);
                map.pivot = bg->GetSprite()->Pivot();
                map.camera = engine::Camera::Main();
                ASSERT_TRUE(map.camera);
            }
            // Kept in the order of RoomObjectSettings: ChangedShare takes the object's index into
            // this list, and the same index is used to colour it.
            std::vector<std::shared_ptr<engine::Texture>> masks;
            for (const auto& object : settings->RoomObjectSettings) {
                std::string error;
                masks.push_back(engine::Texture::LoadFile(
                    engine::Paths::ContentDir() / (object.ObjectMaskPath + ".png"), error));
                ASSERT_TRUE(masks.back()) << error;
            }

            // The room uncoloured, then half of it tinted, both without the pulsing points.
            scene->EditPointsContainer->SetActive(false);
            Run(backend, 0.2);
            const Image plain = backend.ReadFrame();
            // Even indices get colour 1: with five objects 0, 2 and 4 are tinted, 1 and 3 stay
            // grey.
            for (std::size_t i = 0; i < count; i += 2) rooms.SetObjectColor(static_cast<int>(i), 1);
            room->UpdateColors();
            Run(backend, 0.2);
            const Image half = backend.ReadFrame();
            // Written before the checks, so the pictures are there to look at when a check below
            // fails.
            ASSERT_TRUE(engine::WritePng(plain, (ShotFolder() / "room-uncoloured.png").string()));
            ASSERT_TRUE(engine::WritePng(half, (ShotFolder() / "room-half-coloured.png").string()));
            for (std::size_t i = 0; i < count; ++i) {
                SCOPED_TRACE("object " + std::to_string(i));
                const double share = ChangedShare(plain, half, masks, i, map);
                // Needed for the grey objects: a share of -1 would otherwise pass the "below 0.05"
                // test without a single pixel having been compared.
                ASSERT_GE(share, 0.0) << "the object shows on its own somewhere";
                if (i % 2 == 0)
                    EXPECT_GT(share, 0.8) << "tinted";
                else
                    EXPECT_LT(share, 0.05) << "left grey";
            }

            // The panel open on the first uncoloured object.
            scene->EditPointsContainer->SetActive(true);
            Run(backend, 0.1);
            // Index 1 is odd, so the loop above left it uncoloured; this relies on the points
            // standing in the order of the objects.
            ASSERT_TRUE(window_test::Press(backend, room->EditObjectPoints[1].Get()));
            Run(backend, 0.6);
            auto* panel = engine.GetScenes().FindObjectOfType<Room::SelectObjectColorPanel>();
            ASSERT_TRUE(panel);
            ASSERT_FALSE(panel->ColorItems().empty());
            const Image editing = backend.ReadFrame();
            ASSERT_TRUE(engine::WritePng(editing, (ShotFolder() / "room-half-coloured-panel.png").string()));
            auto panelButton = [panel](const char* name) -> engine::ui::Button* {
                for (auto* b : panel->GetGameObject()->GetComponentsInChildren<engine::ui::Button>())
                    if (b->GetGameObject()->GetName() == name) return b;
                return nullptr;
            };
            // Kept for the purchase at the end, after the panel has been closed and opened again,
            // so it relies on the panel keeping the same button object.
            engine::ui::Button* apply = panelButton("ApplyButton");
            // Both frames are read at the place where Apply stands now; in `half`, taken with the
            // panel closed, that spot shows the room.
            const auto applyNow = PixelAt(editing, apply), applyBefore = PixelAt(half, apply);
            ASSERT_TRUE(applyNow && applyBefore) << "Apply shows";
            EXPECT_NE(*applyNow, *applyBefore) << "the panel is drawn over the room";

            // The play button has slid down behind the panel: none of it shows under or beside it.
            {
                engine::GameObject* play = scene->PlayButton->GetGameObject();
                const auto box = window_test::ScreenBoxOf(*play, editing.height);
                ASSERT_TRUE(box);
                // A covered button leaves the two frames alike. Anything else that moves inside
                // the box between them would be counted as well.
                const Image noPlay = window_test::FrameWithout(backend, *play);
                EXPECT_EQ(DrawnPixels(editing, noPlay, *box), 0)
                    << "pixels of the play button under the panel";
            }
            // A chosen colour's ring stands out from the card, the others' at half strength.
            ASSERT_TRUE(window_test::Press(
                backend,
                panel->ColorItems()[0]->GetGameObject()->GetComponentInChildren<engine::ui::Button>()));
            Run(backend, 0.1);
            const Image chosen = backend.ReadFrame();
            ASSERT_TRUE(engine::WritePng(chosen, (ShotFolder() / "room-panel-colour-chosen.png").string()));
            // ring[0] is the sample just pressed, ring[1] its neighbour.
            double ring[2] = {0.0, 0.0};
            for (std::size_t i = 0; i < 2; ++i) {
                ASSERT_GT(panel->ColorItems().size(), i);
                Room::ColorPanelColorSample* sample = panel->ColorItems()[i].Get();
                ASSERT_TRUE(sample && sample->SelectorRenderer);
                const auto box = window_test::ScreenBoxOf(*sample->GetGameObject(), chosen.height);
                ASSERT_TRUE(box);
                // Hides the ring alone while the box spans the whole sample, so the card under the
                // ring becomes the ground it is measured against.
                const Image noRing =
                    window_test::FrameWithout(backend, *sample->SelectorRenderer->GetGameObject());
                ring[i] = window_test::DrawnContrast(chosen, noRing, *box);
            }
            // On a white card (luminance 1) a ratio of 3 needs a ring of luminance 0.3 or darker:
            // 1.05 / 0.35 = 3.
            EXPECT_GE(ring[0], 3.0) << "the chosen colour's ring against the card";
            // DrawnContrast gives 0 when the ring changes nothing, so this fails for a missing
            // ring too.
            EXPECT_GT(ring[1], 1.0) << "an other colour's ring shows";
            EXPECT_LT(ring[1], ring[0]) << "fainter than the chosen one";

            // The last colours bought: the room is finished, its chest taken.
            ASSERT_TRUE(window_test::Press(backend, panelButton("CancelButton")));
            Run(backend, 0.5);
            // Stops before the last object, which is bought through the panel; the even ones go
            // from colour 1 to colour 0.
            for (std::size_t i = 0; i + 1 < count; ++i) rooms.SetObjectColor(static_cast<int>(i), 0);
            room->UpdateColors();
            Services::GameDataModel->AddCoins(5000);
            ASSERT_TRUE(window_test::Press(backend, room->EditObjectPoints[count - 1].Get()));
            Run(backend, 0.5);
            ASSERT_GT(panel->ColorItems().size(), 2u);
            ASSERT_TRUE(window_test::Press(
                backend,
                panel->ColorItems()[2]->GetGameObject()->GetComponentInChildren<engine::ui::Button>()));
            ASSERT_TRUE(window_test::Press(backend, apply));
            ASSERT_TRUE(rooms.IsCurrentRoomComplete());
            auto* chest = engine.GetScenes().FindObjectOfType<Cube::Popups::Gift::ChestPopup>(true);
            ASSERT_TRUE(chest &&
                        Cube::Popups::PopupsManager::Instance->IsShowed<Cube::Popups::Gift::ChestPopup>());
            Run(backend, 1.5);
            ASSERT_TRUE(
                engine::WritePng(backend.ReadFrame(), (ShotFolder() / "room-gift-chest.png").string()));
            // With the wait before the picture, the chest gets 3.5 seconds before its button is
            // pressed.
            Run(backend, 2.0);
            ASSERT_TRUE(window_test::Press(backend, chest->ReceiveBtn.Get()));
            Run(backend, 1.0);
            const Image finished = backend.ReadFrame();
            ASSERT_TRUE(engine::WritePng(finished, (ShotFolder() / "room-finished.png").string()));
            EXPECT_TRUE(scene->SkipButton->GetGameObject()->ActiveInHierarchy());
            EXPECT_TRUE(scene->ShareButton->GetGameObject()->ActiveInHierarchy());
            EXPECT_FALSE(scene->PlayButton->GetGameObject()->ActiveInHierarchy());
            for (engine::ui::Button* button :
                 {ButtonOf(scene->SkipButton.Get()), ButtonOf(scene->ShareButton.Get())}) {
                // The button's present position is looked up in the old frame as well, so the two
                // pixels compare the same spot with and without it.
                const auto now = PixelAt(finished, button), before = PixelAt(half, button);
                ASSERT_TRUE(now && before);
                EXPECT_NE(*now, *before) << button->GetGameObject()->GetName() << " is drawn";
            }
            for (std::size_t i = 0; i < count; ++i) {
                SCOPED_TRACE("finished, object " + std::to_string(i));
                // Measured against the uncoloured room, not `half`, so one limit serves the
                // objects tinted earlier and those coloured later; a share of -1 fails here by
                // itself.
                EXPECT_GT(ChangedShare(plain, finished, masks, i, map), 0.8);
            }
        },
        lessonDone);
}

}  // namespace

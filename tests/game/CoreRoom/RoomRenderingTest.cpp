// The room as the room scene builds it, headless: the background sprite, the material chosen by object
// count with its masks, colours and alpha mask under their property names, loaded one after another and
// uncovered only when done; the edit points; previews and their undoing; and what the set-up does with a
// sprite that does not load, a count without a material and stored state that does not fit.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/Boot/Services.h"
#include "game/CoreRoom/EditPoint/EditObjectPoint.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/CoreRoom/Signals/RoomEditSignals.h"
#include "game/Scenes/RoomScene.h"
#include "game/Scenes/Rooms/EditPointPrefab.h"
#include "tests/game/CoreRoom/RoomSceneFixture.h"

namespace {

using Room::RoomController;
using Room::RoomMaterialHelper;

// The colour expected of an object without a usable stored colour.
const glm::vec4 Grey{0.5f, 0.5f, 0.5f, 1.0f};

class RoomRendering : public testing_game::RoomSceneTest {
  protected:
    const Room::RoomSettings& FirstRoom() const { return ContentMeta()->RoomsSettings.front(); }
    // Keeps the order of the list, so comparing the result also checks the order in which the
    // properties were set.
    static std::vector<std::string> Names(const auto& list) {
        std::vector<std::string> names;
        for (const auto& [name, value] : list) names.push_back(name);
        return names;
    }
};

TEST_F(RoomRendering, TheFirstRoomGetsItsMaterialWithMasksColoursAndAlphaUnderTheirNamesBeforeItIsUncovered) {
    const Room::RoomSettings& room = FirstRoom();
    // The expected names below are written out for five objects, so a first room of another size
    // stops the test here.
    ASSERT_EQ(room.RoomObjectSettings.size(), 5u);
    // Enter does not wait for the room to be built, which leaves time to subscribe and to watch
    // the loading step by step.
    Enter();
    // What the material holds when the scene is told to uncover.
    std::vector<std::string> texturesAtComplete, colorsAtComplete;
    bool backgroundAtComplete = false;
    // The handler copies the names while the signal is being sent. Reading the material after the
    // loop would also accept properties set too late, once the room was already uncovered.
    Bus().Subscribe<Cube::Signals::LoadingCompleteSignal>(&texturesAtComplete, std::function<void()>([&] {
        if (engine::Material* m = RoomMaterial()) {
            texturesAtComplete = Names(m->Properties().Textures());
            colorsAtComplete = Names(m->Properties().Colors());
        }
        backgroundAtComplete = RoomOf()->MainBg->GetSprite() != nullptr;
    }));
    std::size_t mostPending = 0;
    // One step at a time, so the highest number of pending loads is seen. It stops at the
    // completion signal, or after 300 steps, when the assertion below fails.
    for (int i = 0; i < 300 && *loadingCompletes == 0; ++i) {
        mostPending = std::max(mostPending, engine::AssetManager::Current()->PendingCount());
        engine.Step(1);
    }
    ASSERT_EQ(*loadingCompletes, 1);
    // Two sprites requested together would make this 2.
    EXPECT_EQ(mostPending, 1u) << "the sprites load one after another";
    EXPECT_TRUE(backgroundAtComplete);
    EXPECT_EQ(texturesAtComplete, (std::vector<std::string>{"_Object_1", "_Object_2", "_Object_3",
                                                            "_Object_4", "_Object_5", "_Alpha"}));
    EXPECT_EQ(colorsAtComplete,
              (std::vector<std::string>{"_Object_1_Color", "_Object_2_Color", "_Object_3_Color",
                                        "_Object_4_Color", "_Object_5_Color"}));

    RoomController& controller = *RoomOf();
    engine::Material& material = *RoomMaterial();
    EXPECT_EQ(controller.MainBg->SharedMaterial().get(), &material)
        << "the renderer draws the chosen material";
    EXPECT_EQ(material.ShaderName(), "Room/Composite5");
    EXPECT_EQ(controller.MainBg->GetSprite()->Name(), "background");
    // Each object has a mask of its own, at half the picture's size.
    const auto& picture = *controller.MainBg->GetSprite()->GetTexture();
    // Collects the textures seen so far, so that one mask used for two objects is found.
    std::vector<engine::Texture*> masks;
    for (std::size_t i = 0; i < room.RoomObjectSettings.size(); ++i) {
        auto texture = material.GetTexture("_Object_" + std::to_string(i + 1));
        ASSERT_TRUE(texture);
        // Whole-number halves: a picture 1001 wide would need a mask 500 wide.
        EXPECT_EQ(texture->Width(), picture.Width() / 2);
        EXPECT_EQ(texture->Height(), picture.Height() / 2);
        EXPECT_EQ(std::find(masks.begin(), masks.end(), texture.get()), masks.end());
        masks.push_back(texture.get());
    }
    EXPECT_TRUE(material.GetTexture("_Alpha"));
}

TEST_F(RoomRendering, UncolouredObjectsAreGreyAndStoredColoursReplaceTheGrey) {
    const Room::RoomSettings& room = FirstRoom();
    StoreRoom(room.RoomID);
    // List places count from zero and property names from one: the 2 in place 1 selects Colors[2]
    // for _Object_2_Color.
    StoreColors("-1;2;-1;0;-1");
    ASSERT_TRUE(EnterBuilt());
    engine::Material& material = *RoomMaterial();
    EXPECT_EQ(material.GetColor("_Object_1_Color"), Grey);
    EXPECT_EQ(material.GetColor("_Object_2_Color"), room.RoomObjectSettings[1].Colors[2]);
    EXPECT_EQ(material.GetColor("_Object_3_Color"), Grey);
    EXPECT_EQ(material.GetColor("_Object_4_Color"), room.RoomObjectSettings[3].Colors[0]);
    EXPECT_EQ(material.GetColor("_Object_5_Color"), Grey);
}

TEST_F(RoomRendering, EveryObjectHasOneEditPointNamedAfterItsMaskAndPlacedOverItsWorldPoint) {
    // Enters without waiting, so that points can be put into the container before the room is
    // built.
    Enter();
    RoomController& controller = *RoomOf();
    // Points left in the container (as an editor preview would leave them) go before the room's are made.
    engine::Ref<engine::GameObject> stray(game::BuildEditPoint(controller.PointsContainer->GetTransform()));
    // A second leftover has the tutorial point's name. The child count below equals the object
    // count, so the point found under that name afterwards belongs to the room and is not this
    // one.
    game::BuildEditPoint(controller.PointsContainer->GetTransform())->SetName(game::RoomTutorialPointName);
    ASSERT_TRUE(WaitBuilt());
    EXPECT_FALSE(stray);
    const Room::RoomSettings& room = FirstRoom();
    ASSERT_EQ(controller.EditObjectPoints.size(), room.RoomObjectSettings.size());
    EXPECT_EQ(controller.PointsContainer->GetTransform()->ChildCount(), room.RoomObjectSettings.size());
    EXPECT_TRUE(controller.PointsContainer->GetTransform()->Find(game::RoomTutorialPointName))
        << "the room tutorial's point is in the first room";
    const engine::Camera* camera = engine::Camera::Main();
    for (std::size_t i = 0; i < room.RoomObjectSettings.size(); ++i) {
        const auto& object = room.RoomObjectSettings[i];
        SCOPED_TRACE(object.ObjectMaskPath);
        Room::EditObjectPoint* point = controller.EditObjectPoints[i].Get();
        ASSERT_TRUE(point);
        EXPECT_EQ(point->ObjectIndex, static_cast<int>(i));
        EXPECT_EQ(point->GetGameObject()->GetName(), object.ObjectMaskName);
        EXPECT_EQ(point->GetTransform()->LocalPosition().z, 0.0f);
        // The point shows where the object's world point shows.
        const glm::vec3 world(object.EditPointPosition.x, object.EditPointPosition.y, 0.0f);
        // Both positions are projected to the screen, because the point's place in its container
        // is not in the units of the configured world point. One pixel of difference is allowed.
        const glm::vec2 expected = glm::vec2(camera->WorldToScreenPoint(world));
        const glm::vec2 shown = glm::vec2(camera->WorldToScreenPoint(point->GetTransform()->Position()));
        EXPECT_NEAR(shown.x, expected.x, 1.0f);
        EXPECT_NEAR(shown.y, expected.y, 1.0f);
    }
}

TEST_F(RoomRendering, APreviewShowsOneColourAndTheEndOfTheEditPutsTheStoredOnesBack) {
    const Room::RoomSettings& room = FirstRoom();
    StoreRoom(room.RoomID);
    StoreColors("-1;1;-1;-1;-1");
    ASSERT_TRUE(EnterBuilt());
    engine::Material& material = *RoomMaterial();
    // The signals are fired directly, without the panel; they give the object and then the colour,
    // both from zero.
    Bus().Fire(Room::ColorFittingSignal(0, 2));
    Bus().Fire(Room::ColorFittingSignal(1, 3));
    // The preview on the second object leaves the one on the first in place; both last until the
    // edit ends.
    EXPECT_EQ(material.GetColor("_Object_1_Color"), room.RoomObjectSettings[0].Colors[2]);
    EXPECT_EQ(material.GetColor("_Object_2_Color"), room.RoomObjectSettings[1].Colors[3]);
    // Ending the edit goes back to the stored list "-1;1;-1;-1;-1": grey for the first object,
    // colour 1 for the second.
    Bus().Fire<Room::CompleteRoomEditingSignal>();
    EXPECT_EQ(material.GetColor("_Object_1_Color"), Grey) << "nothing was bought";
    EXPECT_EQ(material.GetColor("_Object_2_Color"), room.RoomObjectSettings[1].Colors[1]);

    // Starts here, so that only the two previews below can add to the error count.
    engine::ScopedLogCapture log;
    // Colour 99 is past the object's colours; in the next signal, object 7 is past the room's five
    // objects.
    Bus().Fire(Room::ColorFittingSignal(0, 99));
    Bus().Fire(Room::ColorFittingSignal(7, 0));
    EXPECT_EQ(material.GetColor("_Object_1_Color"), Grey);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u)
        << "a preview that does not fit is refused, not indexed";
}

TEST(RoomMaterialChoice, TheFirstEntryOfTheCountElseTheSmallestLargerElseNone) {
    auto make = [](int count) {
        return Room::MaterialSettings{count, std::make_shared<engine::Material>("Room/Composite")};
    };
    // Unsorted and with 3 twice, so the choice cannot rely on the order of the counts.
    const std::vector<Room::MaterialSettings> list{make(5), make(3), make(3), make(8), make(6)};
    struct Case {
        int count;
        const Room::MaterialSettings* expected;
        bool error;
    };
    // The expected entries are addresses inside the list, which is what tells the two entries for
    // 3 apart. For 4 the larger counts are 5, 8 and 6, and 5 is taken; for 7 only 8 is left; for 9
    // there is nothing.
    const std::vector<Case> cases{
        {3, &list[1], false},                       // of two entries for 3, the first
        {5, &list[0], false}, {4, &list[0], true},  // none for 4: the smallest that composes more
        {7, &list[3], true},  {9, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        engine::ScopedLogCapture log;
        EXPECT_EQ(RoomController::ChooseMaterial(list, c.count), c.expected);
        // An exact match is silent; a larger substitute and no material at all each log one error.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.error ? 1u : 0u);
    }
}

TEST(RoomMaterials, OnePerObjectCountOfTheRooms) {
    // The rooms are copied out, so the list does not depend on how long the loaded configuration
    // lives.
    const auto rooms = game::LoadGameMeta(engine::Paths::ContentDir() / "config")->RoomsSettings;
    ASSERT_GE(rooms.size(), 5u);
    const auto materials = game::CreateRoomMaterials(rooms);
    std::vector<int> counts;
    for (const auto& m : materials) {
        counts.push_back(m.ObjectsCount);
        EXPECT_EQ(m.Material->ShaderName(), "Room/Composite" + std::to_string(m.ObjectsCount));
    }
    for (const auto& room : rooms) {
        SCOPED_TRACE(room.RoomID);
        const auto* chosen =
            RoomController::ChooseMaterial(materials, static_cast<int>(room.RoomObjectSettings.size()));
        ASSERT_TRUE(chosen);
        // The count must match exactly, so no room relies on the substitute with more objects.
        EXPECT_EQ(chosen->ObjectsCount, static_cast<int>(room.RoomObjectSettings.size()));
    }
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    // Looking at neighbours finds every duplicate only because the counts are sorted, which the
    // line above checks.
    EXPECT_EQ(std::adjacent_find(counts.begin(), counts.end()), counts.end()) << "one per count";
}

TEST_F(RoomRendering, ASpriteThatDoesNotLoadIsLoggedAndTheRoomIsStillUncovered) {
    // Works on a copy, so the broken paths do not reach the content the fixture shares.
    auto meta = CopyOfContentMeta();
    Room::RoomSettings& room = meta->RoomsSettings.front();
    // Breaks one sprite of each kind: the background, the second object's mask and the alpha mask.
    room.MainBgPath = "Rooms/nowhere/background";
    room.RoomObjectSettings[1].ObjectMaskPath = "Rooms/nowhere/rug";
    room.AlphaMaskPath = "Rooms/nowhere/alpha";
    engine::ScopedLogCapture log;
    ASSERT_TRUE(EnterBuilt(meta)) << "the overlay does not stay up";
    // The log names the file, with "Assets/" before the configured path and ".png" after it.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Assets/Rooms/nowhere/background.png"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Assets/Rooms/nowhere/rug.png"));
    auto* loading = engine::SceneManager::Current()->FindObjectOfType<Cube::LoadingController>(true);
    ASSERT_TRUE(loading);
    EXPECT_FALSE(loading->IsCovering());
    // The other objects are set up; the one without its mask keeps its point, named as its sprite would be.
    engine::Material& material = *RoomMaterial();
    EXPECT_TRUE(material.GetTexture("_Object_1"));
    EXPECT_FALSE(material.GetTexture("_Object_2"));
    EXPECT_EQ(material.GetColor("_Object_2_Color"), Grey);
    ASSERT_EQ(RoomOf()->EditObjectPoints.size(), room.RoomObjectSettings.size());
    // With no sprite loaded, the name is the last part of the mask's path: "Rooms/nowhere/rug"
    // gives "rug".
    EXPECT_EQ(RoomOf()->EditObjectPoints[1]->GetGameObject()->GetName(), "rug");
}

TEST_F(RoomRendering, ARoomWithoutAMaterialOfItsCountIsLoggedAndStillUncovered) {
    auto meta = CopyOfContentMeta();
    const auto count = meta->RoomsSettings.front().RoomObjectSettings.size();
    engine::ScopedLogCapture log;
    // The scene gets only materials for other counts than the first room's.
    Enter(meta, 1);
    // Only materials for more objects than the first room has are kept: with five objects, those
    // from six up.
    std::erase_if(materials, [count](const Room::MaterialSettings& m) {
        return m.ObjectsCount <= static_cast<int>(count);
    });
    // The scene is loaded again to build with the shortened list. The completion count goes back
    // to zero, so the first build is not taken for this one.
    engine.LoadSceneNow("SceneRooms");
    *loadingCompletes = 0;
    ASSERT_TRUE(WaitBuilt());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "No room material composes exactly " + std::to_string(count)));
    ASSERT_TRUE(RoomMaterial()) << "a material for more objects draws it";
    // The first entry is the expected substitute, as the smallest larger count is chosen and the
    // list rises by count.
    EXPECT_EQ(RoomMaterial(), materials.front().Material.get());
    EXPECT_GT(materials.front().ObjectsCount, static_cast<int>(count));

    // Now there is nothing to fall back on, and the scene is built once more the same way.
    materials.clear();
    engine.LoadSceneNow("SceneRooms");
    *loadingCompletes = 0;
    ASSERT_TRUE(WaitBuilt()) << "no material at all: the room shows its picture only, and is uncovered";
    EXPECT_FALSE(RoomMaterial());
    EXPECT_EQ(RoomOf()->EditObjectPoints.size(), count) << "the points still work";
}

// Stored state the configuration no longer fits: an unknown room, a colour index past the object's
// colours, a list of the wrong length. The room shows (the first room for an unknown one) with the objects
// that do not fit uncoloured, and a log says so.
struct StoredState {
    const char* name;
    int room;  // 0: the first room's id
    const char* colors;
    // Whether the second object keeps its stored colour 0 although something else in the state
    // does not fit.
    bool secondColoured;
};

// RoomRendering is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RoomStoredState : public RoomRendering, public ::testing::WithParamInterface<StoredState> {};

TEST_P(RoomStoredState, ShowsTheRoomWithWhatDoesNotFitUncolouredAndALog) {
    const StoredState& c = GetParam();
    const Room::RoomSettings& room = FirstRoom();
    // Zero stands for the first room's own id, which is known only once the content is loaded.
    StoreRoom(c.room == 0 ? room.RoomID : c.room);
    StoreColors(c.colors);
    engine::ScopedLogCapture log;
    ASSERT_TRUE(EnterBuilt());
    // Either level will do, because the cases differ in what is wrong with the stored state.
    EXPECT_GE(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(Services::RoomsDataModel->GetCurrentRoomID(), room.RoomID);
    engine::Material& material = *RoomMaterial();
    EXPECT_EQ(material.GetColor("_Object_1_Color"), Grey);
    // In "9;0;-1;-1;-1" only the 9 is dropped; the 0 beside it still colours the second object.
    // For the unknown room the whole list is dropped.
    EXPECT_EQ(material.GetColor("_Object_2_Color"),
              c.secondColoured ? room.RoomObjectSettings[1].Colors[0] : Grey);
    for (int i = 3; i <= 5; ++i)
        EXPECT_EQ(material.GetColor("_Object_" + std::to_string(i) + "_Color"), Grey);
}

// The case name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Faults, RoomStoredState,
                         ::testing::Values(StoredState{"UnknownRoom", 99, "1;1;1", false},
                                           StoredState{"ColourPastTheList", 0, "9;0;-1;-1;-1", true},
                                           StoredState{"ListTooShort", 0, "-1;0", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomRendering, AColourIndexTheRoomDoesNotOfferIsShownUncolouredWithAnError) {
    StoreRoom(FirstRoom().RoomID);
    // The second object has colour 2. Once its colours are cut to two, the valid indices are 0 and
    // 1, and the stored one is just past the end.
    StoreColors("-1;2;-1;-1;-1");
    ASSERT_TRUE(EnterBuilt());
    RoomController& controller = *RoomOf();
    // The room's configuration changes under the stored colour (as a new version of the game may do).
    controller.RoomSettings->RoomObjectSettings[1].Colors.resize(2);
    engine::ScopedLogCapture log;
    // Called directly, without loading the model again, so the stored 2 reaches the controller
    // without the repair done on load.
    controller.UpdateColors();
    EXPECT_EQ(RoomMaterial()->GetColor("_Object_2_Color"), Grey);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "shown uncoloured"));
}

}  // namespace

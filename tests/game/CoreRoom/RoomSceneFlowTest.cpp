// The room scene's controller on the real scene, headless, its buttons pressed through injected taps: the
// level of the visit, the editing and the finished layouts, the play button making way for an edit, Skip
// moving on one room only, Play back to the puzzle at the stored level, and Share writing the screenshot
// and handing it to the share sheet.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/services/Application.h"
#include "engine/services/ShareSheet.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Boot/Services.h"
#include "game/CoreGame/GameController.h"
#include "game/CoreRoom/EditPoint/EditObjectPoint.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/CoreRoom/Signals/RoomEditSignals.h"
#include "game/CoreRoom/Tutorial/RoomTutorialTrigger.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "tests/game/CoreRoom/RoomSceneFixture.h"
#include "tests/game/Popups/PopupFlow.h"

namespace {

using Room::RoomSceneController;
using Room::Tutorial::RoomTutorialTrigger;
using RoomTrigger = ::Tutorial::Signals::TutorialTriggerSignal<RoomTutorialTrigger>;

// Sets up stored rooms and looks at or presses the controller's objects through its references.
// The helpers accept an empty reference, so a test can ask about a button without checking first
// that it is there.
class RoomSceneFlow : public testing_game::RoomSceneTest {
  protected:
    // The first room with every object coloured.
    void StoreFinishedRoom(int roomIndex = 0) {
        // `roomIndex` is the place in the configuration, while the store keeps the room's id, so
        // it is translated here. Call this before entering, as the scene is built from the stored
        // state.
        const auto& room = ContentMeta()->RoomsSettings[static_cast<std::size_t>(roomIndex)];
        StoreRoom(room.RoomID);
        // Colour 0 for every object is enough, since the model takes any index that is not
        // negative as coloured.
        std::vector<int> colors(room.RoomObjectSettings.size(), 0);
        StoreColors(DataModel::RoomsDataModel::ColorsToText(colors));
    }
    static engine::ui::Button* ButtonOf(const engine::Ref<engine::ui::RectTransform>& rect) {
        return rect ? rect->GetGameObject()->GetComponent<engine::ui::Button>() : nullptr;
    }
    // Asks for the state in the hierarchy, so an object that is active itself but sits under an
    // inactive parent does not count as shown.
    static bool Shows(const engine::Ref<engine::ui::RectTransform>& rect) {
        return rect && rect->GetGameObject()->ActiveInHierarchy();
    }
    static bool Shows(const engine::Ref<engine::GameObject>& object) {
        return object && object->ActiveInHierarchy();
    }
    using RoomSceneTest::Press;
    // Declaring a Press here would hide the base class's ones, which the using-declaration above
    // brings back; the body calls one of them with the button it finds.
    bool Press(const engine::Ref<engine::ui::RectTransform>& rect,
               const engine::testing::Where& where = engine::testing::Where::current()) {
        return Press(ButtonOf(rect), where);
    }
    // Records, in order, the room tutorial's triggers and the scene signals.
    void Record(std::vector<std::string>& events) {
        // The three handlers append to one shared list held by reference, which is what lets a
        // test compare the order of different signals.
        Bus().Subscribe<RoomTrigger>(
            &events, std::function<void(const RoomTrigger*)>([&events](const RoomTrigger* s) {
                // The trigger is recorded by its number: the tests below expect 0 when the room
                // has started and 5 when Play is pressed.
                events.push_back("trigger " + std::to_string(static_cast<int>(s->Trigger)));
            }));
        Bus().Subscribe<Cube::Signals::ShowCoreSceneSignal>(
            &events + 1, std::function<void()>([&events] { events.push_back("core scene"); }));
        Bus().Subscribe<Cube::Signals::LoadingCompleteSignal>(
            &events + 2, std::function<void()>([&events] { events.push_back("uncovered"); }));
    }
};

// The editing layout (Play, the top bar and the points) and the finished one (the share text, Skip and
// Share); the level of the visit is recorded either way.
struct LayoutCase {
    // Also ends the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    int level;
    bool finished;
};

// The fixture is not parameterized itself, so the parameter interface is added beside it and the
// plain tests can go on using RoomSceneFlow.
class RoomSceneLayout : public RoomSceneFlow, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RoomSceneLayout, ShowsItsButtonsInPlaceAndRecordsTheLevelOfTheVisit) {
    const LayoutCase& c = GetParam();
    // The level and the room are stored before the scene is entered, because both are read on the
    // way in.
    StoreLevel(c.level);
    if (c.finished) StoreFinishedRoom();
    ASSERT_TRUE(EnterBuilt());
    RoomSceneController& scene = *Scene();
    EXPECT_EQ(Store().GetInt(DataModel::GamePrefs::LAST_VISIT_LEVEL, 0), c.level);
    const bool editing = !c.finished;
    EXPECT_EQ(Shows(scene.PlayButton), editing);
    EXPECT_EQ(Shows(scene.TopBar), editing);
    EXPECT_EQ(Shows(scene.EditPointsContainer), editing);
    EXPECT_EQ(Shows(scene.ShareText), c.finished);
    EXPECT_EQ(Shows(scene.SkipButton), c.finished);
    EXPECT_EQ(Shows(scene.ShareButton), c.finished);
    // Next belongs to neither layout; it appears only after Share.
    EXPECT_FALSE(Shows(scene.NextButton));
    // Play and Share use the same place on the right, which works because the two layouts never
    // show them together. Skip mirrors it on the left.
    const glm::vec2 left(-274.0f, 374.0f), right(274.0f, 374.0f);
    // The expectations above do not stop the test when they fail, so an empty reference can get
    // this far and must not be followed.
    if (editing && scene.PlayButton) {
        EXPECT_EQ(scene.PlayButton->AnchoredPosition(), right);
    }
    if (c.finished && scene.SkipButton) {
        EXPECT_EQ(scene.SkipButton->AnchoredPosition(), left);
    }
    if (c.finished && scene.ShareButton) {
        EXPECT_EQ(scene.ShareButton->AnchoredPosition(), right);
    }
}

// The last argument names each test by its case, as in "Layouts/RoomSceneLayout.…/Editing",
// instead of by a number.
INSTANTIATE_TEST_SUITE_P(Layouts, RoomSceneLayout,
                         ::testing::Values(LayoutCase{"Editing", 12, false},
                                           LayoutCase{"Finished", 20, true}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST_F(RoomSceneFlow, ThePlayButtonLeavesForAnEditAndComesBackWhenItEndsWithoutFinishingTheRoom) {
    ASSERT_TRUE(EnterBuilt());
    engine::ui::RectTransform& play = *Scene()->PlayButton;
    // Sent directly on the bus in place of a tap on the point, so only the scene's answer to an
    // edit is tested.
    Bus().Fire(Room::EditPointSelectedSignal(0));
    // At 0.15 seconds the button is on its way down from 374; by 0.35 it has arrived at 0. The way
    // back is given the same 0.35.
    engine.Advance(0.15);
    EXPECT_GT(play.AnchoredPosition().y, 0.0f);
    EXPECT_LT(play.AnchoredPosition().y, 374.0f);
    engine.Advance(0.2);
    EXPECT_EQ(play.AnchoredPosition(), glm::vec2(274.0f, 0.0f));
    // No object was coloured in between, so the room is still unfinished and the play button
    // returns.
    Bus().Fire<Room::CompleteRoomEditingSignal>();
    engine.Advance(0.35);
    EXPECT_EQ(play.AnchoredPosition(), glm::vec2(274.0f, 374.0f));
    EXPECT_TRUE(Shows(Scene()->PlayButton));
    EXPECT_FALSE(Shows(Scene()->SkipButton));
}

TEST_F(RoomSceneFlow, AnEditThatFinishesTheRoomSlidesShareAndSkipInAndThePlayButtonStaysAway) {
    const auto& room = ContentMeta()->RoomsSettings.front();
    StoreRoom(room.RoomID);
    // Only object 4 is left, provided the first room has five objects. With more, the missing
    // entries would load as uncoloured and the purchase below would not finish the room.
    StoreColors("0;0;0;0;-1");
    ASSERT_TRUE(EnterBuilt());
    RoomSceneController& scene = *Scene();
    Bus().Fire(Room::EditPointSelectedSignal(4));
    engine.Advance(0.4);
    // The last object bought, then the edit's end.
    Services::RoomsDataModel->SetObjectColor(4, 1);
    // Must come after the colour is set: the choice between the two layouts depends on whether the
    // room is complete when the edit ends.
    Bus().Fire<Room::CompleteRoomEditingSignal>();
    EXPECT_TRUE(Shows(scene.ShareText));
    EXPECT_TRUE(Shows(scene.ShareButton));
    EXPECT_TRUE(Shows(scene.SkipButton));
    // No time has passed since the signal, so these are the starting places, 906 units further out
    // than the final ones at 274 and -274.
    EXPECT_EQ(scene.ShareButton->AnchoredPosition(), glm::vec2(1180.0f, 374.0f));
    EXPECT_EQ(scene.SkipButton->AnchoredPosition(), glm::vec2(-1180.0f, 374.0f));
    EXPECT_FALSE(Shows(scene.PlayButton));
    EXPECT_FALSE(Shows(scene.TopBar));
    EXPECT_FALSE(Shows(scene.EditPointsContainer));
    engine.Advance(0.3);
    EXPECT_GT(scene.ShareButton->AnchoredPosition().x, 274.0f) << "still on its way";
    EXPECT_LT(scene.SkipButton->AnchoredPosition().x, -274.0f);
    // Together with the 0.3 above this makes 0.65 seconds, by which the slide has ended.
    engine.Advance(0.35);
    EXPECT_EQ(scene.ShareButton->AnchoredPosition(), glm::vec2(274.0f, 374.0f));
    EXPECT_EQ(scene.SkipButton->AnchoredPosition(), glm::vec2(-274.0f, 374.0f));
    EXPECT_FALSE(Shows(scene.PlayButton)) << "the play button does not come back";
}

TEST_F(RoomSceneFlow, TheRoomTutorialHearsRoomStartedOnlyOnceTheRoomIsBuilt) {
    std::vector<std::string> events;
    // Enter runs no frames by default, so it returns before the set-up is done and the recording
    // still catches both events. EnterBuilt would already have waited past them.
    Enter();
    Record(events);
    ASSERT_TRUE(WaitBuilt());
    EXPECT_EQ(events, (std::vector<std::string>{"uncovered", "trigger 0"}));
}

TEST_F(RoomSceneFlow, PlayLeadsBackToThePuzzleAtTheStoredLevelAfterTellingTheTutorial) {
    StoreLevel(7);
    ASSERT_TRUE(EnterBuilt());
    std::vector<std::string> events;
    Record(events);
    ASSERT_TRUE(Press(Scene()->PlayButton));
    // The order matters as much as the content: the tutorial hears of the press before the scene
    // change is requested.
    EXPECT_EQ(events, (std::vector<std::string>{"trigger 5", "core scene"}));
    // Steps until the fade and the load are through, but at most 240 frames, so a change that
    // never comes fails the next check instead of hanging.
    for (int i = 0; i < 240 && ActiveSceneName() != "GameScene"; ++i) engine.Step(1);
    ASSERT_EQ(ActiveSceneName(), "GameScene");
    auto* controller = engine::SceneManager::Current()->FindObjectOfType<Cube::GameController>();
    ASSERT_TRUE(controller);
    ASSERT_TRUE(testing_game::WaitUntilPlaying(engine, [controller] { return controller->IsPlaying(); }));
    EXPECT_EQ(Services::GameDataModel->level, 7);
}

TEST_F(RoomSceneFlow, SkipMovesOnOneRoomEvenWhenPressedAgainDuringTheFade) {
    StoreFinishedRoom(0);
    ASSERT_TRUE(EnterBuilt());
    // Starts counting before the first press, so a second request for the scene would show as 2.
    int* reloads = Count<Cube::Signals::ShowRoomSceneSignal>();
    const auto& rooms = ContentMeta()->RoomsSettings;
    ASSERT_TRUE(Press(Scene()->SkipButton));
    // Again, while the overlay fades in: by a tap (the overlay takes it) and by the handler itself.
    EXPECT_TRUE(PressCovered(ButtonOf(Scene()->SkipButton)));
    // This call goes past the overlay, so here the controller itself has to ignore the repeat. The
    // scene is looked up again because it may have been replaced meanwhile.
    if (RoomSceneController* scene = Scene()) scene->OnSkipPressed();
    EXPECT_EQ(*reloads, 1);
    // A second move would have reached rooms[2].
    EXPECT_EQ(Services::RoomsDataModel->GetCurrentRoomID(), rooms[1].RoomID);
    // The scene loads again with the next room, uncoloured.
    *loadingCompletes = 0;
    // The counter was set to 0 because WaitBuilt stops stepping once it is not 0; the value left
    // from the first entry would end the wait at once.
    ASSERT_TRUE(WaitBuilt());
    ASSERT_TRUE(Scene());
    ASSERT_TRUE(RoomOf()->RoomSettings);
    EXPECT_EQ(RoomOf()->RoomSettings->RoomID, rooms[1].RoomID);
    EXPECT_TRUE(Shows(Scene()->PlayButton)) << "the new room is to be decorated";
    EXPECT_EQ(Services::RoomsDataModel->GetCurrentRoomID(), rooms[1].RoomID);
}

TEST_F(RoomSceneFlow, SkipInTheLastRoomLeadsToTheFirst) {
    const auto& rooms = ContentMeta()->RoomsSettings;
    // Counted from the configuration's size, so the test still means the last room when rooms are
    // added.
    StoreFinishedRoom(static_cast<int>(rooms.size()) - 1);
    ASSERT_TRUE(EnterBuilt());
    ASSERT_TRUE(Press(Scene()->SkipButton));
    // The model has moved on as soon as the press is handled, before the scene loads again, so no
    // waiting is needed.
    EXPECT_EQ(Services::RoomsDataModel->GetCurrentRoomID(), rooms.front().RoomID);
}

TEST_F(RoomSceneFlow, ShareWritesTheScreenshotAndHandsItToTheShareSheetLeavingOnlyNext) {
    // The third room, with a fourth after it for Next to lead to at the end; the configuration
    // needs at least four rooms.
    StoreFinishedRoom(2);
    const int roomId = ContentMeta()->RoomsSettings[2].RoomID;
    const std::string path = RoomSceneController::SharePath(roomId);
    // Removes the picture an earlier run may have left, so that finding the file later proves this
    // press wrote it. A missing file is no error here.
    std::filesystem::remove(path);
    ASSERT_TRUE(EnterBuilt());
    engine::ScopedLogCapture log;
    RoomSceneController& scene = *Scene();
    ASSERT_TRUE(Press(scene.ShareButton));
    // The picture and the request are not ready within the press itself; they get three frames.
    engine.Step(3);

    EXPECT_EQ(std::filesystem::path(path).filename().string(),
              "Shared room " + std::to_string(roomId) + ".png");
    EXPECT_EQ(std::filesystem::path(path).parent_path(),
              std::filesystem::path(engine::Application::TemporaryCachePath()));
    ASSERT_TRUE(std::filesystem::exists(path));
    std::string error;
    // Loading the file back shows that it is a complete picture, and the sizes show that it covers
    // the whole screen.
    auto picture = engine::Texture::LoadFile(path, error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->Width(), engine::Screen::Width());
    EXPECT_EQ(picture->Height(), engine::Screen::Height());

    EXPECT_TRUE(Shows(scene.NextButton));
    EXPECT_FALSE(Shows(scene.SkipButton));
    EXPECT_FALSE(Shows(scene.ShareButton));
    EXPECT_FALSE(Shows(scene.ShareText));

    engine::ShareSheet& sheet = *engine::ShareSheet::Current();
    // Has to stop the test on failure, since front() on an empty list is undefined.
    ASSERT_EQ(sheet.Requests().size(), 1u);
    const engine::ShareRequest& request = sheet.Requests().front();
    EXPECT_EQ(request.subject, "My room in game!");
    EXPECT_EQ(request.text, "I build room!");
    EXPECT_EQ(request.url,
              "https://play.google.com/store/apps/details?id=" + engine::Application::Identifier());
    EXPECT_EQ(request.filePath, path);
    // The sheet's answer arrives later than the request, so it gets two more frames before the log
    // is read.
    engine.Step(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Share result: NotShared, selected app: "));

    // Next moves on, as Skip does.
    ASSERT_TRUE(Press(scene.NextButton));
    EXPECT_EQ(Services::RoomsDataModel->GetCurrentRoomID(), ContentMeta()->RoomsSettings[3].RoomID);
}

}  // namespace

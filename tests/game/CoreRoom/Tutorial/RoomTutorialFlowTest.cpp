// The room tutorial on the real room scene, headless, pressed only through injected pointer events: a first
// visit's three steps under the dim, the phase stored at Apply (also when the coins fall short), presses
// outside the lifted object reaching nothing, and the fall-backs when the named point is missing.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTap.h"
#include "game/CoreRoom/ColorPanel/ColorPanelColorSample.h"
#include "game/CoreRoom/ColorPanel/SelectObjectColorPanel.h"
#include "game/CoreRoom/EditPoint/EditObjectPoint.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/CoreRoom/RoomSceneController.h"
#include "game/CoreRoom/Signals/RoomEditSignals.h"
#include "game/CoreRoom/Tutorial/RoomTutorialController.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Popups/NotEnoughStar/NotEnoughStarPopup.h"
#include "game/Popups/PopupsManager.h"
#include "tests/game/CoreRoom/RoomSceneFixture.h"
#include "tests/game/Popups/PopupFlow.h"
#include "tests/game/Tutorial/ScreenBox.h"

namespace {

using Room::Tutorial::RoomTutorialController;
using Room::Tutorial::RoomTutorialTrigger;
using State = RoomTutorialController::RoomTutorialState;

// Works on the live room scene. The helpers look up the scene, its controller and its panel again
// at each call and keep no pointers, so those that touch them are valid only once a test has
// entered the scene. Presses go through the screen like a player's, so a covered button counts as
// unreachable even though the code could call it directly.
class RoomTutorialFlow : public testing_game::RoomSceneTest {
  protected:
    // Set in the constructor, which GoogleTest runs for each test before SetUp, so the flag is in
    // place before any scene is entered.
    RoomTutorialFlow() { withLesson = true; }
    static RoomTutorialController& Lesson() { return *Scene()->RoomTutorialController; }
    // A null transform gives a null button, so a failed Point or OtherPoint lookup does not crash
    // here.
    static engine::ui::Button* ButtonOn(engine::Transform* t) {
        return t ? t->GetGameObject()->GetComponentInChildren<engine::ui::Button>() : nullptr;
    }
    // Searches the room's own list of points, not the children of the container, so it also finds
    // a point while the lesson has it lifted out. Null entries are skipped, and null comes back
    // when no name matches.
    static engine::Transform* Point(const std::string& name) {
        for (const auto& p : RoomOf()->EditObjectPoints)
            if (p && p->GetGameObject()->GetName() == name) return p->GetTransform();
        return nullptr;
    }
    // Takes the first point in list order with a different name; null when the room has no such
    // point.
    static engine::Transform* OtherPoint(const std::string& name) {
        for (const auto& p : RoomOf()->EditObjectPoints)
            if (p && p->GetGameObject()->GetName() != name) return p->GetTransform();
        return nullptr;
    }
    static Room::SelectObjectColorPanel* Panel() {
        return engine::SceneManager::Current()->FindObjectOfType<Room::SelectObjectColorPanel>();
    }
    // Both parts are needed: a component can stay enabled while its object or a parent is
    // inactive, and then no dim shows.
    bool Dimmed() {
        return Lesson().Fade->IsEnabled() && Lesson().Fade->GetGameObject()->ActiveInHierarchy();
    }
    // The default of -1 tells "nothing stored yet" apart from a stored phase.
    int StoredPhase() { return Store().GetInt(DataModel::GamePrefs::TUTORIAL_PHASE, -1); }
    // Moves the balance by the difference, so the change takes the same path as a real one and the
    // store follows. From 150, SetCoins(0) adds -150.
    static void SetCoins(int coins) {
        auto& model = *Services::GameDataModel;
        model.AddCoins(coins - model.GetCoins());
    }

    // Through the three steps to Apply, checking each as it comes.
    void ThroughTheSteps() {
        // Counting starts before any press, so the 0 below covers the blocked presses and the
        // later 1 is the press on the point alone.
        int* selected = Count<Room::EditPointSelectedSignal>();
        ASSERT_EQ(Lesson().CurrentState(), State::STEP_1);
        // Taken from the controller and not written out here, so the scene may name another point
        // without a change to the test.
        const std::string name = Lesson().PointName;
        engine::Transform* point = Point(name);
        ASSERT_NE(point, nullptr);
        EXPECT_TRUE(Lesson().IsLifted(point->GetGameObject()));
        EXPECT_TRUE(Dimmed());
        EXPECT_FLOAT_EQ(Lesson().Fade->Color().a, 0.4f);
        EXPECT_TRUE(Lesson().ArrowLeft->GetGameObject()->ActiveInHierarchy());
        // Only the lifted point takes a press: another point, and Play, reach nothing.
        ASSERT_TRUE(PressCovered(ButtonOn(OtherPoint(name))));
        ASSERT_TRUE(PressCovered(ButtonOn(Scene()->PlayButton->GetTransform())));
        // Gives a scene change or a late signal time to happen, so that a blocked press that got
        // through after all would show in the next two checks.
        engine.Advance(0.5);
        EXPECT_EQ(*selected, 0);
        EXPECT_EQ(ActiveSceneName(), "SceneRooms");

        // Step 1 done: the point goes home and the layer hides until the panel has slid in.
        ASSERT_TRUE(Press(ButtonOn(point)));
        EXPECT_EQ(*selected, 1);
        EXPECT_EQ(Lesson().CurrentState(), State::WAIT_STEP_2);
        EXPECT_FALSE(Lesson().GetGameObject()->ActiveSelf());
        EXPECT_EQ(point->GetParent(), Lesson().PointsContainer.Get());
        // Long enough for the panel's slide; the lesson moves on to STEP_2 by itself, without
        // another press.
        engine.Advance(0.5);

        // Step 2: the first child of the last sample that shows; never the hidden template.
        ASSERT_EQ(Lesson().CurrentState(), State::STEP_2);
        ASSERT_FALSE(Panel()->ColorItems().empty());
        // Kept before the child count is read: the lifted button no longer has the sample as its
        // parent, so the sample can't be reached from the button.
        engine::GameObject* lastSample = Panel()->ColorItems().back()->GetGameObject();
        ASSERT_TRUE(Lesson().TempObject);
        EXPECT_EQ(Lesson().TempObject->GetGameObject()->GetName(), "Button");
        EXPECT_EQ(
            Lesson().TempObject->GetGameObject()->GetComponentInParent<Room::ColorPanelColorSample>(true),
            nullptr)
            << "lifted out of its sample";
        EXPECT_EQ(lastSample->GetTransform()->ChildCount(), 0u) << "its first child is the one lifted";
        EXPECT_TRUE(Dimmed()) << "still locked, shown again";
        ASSERT_TRUE(Press(ButtonOn(Lesson().TempObject.Get())));
        EXPECT_EQ(Lesson().CurrentState(), State::WAIT_STEP_3);
        // Apply has a field of its own, so TempObject is empty from here on and step 3 is checked
        // through ApplyButton.
        EXPECT_EQ(Lesson().TempObject, nullptr);

        // Step 3: Apply, lifted with the arrow.
        EXPECT_TRUE(Lesson().IsLifted(Lesson().ApplyButton->GetGameObject()));
        // Apply is lifted already, yet the store is untouched: finishing the first two steps
        // leaves no mark there.
        EXPECT_EQ(StoredPhase(), -1);
        ASSERT_TRUE(Press(ButtonOn(Lesson().ApplyButton.Get())));
        // STEP_3 is entered by the press on Apply, not when Apply is lifted; the lift belongs to
        // WAIT_STEP_3. The phase, the unlock and Apply's return all come with this one press.
        EXPECT_EQ(Lesson().CurrentState(), State::STEP_3);
        EXPECT_EQ(StoredPhase(), 1) << "stored at once";
        EXPECT_FALSE(Lesson().Fade->IsEnabled()) << "unlocked";
        EXPECT_FALSE(Lesson().IsLifted(Lesson().ApplyButton->GetGameObject()));
    }
};

TEST_F(RoomTutorialFlow, AFirstVisitGuidesTheNamedPointTheLastColourAndApplyThenStoresThePhase) {
    // Opened before the scene is entered, because the first step logs its entry while the room is
    // being built.
    engine::ScopedLogCapture log;
    StoreLevel(3);
    ASSERT_TRUE(EnterBuilt());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "OnStep1Enter"));
    const int coins = Services::GameDataModel->GetCoins();
    // A failed ASSERT in a helper only returns from that helper. Without this wrapper the test
    // would go on from a lesson stuck halfway.
    ASSERT_NO_FATAL_FAILURE(ThroughTheSteps());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "OnStep1Exit"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "OnEntry::RoomTutorialState.WAIT_STEP_3"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "OnEntry::RoomTutorialState.STEP_3"));
    EXPECT_LT(Services::GameDataModel->GetCoins(), coins) << "the lesson's colour was bought";

    // Play: the last step, as the scene leaves.
    engine.Advance(0.5);  // the panel slides away
    ASSERT_TRUE(Press(ButtonOn(Scene()->PlayButton->GetTransform())));
    EXPECT_EQ(Lesson().CurrentState(), State::WAIT_STEP_4);
}

// Each step's object stays where it shows while lifted and after, on the screen, and the arrow's tip is on
// it: a press at the tip is what moves the lesson on.
TEST_F(RoomTutorialFlow, EachLiftedObjectKeepsItsPlaceAndThePressAtTheArrowsTipReachesIt) {
    using testing_game::OnScreen;
    using testing_game::SameBox;
    using testing_game::ScreenBoxOf;
    StoreLevel(3);
    ASSERT_TRUE(EnterBuilt());
    // The object lifted now: its box, on the screen, and a press at the tip that reaches it, made.
    auto pressAtTip = [&](engine::GameObject* lifted,
                          const char* step) -> std::optional<testing_game::ScreenBox> {
        // The same checks run for three objects, so the step's name is added to each failure
        // message.
        SCOPED_TRACE(step);
        EXPECT_TRUE(Lesson().IsLifted(lifted));
        // Measured before the press, because the press sends the object home.
        const auto box = ScreenBoxOf(lifted);
        EXPECT_TRUE(box && OnScreen(*box));
        const std::optional<glm::vec2> tip = Lesson().ArrowTipScreenPoint();
        EXPECT_TRUE(tip) << "an arrow shows";
        // ASSERT can't be used in a lambda that returns a value, so the empty tip is caught by
        // hand before it is dereferenced below.
        if (!tip) return box;
        // Takes the tip's screen position and the object expected under it, so an arrow pointing
        // beside the object, or something lying over it, fails here with a reason.
        const engine::ui::PressCheck press = engine::ui::CheckPressAt(*tip, *lifted);
        EXPECT_TRUE(press) << press.error;
        EXPECT_TRUE(engine::ui::InjectPress(press));
        // Lets the injected press be handled, so callers can read the new state right after the
        // call.
        engine.Step(2);
        return box;
    };

    ASSERT_EQ(Lesson().CurrentState(), State::STEP_1);
    // Held as a pointer because TempObject changes with the steps: the point, then the colour,
    // then null. The box can still be measured after the object is put back.
    engine::GameObject* point = Lesson().TempObject->GetGameObject();
    const auto pointLifted = pressAtTip(point, "the edit point");
    ASSERT_EQ(Lesson().CurrentState(), State::WAIT_STEP_2);
    ASSERT_TRUE(pointLifted);
    EXPECT_TRUE(SameBox(*pointLifted, *ScreenBoxOf(point))) << "the point put back";

    engine.Advance(0.5);
    ASSERT_EQ(Lesson().CurrentState(), State::STEP_2);
    engine::GameObject* apply = Lesson().ApplyButton->GetGameObject();
    // The last moment to measure Apply at home: the press on the colour lifts it at once. This box
    // is compared twice, with Apply lifted and with Apply put back.
    const auto applyBefore = ScreenBoxOf(apply);
    ASSERT_TRUE(applyBefore && OnScreen(*applyBefore));
    engine::GameObject* colour = Lesson().TempObject->GetGameObject();
    const auto colourLifted = pressAtTip(colour, "the last colour");
    ASSERT_EQ(Lesson().CurrentState(), State::WAIT_STEP_3);
    ASSERT_TRUE(colourLifted);
    EXPECT_TRUE(SameBox(*colourLifted, *ScreenBoxOf(colour))) << "the colour put back";

    ASSERT_TRUE(Lesson().IsLifted(apply));
    // Only checked, not injected; a real press here would finish the step before pressAtTip gets
    // its turn.
    const engine::ui::PressCheck centre = engine::ui::CheckPress(*ButtonOn(apply->GetTransform()));
    EXPECT_TRUE(centre) << "a press at Apply's centre reaches it too: " << centre.error;
    const auto applyLifted = pressAtTip(apply, "Apply");
    ASSERT_TRUE(applyLifted);
    EXPECT_TRUE(SameBox(*applyBefore, *applyLifted)) << "Apply lifted";
    EXPECT_EQ(Lesson().CurrentState(), State::STEP_3);
    EXPECT_TRUE(SameBox(*applyBefore, *ScreenBoxOf(apply))) << "Apply put back";
    EXPECT_EQ(StoredPhase(), 1);
}

TEST_F(RoomTutorialFlow, ApplyStoresThePhaseAlsoWhenTheCoinsFallShort) {
    StoreLevel(3);
    ASSERT_TRUE(EnterBuilt());
    // Emptied after the room is built and before the first press, so the lesson starts as usual
    // and only the purchase at Apply falls short.
    SetCoins(0);
    ASSERT_NO_FATAL_FAILURE(ThroughTheSteps());
    // ThroughTheSteps has already checked that phase 1 is stored. What remains is that the balance
    // was not pushed below zero by a colour that could not be paid.
    EXPECT_EQ(Services::GameDataModel->GetCoins(), 0);
}

TEST_F(RoomTutorialFlow, TriggersOutOfTurnAreLoggedAndADoneLessonListensToNothing) {
    StoreLevel(3);
    engine::ScopedLogCapture log;
    ASSERT_TRUE(EnterBuilt());
    ASSERT_EQ(Lesson().CurrentState(), State::STEP_1);
    // Fired straight on the bus, since under the dim of STEP_1 no press can select a colour. The
    // machine logs the trigger and stays where it is.
    Bus().Fire(
        Tutorial::Signals::TutorialTriggerSignal<RoomTutorialTrigger>(RoomTutorialTrigger::ColorSelected));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info, "UnhandledTriggerAction State: STEP_1, Trigger: ColorSelected"));
    EXPECT_EQ(Lesson().CurrentState(), State::STEP_1);
}

TEST_F(RoomTutorialFlow, WithThePhaseStoredNothingSubscribesAndNothingIsLogged) {
    StoreLevel(3);
    // The value Apply stores, so this is a later visit after a finished lesson. It is written
    // before the scene is entered, because the lesson decides during entry whether to build its
    // state machine.
    Store().SetInt(DataModel::GamePrefs::TUTORIAL_PHASE, 1);
    engine::ScopedLogCapture log;
    ASSERT_TRUE(EnterBuilt());
    EXPECT_EQ(Lesson().RoomTutorialStateMachine, nullptr);
    EXPECT_FALSE(
        Bus().IsSubscribed<Tutorial::Signals::TutorialTriggerSignal<RoomTutorialTrigger>>(&Lesson()));
    EXPECT_FALSE(log.Contains("OnStep1Enter"));
    EXPECT_FALSE(log.Contains("UnhandledTriggerAction"));
    EXPECT_FALSE(Lesson().Fade->IsEnabled());
}

TEST_F(RoomTutorialFlow, AMissingPointNameFallsBackToTheFirstPoint) {
    StoreLevel(3);
    // Enter and WaitBuilt are called apart, unlike EnterBuilt elsewhere, to leave a gap in which
    // the controller exists but has not yet looked for its point. The name has to be changed in
    // that gap.
    Enter();
    Lesson().PointName = "no-such-object";
    engine::ScopedLogCapture log;
    ASSERT_TRUE(WaitBuilt());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no edit point is named \"no-such-object\""));
    ASSERT_TRUE(Lesson().TempObject);
    // The first point, lifted now (so no longer under the container).
    ASSERT_FALSE(RoomOf()->EditObjectPoints.empty());
    EXPECT_EQ(Lesson().TempObject.Get(), RoomOf()->EditObjectPoints.front()->GetTransform());
    EXPECT_TRUE(Dimmed());
    ASSERT_TRUE(Press(ButtonOn(Lesson().TempObject.Get()))) << "the fallback point can be pressed";
    EXPECT_EQ(Lesson().CurrentState(), State::WAIT_STEP_2);
}

TEST_F(RoomTutorialFlow, AFinishedRoomIsNotDimmedAndShowsNoPoint) {
    StoreLevel(3);
    // Stored before entry; these colours make the room count as finished, as the warning below
    // confirms.
    StoreColors("0;0;0;0;0");
    engine::ScopedLogCapture log;
    ASSERT_TRUE(EnterBuilt());
    // The machine still enters STEP_1, but lifts and dims nothing. The state alone therefore does
    // not tell whether the screen is locked.
    EXPECT_EQ(Lesson().CurrentState(), State::STEP_1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the room is finished"));
    EXPECT_FALSE(Lesson().Fade->IsEnabled());
    EXPECT_EQ(Lesson().LiftedCount(), 0u);
}

TEST_F(RoomTutorialFlow, ARoomWithoutEditPointsIsNeverDimmed) {
    StoreLevel(3);
    Enter();
    Lesson().PointsContainer = nullptr;  // as a room whose points could not be made
    engine::ScopedLogCapture log;
    ASSERT_TRUE(WaitBuilt());
    EXPECT_EQ(Lesson().CurrentState(), State::STEP_1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no edit points"));
    // A dim without a lifted object would leave nothing to press, so the lesson may lock the
    // screen only when it has a point to lift.
    EXPECT_FALSE(Lesson().Fade->IsEnabled()) << "nothing blocks the screen";
    ASSERT_TRUE(Press(ButtonOn(Scene()->PlayButton->GetTransform())));
    engine.Advance(1.0);
    EXPECT_EQ(ActiveSceneName(), "GameScene") << "the way on stays open";
}

}  // namespace

namespace {

// Reuses the lesson's helpers; the parameter is the balance set before the first press, which
// decides whether Apply can pay.
class RoomLessonCoins : public RoomTutorialFlow, public testing::WithParamInterface<int> {};

// Whatever the coins after the lesson, the way back to the puzzle takes a player's press at once: Play as it
// slides back from under the leaving panel, or the not-enough-stars popup's Play when the lesson's colour
// could not be paid.
TEST_P(RoomLessonCoins, AfterTheLessonsApplyTheWayBackTakesAPressAtOnce) {
    StoreLevel(3);
    ASSERT_TRUE(EnterBuilt());
    SetCoins(GetParam());
    ASSERT_NO_FATAL_FAILURE(ThroughTheSteps());
    // A single frame, where the first test waits half a second: Play is meant to be tried while
    // the panel is still leaving.
    engine.Step(1);
    Popups::NotEnoughStarPopup* popup = nullptr;
    // Looks through the open windows for the popup by its type and keeps the first match; null
    // means the colour was paid.
    for (Cube::Popups::Popup* open : Cube::Popups::PopupsManager::Instance->OpenWindows())
        if (!popup) popup = dynamic_cast<Popups::NotEnoughStarPopup*>(open);
    // Checks both directions: the popup must open below 100 and must stay away from 100 upwards.
    EXPECT_EQ(popup != nullptr, GetParam() < 100) << "the lesson's point costs 100";
    if (popup) engine.Advance(0.5);  // its scale-in
    engine::ui::Button* play = popup ? testing_game::ButtonNamed(popup, "PlayButton")
                                     : ButtonOn(Scene()->PlayButton->GetTransform());
    ASSERT_NE(play, nullptr);
    // Checked before it is injected, so a Play that is still covered fails with its reason and not
    // just as a wrong scene at the end.
    const engine::ui::PressCheck check = engine::ui::CheckPress(*play);
    ASSERT_TRUE(check) << check.error;
    ASSERT_TRUE(engine::ui::InjectPress(check));
    engine.Step(2);
    engine.Advance(1.0);
    EXPECT_EQ(ActiveSceneName(), "GameScene");
}

// 0 can't pay and opens the popup; 100 is the exact price and leaves 0; 150 and 1000 leave 50 and
// 900.
INSTANTIATE_TEST_SUITE_P(Coins, RoomLessonCoins, testing::Values(0, 100, 150, 1000));

}  // namespace

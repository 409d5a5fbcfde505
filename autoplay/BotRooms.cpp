/*
 * Plays the room scene through two injected functions: one presses a button, the other runs the
 * game until a condition holds or its time is up. Visit waits for the room to be built, follows
 * the lesson, clears the popup it may leave, then moves between BuyCheapest, TakeChest and Skip
 * until buying ends, and presses Play. The helpers return false when the way is blocked and put
 * the reason in `failure`. After the lesson, expectedCoins follows listed prices and awards rather
 * than the balance, so a caller can compare the two.
 */
#include "autoplay/BotRooms.h"

#include "autoplay/BotTutorial.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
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
#include "game/DataModel/Meta/GameMeta.h"
#include "game/Popups/Chest/ChestPopup.h"
#include "game/Popups/NotEnoughStar/NotEnoughStarPopup.h"
#include "game/Popups/PopupsManager.h"

namespace Cube {

namespace {

Room::RoomSceneController* SceneController() {
    auto* scenes = engine::SceneManager::Current();
    return scenes ? scenes->FindObjectOfType<Room::RoomSceneController>() : nullptr;
}

template <class T>
T* Find(bool includeInactive = false) {
    auto* scenes = engine::SceneManager::Current();
    return scenes ? scenes->FindObjectOfType<T>(includeInactive) : nullptr;
}

engine::ui::Button* ButtonOf(engine::Component* part) {
    return part ? part->GetGameObject()->GetComponent<engine::ui::Button>() : nullptr;
}

engine::ui::Button* ChildButton(engine::Component* under, const std::string& name) {
    if (!under) return nullptr;
    // Inactive buttons are included, so finding one does not mean it can be pressed yet.
    for (auto* b : under->GetGameObject()->GetComponentsInChildren<engine::ui::Button>(true))
        if (b->GetGameObject()->GetName() == name) return b;
    return nullptr;
}

bool Shows(engine::Component* part) {
    return part && part->GetGameObject()->ActiveInHierarchy();
}

int Coins() {
    return Services::GameDataModel ? Services::GameDataModel->GetCoins() : 0;
}
int RoomId() {
    // -1 stands for a missing model, but room ids may be negative themselves, so it is fit for
    // messages and colour choice, not as a validity test.
    return Services::RoomsDataModel ? Services::RoomsDataModel->GetCurrentRoomID() : -1;
}

}  // namespace

bool BotRooms::WaitBuilt() {
    // Everything is looked up afresh on each test, because the scene may be replaced while
    // waiting. The room counts as built once it has one edit point per object in the settings;
    // BuyCheapest relies on that to use one index for both.
    auto built = [] {
        auto* scene = SceneController();
        auto* room = scene ? scene->RoomController.Get() : nullptr;
        const auto* settings =
            Room::CurrentRoomSettings(Services::GameMeta.get(), Services::RoomsDataModel.get());
        return room && settings && room->EditObjectPoints.size() == settings->RoomObjectSettings.size();
    };
    if (!waitFor(built, 30.0)) return false;
    // A condition that never holds makes waitFor a plain pause, so its result is ignored here and
    // in the other pauses.
    waitFor([] { return false; }, 1.0);  // the loading overlay fades out
    return true;
}

bool BotRooms::Visit(std::string* failure) {
    auto fail = [failure](const std::string& why) {
        if (failure) *failure = why;
        return false;
    };
    if (!WaitBuilt()) return fail("the room scene did not come");
    // A first visit's lesson comes first, followed as a new player does.
    const int beforeLesson = Coins();
    // The lesson counts in frames while waitFor takes seconds, hence the conversion at 60 frames a
    // second: 30 frames become 0.5 s.
    BotTutorial lesson([this](int frames) { waitFor([] { return false; }, frames / 60.0); });
    // Each turn makes a move and prints it, fails on a refusal, or waits 0.1 s because there is
    // nothing to do yet. Idle turns use up the 60 as well.
    for (int moves = 0; moves < 60 && BotTutorial::RoomLessonRunning(); ++moves)
        if (const std::string step = lesson.Follow(); !step.empty())
            std::printf("room %d %s\n", RoomId(), step.c_str());
        else if (!lesson.Refused().empty())
            return fail("room " + std::to_string(RoomId()) + " lesson: " + lesson.Refused());
        else
            waitFor([] { return false; }, 0.1);
    if (Coins() != beforeLesson) {
        std::printf("room %d: the lesson's colouring cost %d coins (%d -> %d)\n", RoomId(),
                    beforeLesson - Coins(), beforeLesson, Coins());
        ++purchases;
    }
    // The real change is taken, as the lesson's price is not known here: 500 -> 300 lowers
    // expectedCoins by 200.
    expectedCoins += Coins() - beforeLesson;
    // A lesson colour it could not pay leaves the not-enough-stars popup over the room: closed.
    if (auto* manager = Cube::Popups::PopupsManager::Instance.Get();
        manager && manager->IsShowed<::Popups::NotEnoughStarPopup>()) {
        waitFor([] { return false; }, 0.5);  // its scale-in
        auto* popup = Find<::Popups::NotEnoughStarPopup>();
        if (!press(ChildButton(popup, "CloseButton")))
            return fail("the not-enough-stars popup could not be closed");
        waitFor([] { return false; }, 0.5);
    }
    // Rooms in turn until nothing more can be bought, at most once round them all in a visit; a finished
    // room is skipped, so the visit always ends in a room whose Play shows.
    const std::size_t roomCount = Services::GameMeta ? Services::GameMeta->RoomsSettings.size() : 0;
    std::size_t objectCount = 0;
    if (Services::GameMeta)
        for (const auto& room : Services::GameMeta->RoomsSettings)
            objectCount += room.RoomObjectSettings.size();
    int finishedHere = 0;
    int skips = 0;
    for (std::size_t steps = 0;; ++steps) {
        // A guard against a visit that never settles. With 3 rooms and 30 objects in all the limit
        // is 30 + 6 + 2 = 38, so the turn with `steps` at 39 fails.
        if (steps > objectCount + 2 * roomCount + 2)
            return fail("the room visit went on past " + std::to_string(steps) + " steps");
        // This comes before the limit on finished rooms below, so a room just completed is skipped
        // before the loop can end.
        if (Services::RoomsDataModel && Services::RoomsDataModel->IsCurrentRoomComplete()) {
            // A room without objects is finished as it comes: one round of skips at most.
            if (static_cast<std::size_t>(skips) > roomCount)
                return fail("every room is finished as it comes");
            if (!Skip(failure)) return false;
            ++skips;
            continue;
        }
        // The floor of 1 matters when the room count is 0: without it the loop would end before
        // trying a single purchase.
        if (static_cast<std::size_t>(finishedHere) >= std::max<std::size_t>(roomCount, 1)) break;
        bool bought = false;
        if (!BuyCheapest(bought, failure)) return false;
        if (!bought) break;
        // Complete rooms were skipped above, so it was this purchase that finished the room, and
        // its chest is taken once.
        if (Services::RoomsDataModel && Services::RoomsDataModel->IsCurrentRoomComplete()) {
            ++finished;
            ++finishedHere;
            if (!TakeChest(failure)) return false;
        }
    }
    // Looked up again because each skip replaces the scene controller.
    auto* scene = SceneController();
    if (!scene || !press(ButtonOf(scene->PlayButton.Get())))
        return fail("the rooms Play button could not be pressed");
    return true;
}

bool BotRooms::BuyCheapest(bool& bought, std::string* failure) {
    bought = false;
    auto* rooms = Services::RoomsDataModel.get();
    const Room::RoomSettings* settings = Room::CurrentRoomSettings(Services::GameMeta.get(), rooms);
    auto* scene = SceneController();
    // Missing data counts as nothing to buy, not as a failure: the result is true with `bought`
    // false, which ends Visit's loop and leads on to Play.
    if (!rooms || !settings || !scene || !scene->RoomController) return true;
    int cheapest = -1;
    for (std::size_t i = 0; i < settings->RoomObjectSettings.size(); ++i) {
        const int price = settings->RoomObjectSettings[i].Price;
        // A colour index of 0 or more means the object is already coloured.
        if (rooms->GetColorIndex(static_cast<int>(i)) >= 0 || price > Coins()) continue;
        // The strict comparison keeps the earlier object on a tie: with 250 coins and prices 300,
        // 200, 200, index 1 is chosen.
        if (cheapest < 0 || price < settings->RoomObjectSettings[static_cast<std::size_t>(cheapest)].Price)
            cheapest = static_cast<int>(i);
    }
    if (cheapest < 0) return true;
    const auto& object = settings->RoomObjectSettings[static_cast<std::size_t>(cheapest)];
    const auto& points = scene->RoomController->EditObjectPoints;
    auto* point = static_cast<std::size_t>(cheapest) < points.size()
                      ? points[static_cast<std::size_t>(cheapest)].Get()
                      : nullptr;
    auto fail = [failure](const std::string& why) {
        if (failure) *failure = why;
        return false;
    };
    if (!press(ButtonOf(point)))
        return fail("the edit point of object " + std::to_string(cheapest) + " could not be tapped");
    auto* panel = Find<Room::SelectObjectColorPanel>();
    if (!panel || !waitFor([panel] { return panel->ColorItems().size() > 0; }, 2.0))
        return fail("the colour panel did not open");
    // The panel is still sliding when its samples exist; a tap before it rests could miss the
    // sample.
    waitFor([] { return false; }, Room::SelectObjectColorPanel::SlideSeconds + 0.1);
    // Colours in turn from room to room, so the rooms do not all come out alike; a room id may be negative.
    const int samples = static_cast<int>(panel->ColorItems().size());
    // The remainder of a negative number is negative in C++, so `samples` is added before the
    // second one. Object 1 in room -4 with 5 samples: -3 % 5 is -3, plus 5 is 2, so colour 2.
    const int colour = ((cheapest + RoomId()) % samples + samples) % samples;
    auto* sample = panel->ColorItems()[static_cast<std::size_t>(colour)].Get();
    if (!press(sample ? sample->GetGameObject()->GetComponentInChildren<engine::ui::Button>() : nullptr))
        return fail("the colour sample could not be tapped");
    const int before = Coins();
    if (!press(ChildButton(panel, "ApplyButton"))) return fail("Apply could not be pressed");
    // Read with no wait in between, so `press` has to have run the frames that handle the click
    // before it returns.
    if (rooms->GetColorIndex(cheapest) != colour) return fail("the colour was not bought");
    // Uses the listed price, not the difference in balance, so a wrong charge shows up as a gap
    // between expected and real coins.
    expectedCoins -= object.Price;
    ++purchases;
    bought = true;
    std::printf("room %d: %s coloured for %d coins (%d -> %d)\n", RoomId(),
                point->GetGameObject()->GetName().c_str(), object.Price, before, Coins());
    std::fflush(stdout);
    // The panel slides away before the next edit point is tapped.
    waitFor([] { return false; }, Room::SelectObjectColorPanel::SlideSeconds + 0.1);
    return true;
}

bool BotRooms::TakeChest(std::string* failure) {
    auto fail = [failure](const std::string& why) {
        if (failure) *failure = why;
        return false;
    };
    // The search takes in an inactive popup, so `open` has to confirm that it is showing. There is
    // no wait for it to open: it must be up by the time BuyCheapest has returned.
    auto* chest = Find<Cube::Popups::Gift::ChestPopup>(true);
    auto open = [] {
        auto* manager = Cube::Popups::PopupsManager::Instance.Get();
        return manager && manager->IsShowed<Cube::Popups::Gift::ChestPopup>();
    };
    if (!chest || !open()) return fail("the finished room gave no gift chest");
    if (!waitFor([chest] { return Shows(chest->ReceiveBtn.Get()); }, 6.0))
        return fail("the chest's Receive did not come");
    // Copied before the press, so the lines after the popup has closed do not read from it.
    const auto award = chest->ChestAward;
    const int before = Coins();
    if (!press(chest->ReceiveBtn.Get())) return fail("Receive could not be pressed");
    if (!waitFor([&] { return !open(); }, 3.0)) return fail("the chest did not close");
    const bool coins = award.Type == Cube::Popups::Gift::ChestSettings::ChestAwardType::COINS;
    // Only coins move the expected balance; an award of hints leaves it as it was.
    if (coins) expectedCoins += award.Count;
    std::printf("room %d finished: gift chest %d %s (%d -> %d)\n", RoomId(), award.Count,
                coins ? "coins" : "hints", before, Coins());
    std::fflush(stdout);
    return true;
}

bool BotRooms::Skip(std::string* failure) {
    auto fail = [failure](const std::string& why) {
        if (failure) *failure = why;
        return false;
    };
    auto* scene = SceneController();
    if (!scene) return fail("the room scene went away");
    // Share and Skip slide in behind the chest.
    if (!waitFor([scene] { return Shows(scene->SkipButton.Get()); }, 3.0)) return fail("Skip did not come");
    // Skip counts as showing as soon as it is active, which is before its slide ends, so the press
    // waits for it to come to rest.
    waitFor([] { return false; }, Room::RoomSceneController::SlideInSeconds + 0.1);
    const int from = RoomId();
    const engine::Ref<Room::RoomSceneController> old(scene);
    if (!press(ButtonOf(scene->SkipButton.Get()))) return fail("Skip could not be pressed");
    // The old controller must be gone before a new one counts; otherwise the scene being left
    // would satisfy the wait at once. WaitBuilt then gives the new room its own time to fill.
    if (!waitFor([&] { return !old && SceneController(); }, 30.0) || !WaitBuilt())
        return fail("the next room did not come");
    std::printf("room %d skipped: on to room %d, balance %d\n", from, RoomId(), Coins());
    std::fflush(stdout);
    return true;
}

}  // namespace Cube

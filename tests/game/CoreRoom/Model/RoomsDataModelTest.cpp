/*
 * Checks the model that keeps the current room, its objects' colours, the stars and the tutorial
 * phases, mostly by changing it and reading the preference store back. RoomOf and Object build
 * three small rooms, and a test boots the game with them before it reaches the model through
 * Services. State stored before a load is what the model starts from, so some tests write to the
 * store first and then boot, or initialize a model of their own.
 */
#include "game/CoreRoom/Model/RoomsDataModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdk/SdkHost.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/GamePrefs.h"
#include "game/Statistics/Signals/TrackAdjustEventSignal.h"
#include "tests/game/Boot/BootFixture.h"

namespace {

using namespace testing_game;
using DataModel::GamePrefs;

// An object's place in `objects` is the index the model's colour list and calls use. The room's id
// is a separate number: room 4 stands at index 1, so mixing up id and index shows in the tests.
Room::RoomSettings RoomOf(int id, std::vector<Room::RoomObjectSettings> objects) {
    Room::RoomSettings room;
    room.RoomID = id;
    room.RoomObjectSettings = std::move(objects);
    return room;
}

// The colours are all white because only their number matters here: an object with three accepts
// the colour indices 0 to 2. `colors` must not be negative, as the cast would turn it into a huge
// size.
Room::RoomObjectSettings Object(int price, int colors) {
    Room::RoomObjectSettings o;
    o.Price = price;
    o.Colors.assign(static_cast<std::size_t>(colors), glm::vec4(1.0f));
    return o;
}

// Rooms 1 (three objects), 4 (two) and 7 (one), in that order.
std::shared_ptr<GameMeta> RoomsMeta() {
    auto meta = TestMeta();
    meta->StartStars = 5;
    meta->RoomsSettings = {
        RoomOf(1, {Object(100, 3), Object(50, 3), Object(200, 3)}),
        RoomOf(4, {Object(10, 2), Object(20, 2)}),
        RoomOf(7, {Object(30, 4)}),
    };
    return meta;
}

class RoomsModel : public BootedGame {
  protected:
    // Needs Boot first, which puts the model in Services.
    DataModel::RoomsDataModel& Model() { return *Services::RoomsDataModel; }
    std::string StoredColors() { return Store().GetString(GamePrefs::CURRENT_ROOM_COLORS); }
};

TEST_F(RoomsModel, FreshStoreWritesEveryDefaultAndTheFirstRoomIsUncoloured) {
    Boot(RoomsMeta());
    // The default of -9 is a value no check expects, so a key that was never written fails instead
    // of passing for a stored one.
    EXPECT_EQ(Store().GetInt(GamePrefs::COMPLETED_ROOMS, -9), 0);
    EXPECT_EQ(Store().GetInt(GamePrefs::CURRENT_ROOM, -9), 1);
    EXPECT_EQ(Store().GetInt(GamePrefs::STARS_COUNT, -9), 5);
    EXPECT_EQ(Store().GetInt(GamePrefs::TUTORIAL_PHASE, -9), -1);
    EXPECT_EQ(Store().GetInt(GamePrefs::TUTORIAL_HOME_PHASE, -9), -1);
    EXPECT_EQ(Store().GetInt(GamePrefs::LAST_VISIT_LEVEL, -9), 1);
    // One entry per object, joined by semicolons, with -1 for an object not yet coloured.
    EXPECT_EQ(StoredColors(), "-1;-1;-1");
    EXPECT_EQ(Model().GetCurrentRoomIndex(), 0);
    EXPECT_FALSE(Model().IsCurrentRoomComplete());
    EXPECT_EQ(Model().GetRoomProgress(), 0);
}

TEST_F(RoomsModel, ColouringStoresTheListAndOnlyFireUpdateCallsTheListeners) {
    Boot(RoomsMeta());
    int first = 0, second = 0;
    // The address passed first is the key under which RemoveModelUpdated later finds the listener.
    Model().AddModelUpdated(&first, [&](DataModel::RoomsDataModel&) { ++first; });
    Model().AddModelUpdated(&second, [&](DataModel::RoomsDataModel&) { ++second; });
    EXPECT_EQ(first, 1);  // at once, before any change
    Model().SetObjectColor(1, 2);
    EXPECT_EQ(StoredColors(), "-1;2;-1");
    // Still one call for each listener, the one made on adding it: SetObjectColor stores the
    // colour but notifies nobody.
    EXPECT_EQ(first + second, 2);
    Model().FireUpdate();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
    Model().RemoveModelUpdated(&first);
    Model().FireUpdate();
    EXPECT_EQ(first, 2);
    // One call on adding and one for each of the two FireUpdate calls make three; the removed
    // listener stays at two.
    EXPECT_EQ(second, 3);
}

TEST_F(RoomsModel, CompletionAndProgressFollowTheLastUncolouredObject) {
    Boot(RoomsMeta());
    Model().SetObjectColor(0, 0);
    // Progress is a whole percentage, cut off and not rounded: one of three objects gives 33, two
    // of three give 66.
    EXPECT_EQ(Model().GetRoomProgress(), 33);
    // Object 2 goes before object 1, so the gap in the middle must keep the room incomplete.
    Model().SetObjectColor(2, 1);
    EXPECT_EQ(Model().GetRoomProgress(), 66);
    EXPECT_FALSE(Model().IsCurrentRoomComplete());
    Model().SetObjectColor(1, 2);
    EXPECT_TRUE(Model().IsCurrentRoomComplete());
    EXPECT_EQ(Model().GetRoomProgress(), 100);
    EXPECT_EQ(StoredColors(), "0;2;1");
}

TEST_F(RoomsModel, UpgradeRoomWrapsAndFiresTheTokenOnlyWhenLeavingRoomFour) {
    // The token is the configured one, with the game's other attribution tokens.
    auto& host = engine.GetEngine().GetSdk();
    auto settings = host.Settings();
    settings.Attribution.EventTokens["leaveRoom4"] = "lv4r0m";
    // The changed copy is handed back before Boot, so the token is in place when the game starts.
    host.Core().SetSettings(settings);
    Boot(RoomsMeta());
    std::vector<std::string> tokens;
    Bus().Subscribe<TrackAdjustEventSignal>(
        this, std::function<void(const TrackAdjustEventSignal*)>(
                  [&](const TrackAdjustEventSignal* s) { tokens.push_back(s->eventName); }));
    // `tokens` is the running total after the step, not the number that step adds.
    struct Step {
        int to;
        const char* colors;
        std::size_t tokens;
    };
    // One object of three is coloured, so moving on does not depend on a complete room, and the
    // wrap back to room 1 must find this colour cleared.
    Model().SetObjectColor(0, 1);
    // Leaving 1 for 4 sends nothing, leaving 4 for 7 sends the token, and leaving 7 wraps to 1
    // with the total still at one.
    for (const Step& s : {Step{4, "-1;-1", 0}, Step{7, "-1", 1}, Step{1, "-1;-1;-1", 1}}) {
        Model().UpgradeRoom();
        EXPECT_EQ(Model().GetCurrentRoomID(), s.to);
        EXPECT_EQ(Store().GetInt(GamePrefs::CURRENT_ROOM, -9), s.to);
        EXPECT_EQ(StoredColors(), s.colors) << s.to;
        EXPECT_EQ(tokens.size(), s.tokens) << s.to;
    }
    EXPECT_EQ(tokens, std::vector<std::string>{"lv4r0m"});
    EXPECT_EQ(Store().GetInt(GamePrefs::COMPLETED_ROOMS, -9), 0);
}

TEST_F(RoomsModel, CoinsToBuildCompareTheBalanceWithUncolouredPrices) {
    Boot(RoomsMeta());
    auto& progress = *Services::GameDataModel;
    // A balance equal to the price is enough; the 49 below is one coin short of every object.
    progress.coins = 50;  // the cheapest uncoloured object, object 1
    EXPECT_TRUE(Model().HasCoinsToBuild());
    EXPECT_TRUE(Model().HasCoinsToBuildObject(1));
    EXPECT_FALSE(Model().HasCoinsToBuildObject(0));
    progress.coins = 49;
    EXPECT_FALSE(Model().HasCoinsToBuild());
    progress.coins = 100000;
    Model().SetObjectColor(1, 0);
    EXPECT_FALSE(Model().HasCoinsToBuildObject(1));  // coloured, whatever the balance
    Model().SetObjectColor(0, 0);
    Model().SetObjectColor(2, 0);
    EXPECT_FALSE(Model().HasCoinsToBuild());  // complete
    // The room has objects 0 to 2; an index past them gives false.
    EXPECT_FALSE(Model().HasCoinsToBuildObject(3));
}

TEST_F(RoomsModel, StarsArePaidOnlyWhenTheBalanceSuffices) {
    // Stored before Boot, so the model starts with 4 stars and not with the configured 5.
    Store().SetInt(GamePrefs::STARS_COUNT, 4);
    Boot(RoomsMeta());
    int events = 0;
    Model().AddModelUpdated(this, [&](DataModel::RoomsDataModel&) { ++events; });
    // Adding the listener has already called it once; from here only real changes count.
    events = 0;
    EXPECT_FALSE(Model().UseStar(5));
    EXPECT_EQ(Store().GetInt(GamePrefs::STARS_COUNT, -9), 4);
    EXPECT_EQ(events, 0);
    Model().AddStars(1);
    EXPECT_TRUE(Model().UseStar(5));
    EXPECT_EQ(Model().GetStars(), 0);
    EXPECT_EQ(Store().GetInt(GamePrefs::STARS_COUNT, -9), 0);
    // AddStars and the successful UseStar bring one update each, while the refused payment brought
    // none. The balance went 4, 5, 0.
    EXPECT_EQ(events, 2);
    // The listener holds a reference to the local `events`, so it is removed before that goes out
    // of scope.
    Model().RemoveModelUpdated(this);
}

TEST_F(RoomsModel, PhasesAndLastVisitLevelAreStored) {
    Boot(RoomsMeta());
    Model().SetTutorialPhase(1);
    Model().SetTutorialHomePhase(2);
    EXPECT_EQ(Store().GetInt(GamePrefs::TUTORIAL_PHASE, -9), 1);
    EXPECT_EQ(Store().GetInt(GamePrefs::TUTORIAL_HOME_PHASE, -9), 2);
    Model().LastVisitLevel->SetValue(6);
    EXPECT_EQ(Store().GetInt(GamePrefs::LAST_VISIT_LEVEL, -9), 6);
    // Written straight to the store, past the model, so that a needless write of 6 would show by
    // replacing the 99.
    Store().SetInt(GamePrefs::LAST_VISIT_LEVEL, 99);
    Model().LastVisitLevel->SetValue(6);  // equal: nothing written
    EXPECT_EQ(Store().GetInt(GamePrefs::LAST_VISIT_LEVEL, -9), 99);
}

TEST_F(RoomsModel, StoredStateThatDoesNotFitTheRoomsIsRepairedOnLoad) {
    // The first two fields are what the store holds before the load, the next two what both model
    // and store must hold after it, and `warned` whether the load logs a warning.
    struct Case {
        int room;
        const char* stored;
        int loadedRoom;
        const char* loaded;
        bool warned;
    };
    Boot(RoomsMeta());
    for (const Case& c : {
             // Only the unusable part is lost: a bad or out-of-range entry becomes -1, a short
             // list is filled up with -1 and a long one is cut. In "1; 1" the space spoils the
             // second entry. The list stored for room 9 would fit room 1, yet it is dropped, since
             // it belonged to another room.
             Case{1, "0;2;1", 1, "0;2;1", false},
             Case{1, "-3;0;-1", 1, "-3;0;-1", false},  // any negative is uncoloured
             Case{1, "2;x;1", 1, "2;-1;1", true}, Case{1, "0;1", 1, "0;1;-1", true},
             Case{1, "0;1;2;0", 1, "0;1;2", true}, Case{1, "", 1, "-1;-1;-1", true},
             Case{1, "3;0;0", 1, "-1;0;0", true},  // room 1's objects have three colours
             Case{4, "1; 1", 4, "1;-1", true},
             Case{9, "0;1;1", 1, "-1;-1;-1", true},  // room 9 is gone: the first room, fresh
         }) {
        SCOPED_TRACE(std::to_string(c.room) + " \"" + c.stored + "\"");
        Store().SetInt(GamePrefs::CURRENT_ROOM, c.room);
        Store().SetString(GamePrefs::CURRENT_ROOM_COLORS, c.stored);
        // A new capture for every case, so an earlier case's warning cannot count for a later one.
        engine::ScopedLogCapture log;
        DataModel::RoomsDataModel model;
        model.Initialize();
        EXPECT_EQ(model.GetCurrentRoomID(), c.loadedRoom);
        EXPECT_EQ(Store().GetInt(GamePrefs::CURRENT_ROOM, -9), c.loadedRoom);
        EXPECT_EQ(DataModel::RoomsDataModel::ColorsToText(model.CurrentRoomColors()), c.loaded);
        // The repaired list is also written back, so the next load finds a list that fits.
        EXPECT_EQ(StoredColors(), c.loaded);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) > 0, c.warned);
        // Whatever was stored, the room can be finished.
        for (std::size_t i = 0; i < model.CurrentRoomColors().size(); ++i)
            model.SetObjectColor(static_cast<int>(i), 0);
        EXPECT_TRUE(model.IsCurrentRoomComplete());
    }
}

TEST_F(RoomsModel, IndicesOutsideTheRoomAreRefusedAndNoRoomAtAllIsSafe) {
    Boot(RoomsMeta());
    engine::ScopedLogCapture log;
    EXPECT_EQ(Model().GetColorIndex(-1), -1);
    EXPECT_EQ(Model().GetColorIndex(3), -1);
    Model().SetObjectColor(3, 0);
    Model().SetObjectColor(0, 3);  // past the object's three colours
    EXPECT_EQ(StoredColors(), "-1;-1;-1");
    // Both errors come from the two refused SetObjectColor calls; reading a colour outside the
    // room answers -1 without logging an error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);

    Services::GameMeta = TestMeta();  // no room configured
    Store().DeleteAll();
    DataModel::RoomsDataModel empty;
    // With neither rooms nor stored values, Initialize adds no error; the third one counted below
    // is UpgradeRoom's, which has no room to move to.
    empty.Initialize();
    EXPECT_EQ(empty.GetCurrentRoomIndex(), -1);
    empty.UpgradeRoom();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    // With no object left to colour, a missing room counts as complete, at 100 percent.
    EXPECT_TRUE(empty.IsCurrentRoomComplete());
    EXPECT_EQ(empty.GetRoomProgress(), 100);
    EXPECT_FALSE(empty.HasCoinsToBuild());
    EXPECT_EQ(empty.GetColorIndex(0), -1);
    EXPECT_EQ(StoredColors(), "");
}

}  // namespace

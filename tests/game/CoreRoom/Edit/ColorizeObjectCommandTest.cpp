// The purchase command on its own: it charges the full price and stores the colour, and a record that does
// not fit the current room charges nothing.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/CoreRoom/Commands/ColorizeObjectSignal.h"
#include "tests/game/CoreRoom/Edit/RoomEditFixture.h"

namespace {

using namespace testing_game;
using Room::Commands::ColorizeObjectSignal;

// The signal is fired straight on the bus with only the boot objects running, so no panel or popup
// takes part. Each outcome is read from the coin balance, the stored colour indices and the number
// of room model updates.
class ColorizeObjectCommandTest : public BootedGame {};

TEST_F(ColorizeObjectCommandTest, ChargesThePriceAndStoresOrRefusesWhatDoesNotFit) {
    Boot(RoomEditMeta());
    auto& rooms = *Services::RoomsDataModel;
    auto& coins = *Services::GameDataModel;
    int updates = 0;
    rooms.AddModelUpdated(this, [&](DataModel::RoomsDataModel&) { ++updates; });
    // Cleared so that a call made while subscribing is not counted as an update.
    updates = 0;

    // Object 2 costs 150, exactly the starting balance, so the purchase passes and leaves 0.
    Bus().Fire(ColorizeObjectSignal(2, 1));
    EXPECT_EQ(coins.GetCoins(), 0);
    EXPECT_EQ(rooms.GetColorIndex(2), 1);
    EXPECT_EQ(updates, 1);

    struct Case {
        const char* name;
        int object, colour, balance;
        const char* error;
    };
    // 49 is one short of object 0's price of 50. The other rows hold 500 coins, so only the record
    // can be the reason for refusal: valid objects are 0 to 2, and object 1 offers colours 0 to 2.
    const Case cases[] = {
        {"short of coins", 0, 1, 49, nullptr},
        {"an object outside the room", 7, 0, 500, "object 7 is not in room 0"},
        {"a colour the object does not offer", 1, 3, 500, "colour 3 is not offered for object 1"},
        {"no colour", 1, -1, 500, "colour -1 is not offered for object 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        coins.AddCoins(c.balance - coins.GetCoins());
        updates = 0;
        engine::ScopedLogCapture log;
        Bus().Fire(ColorizeObjectSignal(c.object, c.colour));
        EXPECT_EQ(coins.GetCoins(), c.balance);
        EXPECT_EQ(rooms.GetColorIndex(0), -1);
        EXPECT_EQ(rooms.GetColorIndex(1), -1);
        // A refused purchase must not announce a change of the model either.
        EXPECT_EQ(updates, 0);
        if (c.error) {
            EXPECT_TRUE(log.Contains(c.error));
        }
    }
    Bus().Fire<ColorizeObjectSignal>();  // without a record
    EXPECT_EQ(coins.GetCoins(), 500);
    // The callback writes to a local counter, so it has to be removed before the test returns.
    rooms.RemoveModelUpdated(this);
}

}  // namespace

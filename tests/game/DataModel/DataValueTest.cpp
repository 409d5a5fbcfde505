/*
 * Checks the observable value and the variants of it that are kept in preferences. A listener is
 * called when it registers and again after a real change; the stored kinds read their key on
 * construction, or write the default when it is absent, and save a change after the listeners have
 * run. The stored tests use an in-memory store and build a second value on the same key to see
 * what was really saved.
 */
#include "game/DataModel/DataValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/prefs/Prefs.h"

namespace {

using namespace DataModel;

class StoredValues : public ::testing::Test {
  protected:
    // Has to be declared before scoped, which refers to it: members are destroyed in reverse
    // order, so the store outlives the scope.
    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::InMemory();
    engine::ScopedPrefs scoped{*store};
};

TEST(DataValue, NewListenerIsCalledAtOnceThenOncePerRealChange) {
    DataValue<float> value;
    std::vector<float> seen;
    int owner = 0;
    value.AddUpdated(&owner, [&](DataValue<float>& v) { seen.push_back(v.Value()); });
    value.SetValue(2.0f);
    value.SetValue(2.0f);  // equal: nothing
    value.SetValue(NAN);
    value.SetValue(NAN);  // NaN over NaN counts as equal
    // The three calls are the one at registration with 0, then 2.0 and the first NaN. A plain ==
    // would add a fourth, because NaN never equals itself.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], 0.0f);
    EXPECT_EQ(seen[1], 2.0f);
    EXPECT_TRUE(std::isnan(seen[2]));
}

TEST(DataValue, TwiceRegisteredListenerRunsTwiceUntilOneRemoval) {
    DataValue<int> value;
    int calls = 0, owner = 0;
    value.AddUpdated(&owner, [&](DataValue<int>&) { ++calls; });
    value.AddUpdated(&owner, [&](DataValue<int>&) { ++calls; });
    calls = 0;
    value.SetValue(1);
    EXPECT_EQ(calls, 2);
    // Takes away one of the owner's two registrations, so the next change adds a single call: 2 +
    // 1 = 3.
    value.RemoveUpdated(&owner);
    value.RemoveUpdated(nullptr);  // not registered: nothing
    value.SetValue(2);
    EXPECT_EQ(calls, 3);
}

TEST(DataValue, ListenerRemovedDuringAFireIsNotCalledAndOneAddedWaits) {
    // The first listener closes the second's owner, as a popup closing another would.
    DataValue<int> value;
    int first = 0, second = 0, third = 0, added = 0;
    // Holds the first listener back during its call at registration; otherwise it would add the
    // third listener before the change under test.
    bool firing = false;
    value.AddUpdated(&first, [&](DataValue<int>& v) {
        ++first;
        if (!firing) return;  // the call at registration
        v.RemoveUpdated(&second);
        v.AddUpdated(&third, [&](DataValue<int>&) { ++added; });
    });
    value.AddUpdated(&second, [&](DataValue<int>&) { ++second; });
    first = second = 0;
    firing = true;
    value.SetValue(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(added, 1);  // the call at its registration only
    (void)third;
}

TEST_F(StoredValues, LoadsOrWritesTheDefaultAndSavesAfterTheListeners) {
    {
        StoredIntValue level("game.lastVisitLevel", 1);
        EXPECT_EQ(level.Value(), 1);
        EXPECT_EQ(store->GetInt("game.lastVisitLevel"), 1);
        int storedInListener = 0, owner = 0;
        level.AddUpdated(&owner,
                         [&](DataValue<int>&) { storedInListener = store->GetInt("game.lastVisitLevel"); });
        level.SetValue(6);
        EXPECT_EQ(storedInListener, 1);  // listeners run before the write
        EXPECT_EQ(store->GetInt("game.lastVisitLevel"), 6);
    }
    StoredIntValue again("game.lastVisitLevel", 1);
    EXPECT_EQ(again.Value(), 6);

    // The key exists, so the default of true is not used, and the stored 2 reads as false.
    store->SetInt("flag", 2);
    StoredBoolValue flag("flag", true);
    EXPECT_FALSE(flag.Value());
    // Long values go to the store as decimal text, which also carries numbers beyond the int
    // range, such as the one set in the next test.
    StoredLongValue stamp("stamp", 1'700'000'000);
    EXPECT_EQ(store->GetString("stamp"), "1700000000");
    StoredFloatValue f("f", 0.5f);
    f.SetValue(0.5f);  // equal: nothing written either
    EXPECT_EQ(store->GetFloat("f"), 0.5f);
}

TEST_F(StoredValues, SetThroughThePlainValueTypeStillStoresAndReloads) {
    // The rooms model holds its level as a DataValue<int>; the stored kind must still write.
    {
        // Storing through the base type depends on SetValue being dispatched virtually, and
        // deleting through it needs a virtual destructor.
        std::unique_ptr<DataValue<int>> level = std::make_unique<StoredIntValue>("level", 1);
        // Calling an empty std::function throws, so it has to be kept out of the list for the
        // FireUpdate below to pass.
        level->AddUpdated(nullptr, nullptr);  // an empty listener is ignored
        level->FireUpdate();                  // no listener: nothing
        level->SetValue(9);
        EXPECT_EQ(store->GetInt("level"), 9);
        StoredLongValue stamp("stamp", 5);
        stamp.SetValue(-1'700'000'000'123);
        StoredFloatValue volume("volume", 1.0f);
        volume.SetValue(0.25f);
        StoredBoolValue on("on", false);
        on.SetValue(true);
    }
    // The values above are gone, so these are read back from the store. Each default differs from
    // the expected value, which rules out a silent fallback.
    EXPECT_EQ(StoredIntValue("level", 1).Value(), 9);
    EXPECT_EQ(StoredLongValue("stamp", 5).Value(), -1'700'000'000'123);
    EXPECT_EQ(store->GetString("stamp"), "-1700000000123");
    EXPECT_EQ(StoredFloatValue("volume", 1.0f).Value(), 0.25f);
    EXPECT_TRUE(StoredBoolValue("on", false).Value());
    EXPECT_EQ(store->GetInt("on"), 1);
}

}  // namespace

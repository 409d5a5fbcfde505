/*
 * Boots the game over a test store and checks that settings and the stars chest keep memory, store
 * and signals in agreement. Values a model should find at start are written to the store before
 * Boot(), because the chest picks them up while booting. The settings tests work the other way
 * round: they change a value through the service, then look at the store, the signal bus or the
 * haptic device for its effect. The chest tests cover an unknown id, values at the edge of int and
 * an empty configuration.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.h"
#include "engine/services/Haptics.h"
#include "game/DataModel/GamePrefs.h"
#include "game/DataModel/GameSettings.h"
#include "game/DataModel/Signals/DataSignals.h"
#include "game/DataModel/StarsChest/StarsChestModel.h"
#include "game/Haptic/HapticService.h"
#include "game/Haptic/Signals/PlayHapticSignal.h"
#include "tests/game/Boot/BootFixture.h"

namespace {

using namespace testing_game;
using DataModel::GamePrefs;

class Settings : public BootedGame {
  protected:
    engine::Haptics& Device() { return engine.GetEngine().GetPlatform().GetHaptics(); }
};

TEST_F(Settings, EverySetIsStoredAndAnnouncedAndSurvivesARestart) {
    Boot();
    auto& settings = *Services::GameSettings;
    int* changed = Count<DataModel::Signals::GameSettingsChanged>();
    // Starts true, so it can only turn false if the subscriber really ran and read something other
    // than 1 during the signal.
    bool storedWhenAnnounced = true;
    int owner = 0;
    Bus().Subscribe<DataModel::Signals::GameSettingsChanged>(
        &owner, std::function<void()>([&] { storedWhenAnnounced = Store().GetInt(GamePrefs::SOUNDS) == 1; }));

    settings.SetSounds(false);
    EXPECT_FALSE(storedWhenAnnounced);
    settings.SetSounds(false);  // the same value: stored and announced again
    settings.SetVibra(false);
    EXPECT_EQ(*changed, 3);
    EXPECT_EQ(Store().GetInt(GamePrefs::SOUNDS), 0);
    EXPECT_EQ(Store().GetInt(GamePrefs::VIBRA), 0);

    // A second object rather than the service, so its fields can only come from the store and not
    // from what the setters left in memory.
    DataModel::GameSettings next;  // the next start reads what was stored
    next.Initialize();
    EXPECT_FALSE(next.sounds);
    EXPECT_FALSE(next.vibra);
}

TEST_F(Settings, HapticPulsesOnlyWhileVibrationIsOn) {
    Boot();
    using Haptic::HapticType;
    for (bool vibra : {true, false})
        for (HapticType type : {HapticType::PICK, HapticType::CLICK, HapticType::COLLAPSE}) {
            Services::GameSettings->SetVibra(vibra);
            // Both counters keep growing across the loop, so each round compares differences taken
            // after SetVibra.
            const int before = Services::HapticService->PulseCount();
            const int device = Device().PulseCount(engine::HapticStrength::Medium);
            Bus().Fire(Haptic::Signals::PlayHapticSignal(type));
            EXPECT_EQ(Services::HapticService->PulseCount() - before, vibra ? 1 : 0);
            // Every kind is the engine's medium pulse.
            EXPECT_EQ(Device().PulseCount(engine::HapticStrength::Medium) - device, vibra ? 1 : 0);
            EXPECT_EQ(Device().PulseCount(), Device().PulseCount(engine::HapticStrength::Medium));
        }
}

TEST_F(Settings, StarsChestFallsBackToTheFirstChestAndRewritesItsId) {
    // No configured chest has id 99, so boot must fall back; the stored value 20 has to survive
    // that.
    Store().SetInt(DataModel::StarsChestModel::STARS_CHEST_SETTINGS_ID, 99);
    Store().SetInt(DataModel::StarsChestModel::STARS_CHEST_VALUE, 20);
    Boot();
    auto& chest = *Services::StarsChestModel;
    EXPECT_EQ(chest.GetMaxValue(), 30);
    EXPECT_EQ(chest.ChestSettingsID, 1);
    EXPECT_EQ(Store().GetInt(DataModel::StarsChestModel::STARS_CHEST_SETTINGS_ID), 1);
    // The argument counts as stars about to be added: 20 + 9 = 29 misses the target of 30, 20 + 10
    // reaches it.
    EXPECT_FALSE(chest.IsChestComplete(9));
    EXPECT_TRUE(chest.IsChestComplete(10));
    chest.AddStars(10);
    EXPECT_TRUE(chest.IsChestComplete(0));
    engine.GetEngine().SetRandomSource(std::make_unique<ScriptedRandom>(std::vector<float>{0.0f}));
    chest.ResetChest();  // the draw picks index 0
    EXPECT_EQ(chest.ChestSettingsID, 1);
    EXPECT_EQ(chest.GetValue(), 0);
    EXPECT_EQ(Store().GetInt(DataModel::StarsChestModel::STARS_CHEST_VALUE), 0);
}

TEST_F(Settings, StarsChestAtTheEdgeOfTheIntRangeStaysThere) {
    Store().SetInt(DataModel::StarsChestModel::STARS_CHEST_VALUE, INT_MAX - 1);  // a damaged store
    Boot();
    auto& chest = *Services::StarsChestModel;
    // INT_MAX - 1 + 5 does not fit in an int; a wrapped sum would be negative and read as
    // incomplete.
    EXPECT_TRUE(chest.IsChestComplete(5));
    engine::ScopedLogCapture log;
    chest.AddStars(5);
    EXPECT_EQ(chest.GetValue(), INT_MAX);
    EXPECT_EQ(Store().GetInt(DataModel::StarsChestModel::STARS_CHEST_VALUE), INT_MAX);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "int range"));
    EXPECT_TRUE(chest.IsChestComplete(INT_MAX));
    // Set on the field directly to reach the lower edge: INT_MIN twice is -4294967296, which must
    // still compare as below the target.
    chest.Value = INT_MIN;
    EXPECT_FALSE(chest.IsChestComplete(INT_MIN));
}

TEST_F(Settings, StarsChestWithoutConfiguredChestsKeepsItsIdAndHasNoTarget) {
    Store().SetInt(DataModel::StarsChestModel::STARS_CHEST_SETTINGS_ID, 2);
    auto meta = TestMeta();
    meta->StarsChests.clear();
    // Opened before Boot, so an error from either the boot or the reset satisfies the check at the
    // end.
    engine::ScopedLogCapture log;
    Boot(meta);
    auto& chest = *Services::StarsChestModel;
    EXPECT_EQ(chest.GetMaxValue(), 0);
    EXPECT_EQ(chest.ChestSettingsID, 2);
    chest.ResetChest();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no stars chest"));
}

}  // namespace

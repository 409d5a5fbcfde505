/*
 * Counts stars toward a chest target and keeps the count and the chest's id in prefs. Load turns
 * the stored id into a settings record, and the target and completeness checks read that record.
 * AddStars does not start a new chest when the target is reached; that takes a ResetChest call.
 */
#include "game/DataModel/StarsChest/StarsChestModel.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PrefsTransaction.h"
#include "game/Boot/Services.h"
#include "game/Boot/Utils.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/DataModel/SaturatingMath.h"

namespace DataModel {

void StarsChestModel::Initialize() {
    GameMeta = Services::GameMeta;
    Load();
}

void StarsChestModel::Load() {
    Value = Utils::GetPrefsIntValue(STARS_CHEST_VALUE, 0);
    ChestSettingsID = Utils::GetPrefsIntValue(STARS_CHEST_SETTINGS_ID, -1);
    StarsChestSettings = GameMeta ? GameMeta->GetStarsChestSettingsByID(ChestSettingsID) : nullptr;
    if (!StarsChestSettings) {
        // Keep the stored id: a configuration that gains its chests again finds it unchanged.
        engine::Log::Error("StarsChestModel: no stars chest is configured; the chest has no target");
        return;
    }
    // The lookup can return a chest with another id than the one asked for, as when nothing was
    // stored and the id is -1. Storing the id in use makes the next load ask for the same chest.
    if (ChestSettingsID != StarsChestSettings->GetInstanceID()) {
        ChestSettingsID = StarsChestSettings->GetInstanceID();
        Utils::SetPrefsIntValue(STARS_CHEST_SETTINGS_ID, ChestSettingsID);
    }
}

int StarsChestModel::GetMaxValue() const {
    return StarsChestSettings ? StarsChestSettings->Stars : 0;
}

void StarsChestModel::AddStars(int count) {
    bool clamped = false;
    Value = SaturatingAdd(Value, count, &clamped);
    if (clamped)
        engine::Log::Error("StarsChestModel: " + std::to_string(count) +
                           " more stars leave the int range; the chest stays at " + std::to_string(Value));
    Utils::SetPrefsIntValue(STARS_CHEST_VALUE, Value);
}

// With a target of 50 and a Value of 45, a count of 5 gives true and 4 gives false. Nothing is
// added here.
bool StarsChestModel::IsChestComplete(int count) const {
    // Wide: the stored value may be anywhere in the int range.
    return static_cast<long long>(count) + Value >= GetMaxValue();
}

void StarsChestModel::ResetChest() {
    Value = 0;
    if (GameMeta && !GameMeta->StarsChests.empty()) {
        const int n = static_cast<int>(GameMeta->StarsChests.size());
        // The pointer leads into the vector inside GameMeta, which the shared pointer member keeps
        // alive.
        StarsChestSettings = &GameMeta->StarsChests[engine::Random::Range(0, n)];
        ChestSettingsID = StarsChestSettings->GetInstanceID();
    } else {
        engine::Log::Error("StarsChestModel: no stars chest is configured to reset to");
    }
    Save();
}

void StarsChestModel::Save() {
    engine::PrefsTransaction save;  // the count and the chest it counts for together
    Utils::SetPrefsIntValue(STARS_CHEST_VALUE, Value);
    Utils::SetPrefsIntValue(STARS_CHEST_SETTINGS_ID, ChestSettingsID);
}

}  // namespace DataModel

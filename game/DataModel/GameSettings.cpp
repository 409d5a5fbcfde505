/*
 * Loads both switches from preferences, with on as the default, and keeps field, store and
 * listeners in step. A setter fires its signal last, so a handler reading the fields or the store
 * finds the new value.
 */
#include "game/DataModel/GameSettings.h"

#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/Boot/Utils.h"
#include "game/DataModel/GamePrefs.h"
#include "game/DataModel/Signals/DataSignals.h"

namespace DataModel {

void GameSettings::Initialize() {
    sounds = Utils::GetPrefsBoolValue(GamePrefs::SOUNDS, true);
    vibra = Utils::GetPrefsBoolValue(GamePrefs::VIBRA, true);
}

void GameSettings::SetSounds(bool value) {
    sounds = value;
    Utils::SetPrefsBoolValue(GamePrefs::SOUNDS, value);
    // Without a bus the change is still kept and stored.
    if (auto* bus = Services::SignalBus.get()) bus->Fire<Signals::GameSettingsChanged>();
}

void GameSettings::SetVibra(bool value) {
    vibra = value;
    Utils::SetPrefsBoolValue(GamePrefs::VIBRA, value);
    if (auto* bus = Services::SignalBus.get()) bus->Fire<Signals::GameSettingsChanged>();
}

}  // namespace DataModel

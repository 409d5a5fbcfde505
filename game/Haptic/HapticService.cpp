#include "game/Haptic/HapticService.h"

#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/DataModel/GameSettings.h"

namespace Haptic {

void HapticService::Initialize() {
    if (auto* bus = Services::SignalBus.get())
        bus->Subscribe<Signals::PlayHapticSignal>(this, &HapticService::OnPlayHaptic);
}

void HapticService::OnPlayHaptic(const Signals::PlayHapticSignal*) {
    if (!Services::GameSettings || !Services::GameSettings->vibra) return;
    // TO WIRE: the engine's medium-impact pulse (engine/services) goes here once it exists; the count is
    // what the game itself knows of the pulses it asked for.
    ++pulses;
}

}  // namespace Haptic

#include "game/Haptic/HapticService.h"

#include "engine/services/Haptics.h"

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
    engine::Haptics::PlayImpact(engine::HapticStrength::Medium);
    ++pulses;
}

}  // namespace Haptic

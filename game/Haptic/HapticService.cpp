/*
 * Turns a received haptic signal into one engine pulse, once Initialize has subscribed the
 * handler.
 */
#include "game/Haptic/HapticService.h"

#include "engine/services/Haptics.h"

#include "game/Boot/Services.h"
#include "game/DataModel/GameSettings.h"

namespace Haptic {

void HapticService::Initialize() {
    subscriptions.Add(&HapticService::OnPlayHaptic);
}

void HapticService::OnPlayHaptic(const Signals::PlayHapticSignal*) {
    // Missing settings count as vibration off: nothing plays and nothing is counted.
    if (!Services::GameSettings || !Services::GameSettings->vibra) return;
    engine::Haptics::PlayImpact(engine::HapticStrength::Medium);
    ++pulses;
}

}  // namespace Haptic

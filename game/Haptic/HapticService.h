#pragma once
// One medium haptic pulse (the engine's Haptics) per PlayHapticSignal while vibration is on; every kind plays
// the same pulse.

#include "game/Boot/SignalBus.h"
#include "game/Haptic/Signals/PlayHapticSignal.h"

namespace Haptic {

class HapticService {
  public:
    void Initialize();

    // Pulses played so far (the engine's haptics report the device side).
    int PulseCount() const { return pulses; }

  private:
    void OnPlayHaptic(const Signals::PlayHapticSignal* signal);
    int pulses = 0;
    SignalBus::Subscriptions<HapticService> subscriptions{this};
};

}  // namespace Haptic

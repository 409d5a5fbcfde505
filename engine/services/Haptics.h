#pragma once
// Haptic feedback. There is no vibration motor on the desktop, so a pulse is counted and logged; a backend
// may add a device behind it (controller rumble) with SetDevice.

#include <functional>

namespace engine {

enum class HapticStrength { Light, Medium, Heavy };

class Haptics {
  public:
    static Haptics* Current();
    static void SetCurrent(Haptics* haptics);

    void Impact(HapticStrength strength);
    int PulseCount() const { return light + medium + heavy; }
    int PulseCount(HapticStrength strength) const;
    void SetDevice(std::function<void(HapticStrength)> device) { this->device = std::move(device); }

    // Through Current(); without one it does nothing.
    static void PlayImpact(HapticStrength strength = HapticStrength::Medium);

  private:
    int light = 0, medium = 0, heavy = 0;
    std::function<void(HapticStrength)> device;
};

}  // namespace engine

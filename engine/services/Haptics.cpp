/*
 * Counts haptic pulses by strength, logs them and forwards each to an optional device callback.
 * PlayImpact reaches the installed object through a shared pointer that SetCurrent stores without
 * taking ownership.
 */
#include "engine/services/Haptics.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
Haptics* current = nullptr;
}

Haptics* Haptics::Current() {
    return current;
}
void Haptics::SetCurrent(Haptics* haptics) {
    current = haptics;
}

void Haptics::Impact(HapticStrength strength) {
    const char* name = "medium";
    switch (strength) {
        case HapticStrength::Light:
            ++light;
            name = "light";
            break;
        case HapticStrength::Medium:
            ++medium;
            break;
        case HapticStrength::Heavy:
            ++heavy;
            name = "heavy";
            break;
    }
    Log::Debug(std::string("Haptic: ") + name + " impact");  // one per tap: a trace, not news
    // Runs last, so a device that reads PulseCount already finds this pulse included.
    if (device) device(strength);
}

int Haptics::PulseCount(HapticStrength strength) const {
    switch (strength) {
        case HapticStrength::Light:
            return light;
        case HapticStrength::Medium:
            return medium;
        case HapticStrength::Heavy:
            return heavy;
    }
    // Reached only by a value cast from outside the enum, for which no counter exists.
    return 0;
}

void Haptics::PlayImpact(HapticStrength strength) {
    if (Haptics* h = Current()) h->Impact(strength);
}

}  // namespace engine

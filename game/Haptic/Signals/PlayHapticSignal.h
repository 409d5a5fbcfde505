/*
 * A small record that carries the requested haptic kind from sender to subscribers.
 */
#pragma once

#include "game/Haptic/HapticType.h"

namespace Haptic::Signals {

class PlayHapticSignal {
  public:
    explicit PlayHapticSignal(HapticType type) : type_(type) {}
    HapticType Type() const { return type_; }

  private:
    HapticType type_;
};

}  // namespace Haptic::Signals

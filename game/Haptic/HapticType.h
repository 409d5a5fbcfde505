#pragma once

namespace Haptic {

// Every kind plays the same medium pulse.
enum class HapticType { PICK = 0, CLICK = 1, COLLAPSE = 2 };

}  // namespace Haptic

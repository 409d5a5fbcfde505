#include "game/CheckerGr/CheckerGr.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace DefaultNamespace {

void CheckerGr::StartListening() {
    if (!engine::Input::SupportsGyroscope()) return;
    engine::Input::SetGyroEnabled(true);
    isListening = true;
}

void CheckerGr::Update() {
    if (!isListening) return;
    const glm::vec3 rate = engine::Input::GyroRotationRate();
    const float magnitude = std::sqrt(rate.x * rate.x + rate.y * rate.y + rate.z * rate.z);
    // A broken sample (NaN) never becomes the peak: the comparison is false.
    if (magnitude > value) {
        value = magnitude;
        engine::Log::Info(std::to_string(magnitude));
    }
}

}  // namespace DefaultNamespace

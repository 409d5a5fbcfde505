#pragma once
// Easing functions: map a time fraction in [0, 1] to a progress value (0 at 0, 1 at 1; Back and Elastic
// leave [0, 1] on the way). Usable outside tweens, e.g. to shape a hand-driven scroll.

#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease a tween gets when it names none.
inline constexpr Ease DefaultEase = Ease::OutQuad;
// The standard Back overshoot (about 10% past the end).
inline constexpr float DefaultBackOvershoot = 1.70158f;

// t is clamped to [0, 1].
float EvaluateEase(Ease ease, float t);

std::string_view ToString(Ease ease);

}  // namespace engine

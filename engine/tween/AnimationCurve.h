#pragma once
// A curve of keyframes with in/out tangents, evaluated as cubic Hermite segments and clamped to the first and
// last key outside their range. Used as a tween ease and on its own (authored curves in configuration).

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at this key
    float outTangent = 0.0f;  // slope leaving this key
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys are sorted by time; keys sharing a time keep their given order.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // An empty curve reads 0. A non-finite tangent makes its segment a step that holds the left key's value.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }

  private:
    std::vector<Keyframe> keys;
};

}  // namespace engine

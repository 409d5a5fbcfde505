/*
 * Turns keyframes into values and builds the tracks and events a clip holds. AddTrack sorts a
 * track's keys and AddEvent inserts in time order, and both Evaluate and the animator's event loop
 * count on that order. The ready-made tracks pair keys with a setter that writes the value to the
 * object it is handed.
 */
#include "engine/fx/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

float AnimationTrack::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    // NaN fails every compare below, which would send the search past the last key.
    if (std::isnan(t) || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The first key strictly later than t. The returns above leave t between the first and last
    // key times, so with sorted keys next is never the end and next - 1 exists.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    auto prev = next - 1;
    if (interpolation == KeyInterpolation::Step) return prev->value;
    const float span = next->time - prev->time;
    if (!(span > 0.0f)) return next->value;
    // Keys (0 s, 0) and (2 s, 10) at t = 0.5 give f = 0.25 and the value 2.5.
    const float f = (t - prev->time) / span;
    return prev->value + (next->value - prev->value) * f;
}

AnimationTrack AnimationTrack::UniformScale(std::string path, std::vector<Keyframe> keys) {
    return {std::move(path), std::move(keys),
            [](GameObject& go, float v) { go.GetTransform()->SetLocalScale(glm::vec3(v)); }};
}

AnimationTrack AnimationTrack::LocalPositionX(std::string path, std::vector<Keyframe> keys) {
    return {std::move(path), std::move(keys), [](GameObject& go, float v) {
                // Read the whole position first so that y and z keep their values.
                glm::vec3 p = go.GetTransform()->LocalPosition();
                p.x = v;
                go.GetTransform()->SetLocalPosition(p);
            }};
}

AnimationTrack AnimationTrack::LocalPositionY(std::string path, std::vector<Keyframe> keys) {
    return {std::move(path), std::move(keys), [](GameObject& go, float v) {
                glm::vec3 p = go.GetTransform()->LocalPosition();
                p.y = v;
                go.GetTransform()->SetLocalPosition(p);
            }};
}

AnimationTrack AnimationTrack::Active(std::string path, std::vector<Keyframe> keys) {
    return {std::move(path), std::move(keys), [](GameObject& go, float v) { go.SetActive(v >= 0.5f); },
            KeyInterpolation::Step};
}

// A negative, zero or non-finite length becomes 0, and the animator does not loop a clip of length
// 0.
AnimationClip::AnimationClip(std::string clipName, float clipLength, AnimationWrap clipWrap)
    : length(std::isfinite(clipLength) && clipLength > 0.0f ? clipLength : 0.0f), wrap(clipWrap) {
    SetName(std::move(clipName));
}

AnimationClip& AnimationClip::AddTrack(AnimationTrack track) {
    // Stable, so two keys at the same time keep their order and can form a jump.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    tracks.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
    auto at = std::upper_bound(events.begin(), events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, std::move(event));
    return *this;
}

}  // namespace engine

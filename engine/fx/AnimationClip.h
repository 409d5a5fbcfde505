#pragma once
// Keyframed animation: float tracks applied through setters, and timed events that call component methods.
//
// A clip is data shared by every object that plays it, so a track names the object it drives by a path
// below the animating object ("" is the object itself, "Box/Lid" a grandchild) and its setter receives
// that object. Events call a method on a component of the animating object, like this:
//     clip->AddEvent(AnimationEvent::Call(0.5f, "PlayConfetti", &ChestPopup::PlayConfetti));

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/AnimationCurve.h"  // Keyframe: one key type for curves and clips

namespace engine {

enum class KeyInterpolation { Linear, Step };

struct AnimationTrack {
    std::string path;            // "" = the animating object; "A/B" = its child A's child B
    std::vector<Keyframe> keys;  // sorted by time on AddTrack
    std::function<void(GameObject& target, float value)> apply;
    KeyInterpolation interpolation = KeyInterpolation::Linear;

    // The value at `time`: the first key's before it, the last key's after it; 0 without keys.
    float Evaluate(float time) const;

    // Common setters.
    static AnimationTrack UniformScale(std::string path, std::vector<Keyframe> keys);
    static AnimationTrack LocalPositionX(std::string path, std::vector<Keyframe> keys);
    static AnimationTrack LocalPositionY(std::string path, std::vector<Keyframe> keys);
    // Active while the value is at least 0.5 (a step track).
    static AnimationTrack Active(std::string path, std::vector<Keyframe> keys);
};

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    // Calls the method on the animating object; returns false when nothing there receives it.
    std::function<bool(GameObject& animating)> invoke;

    template <class T>
    static AnimationEvent Call(float time, std::string functionName, void (T::*method)()) {
        return {time, std::move(functionName), [method](GameObject& go) {
                    T* receiver = go.GetComponent<T>();
                    if (!receiver) return false;
                    (receiver->*method)();
                    return true;
                }};
    }
};

enum class AnimationWrap { Once, Loop };

class AnimationClip final : public Asset {
  public:
    AnimationClip(std::string name, float length, AnimationWrap wrap = AnimationWrap::Once);

    float Length() const { return length; }
    AnimationWrap Wrap() const { return wrap; }
    bool IsLooping() const { return wrap == AnimationWrap::Loop; }

    AnimationClip& AddTrack(AnimationTrack track);
    // Events are kept in time order (those at the same time in the order added).
    AnimationClip& AddEvent(AnimationEvent event);
    const std::vector<AnimationTrack>& Tracks() const { return tracks; }
    const std::vector<AnimationEvent>& Events() const { return events; }

  private:
    float length;
    AnimationWrap wrap;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
};

}  // namespace engine

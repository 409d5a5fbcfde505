#pragma once
// The tween API the game calls. Every call makes a tween in TweenManager::Current() and returns its handle.
//
//   Tween::LocalMove(transform, target, 0.3f).SetEase(Ease::InQuad).SetUpdate(true).OnComplete(done);
//   Tween::To<float>([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.5f).SetTarget(this);
//   auto s = Tween::Sequence();
//   s.Append(Tween::Scale(t, 1.0f, 0.2f)).Append(Tween::Move(t, to, 0.6f)).Join(Tween::Scale(t, 0.3f, 0.3f));
//   Tween::DelayedCall(2.0f, [self = Ref(this)] { if (self) self->ShowClose(); }, true);
//
// Defaults: ease OutQuad, scaled time, one cycle, no delay. Transform tweens take the transform as their
// target (Kill(transform) finds them; they die with it). A value tween whose getter or setter reaches into
// an object must be given that object with SetTarget or SetLink, so it cannot outlive it.

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Transform;

namespace tween_detail {
// Takes the tween into the current manager; an empty reference (and an error log) when there is none.
std::weak_ptr<TweenCore> Register(std::shared_ptr<TweenCore> tween);
}  // namespace tween_detail

// float, int (rounded each step, exact at the end), vectors; colours are glm::vec4.
template <class T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, glm::vec2> ||
    std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>;

class Tween {
  public:
    // The end value's type picks the kind: To<float>(...) or pass 1.0f, not 1.0.
    template <TweenValue T>
    static TweenHandle To(std::type_identity_t<std::function<T()>> getter,
                          std::type_identity_t<std::function<void(T)>> setter, T end, float duration);

    // World position.
    static TweenHandle Move(const Ref<Transform>& transform, glm::vec3 end, float duration);
    static TweenHandle MoveX(const Ref<Transform>& transform, float end, float duration);
    static TweenHandle MoveY(const Ref<Transform>& transform, float end, float duration);
    static TweenHandle MoveZ(const Ref<Transform>& transform, float end, float duration);
    static TweenHandle LocalMove(const Ref<Transform>& transform, glm::vec3 end, float duration);
    static TweenHandle LocalMoveX(const Ref<Transform>& transform, float end, float duration);
    static TweenHandle LocalMoveY(const Ref<Transform>& transform, float end, float duration);
    static TweenHandle LocalMoveZ(const Ref<Transform>& transform, float end, float duration);
    // Euler degrees; world and local. With SetRelative the end is added to the start angles.
    static TweenHandle Rotate(const Ref<Transform>& transform, glm::vec3 end, float duration,
                              RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotate(const Ref<Transform>& transform, glm::vec3 end, float duration,
                                   RotateMode mode = RotateMode::Fast);
    // Local scale.
    static TweenHandle Scale(const Ref<Transform>& transform, glm::vec3 end, float duration);
    static TweenHandle Scale(const Ref<Transform>& transform, float end, float duration);

    // Punch: swings out by `punch` and back, `vibrato` swings a second, each back-swing `elasticity` (0..1)
    // of the swing before; ends exactly at the start value. Local position, local Euler angles, local scale.
    static TweenHandle PunchPosition(const Ref<Transform>& transform, glm::vec3 punch, float duration,
                                     int vibrato = 10, float elasticity = 1.0f);
    static TweenHandle PunchRotation(const Ref<Transform>& transform, glm::vec3 punch, float duration,
                                     int vibrato = 10, float elasticity = 1.0f);
    static TweenHandle PunchScale(const Ref<Transform>& transform, glm::vec3 punch, float duration,
                                  int vibrato = 10, float elasticity = 1.0f);
    // Shake: random offsets up to `strength` per axis, `vibrato` per second, each direction within
    // `randomness` degrees of the reverse of the last; with fadeOut the offsets shrink to nothing. Ends
    // exactly at the start value.
    static TweenHandle ShakePosition(const Ref<Transform>& transform, float duration, glm::vec3 strength,
                                     int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    static TweenHandle ShakeRotation(const Ref<Transform>& transform, float duration, glm::vec3 strength,
                                     int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    static TweenHandle ShakeScale(const Ref<Transform>& transform, float duration, glm::vec3 strength,
                                  int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

    // Calls `callback` after `delay` seconds (and after every further cycle with SetLoops). Time base is
    // scaled unless ignoreTimeScale; link the objects the callback uses with SetLink or SetTarget.
    static TweenHandle DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);

    static SequenceHandle Sequence();

    // The top-level tweens whose id or target is `idOrTarget` (an object's address or an integer).
    static int Kill(TweenId idOrTarget, bool complete = false);
    static int Complete(TweenId idOrTarget);
    static int KillAll(bool complete = false);
    static bool IsTweening(TweenId idOrTarget);

  private:
    static TweenHandle PathTween(const Ref<Transform>& transform, int property,
                                 std::vector<glm::vec3> offsets, float duration);
};

template <TweenValue T>
TweenHandle Tween::To(std::type_identity_t<std::function<T()>> getter,
                      std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    auto t = std::make_shared<tween_detail::ValueTween<T>>();
    t->getter = std::move(getter);
    t->setter = std::move(setter);
    t->endValue = end;
    t->duration = duration > 0.0f ? duration : 0.0f;
    return TweenHandle(tween_detail::Register(std::move(t)));
}

}  // namespace engine

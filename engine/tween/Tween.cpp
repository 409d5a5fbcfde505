/*
 * Builds tweens and sequences and hands them to the current TweenManager, which owns them from
 * then on; callers get handles over weak pointers. Transform tweens are a getter and setter pair
 * around a Ref, while punches and shakes first work out a list of offsets and then share
 * PathTween. Sequence edits pass through Editable, and added tweens through Child as well, before
 * they reach the SequenceCore. A refused edit logs a warning or, on a dead handle, does nothing,
 * and still returns the handle so that a chain of calls goes on.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {

using tween_detail::OffsetPathTween;
using tween_detail::SequenceCore;
using tween_detail::TweenCore;
using tween_detail::ValueTween;

namespace {

// The comparison is false for NaN too, so a NaN duration becomes 0 as well.
float NonNegative(float seconds) {
    return seconds > 0.0f ? seconds : 0.0f;
}

// Common builder of the move, rotate and scale tweens. The lambdas hold the Ref and look the
// transform up on each call, so one destroyed while the tween runs reads as T{} and its writes are
// skipped. Holding the raw pointer instead would leave it dangling.
template <class T, class Get, class Set>
TweenHandle TransformTween(const Ref<Transform>& transform, T end, float duration, Get get, Set set) {
    auto t = std::make_shared<ValueTween<T>>();
    t->getter = [transform, get]() -> T {
        if (Transform* tr = transform.Get()) return get(*tr);
        return T{};
    };
    t->setter = [transform, set](T v) {
        if (Transform* tr = transform.Get()) set(*tr, v);
    };
    t->endValue = end;
    t->duration = NonNegative(duration);
    // The fields have to be filled in before this line, which gives t away. With no manager
    // running, the handle wraps an empty weak pointer.
    TweenHandle handle(tween_detail::Register(std::move(t)));
    handle.SetTarget(transform);
    return handle;
}

// Shortest signed way from one angle to another, in (-180, 180].
float ShortAngle(float change) {
    // fmod keeps the sign of its argument, so c lies between -360 and 360 and one correction is
    // enough: 350 becomes -10, -350 becomes 10, and -180 becomes 180.
    float c = std::fmod(change, 360.0f);
    if (c > 180.0f) c -= 360.0f;
    if (c <= -180.0f) c += 360.0f;
    return c;
}

// Builds a plain vector tween over Euler angles, in local or world space, then adjusts its change
// for the Fast mode. Other modes keep the raw difference, so they can turn through more than half
// a circle.
TweenHandle RotateTween(const Ref<Transform>& transform, glm::vec3 end, float duration, RotateMode mode,
                        bool local) {
    auto handle = local
                      ? TransformTween<glm::vec3>(
                            transform, end, duration, [](const Transform& t) { return t.LocalEulerAngles(); },
                            [](Transform& t, glm::vec3 v) { t.SetLocalEulerAngles(v); })
                      : TransformTween<glm::vec3>(
                            transform, end, duration, [](const Transform& t) { return t.EulerAngles(); },
                            [](Transform& t, glm::vec3 v) { t.SetEulerAngles(v); });
    if (mode == RotateMode::Fast) {
        // Empty when Register dropped the tween, and then there is nothing to adjust.
        if (auto core = handle.Core().lock()) {
            // The cast holds because TransformTween<glm::vec3> above created exactly this type.
            // The hook shortens each axis by itself: going from 350 to 10 degrees, the raw change
            // of -340 becomes 20.
            static_cast<ValueTween<glm::vec3>&>(*core).prepare = [](glm::vec3&, glm::vec3& change) {
                change = {ShortAngle(change.x), ShortAngle(change.y), ShortAngle(change.z)};
            };
        }
    }
    return handle;
}

int Segments(float duration, int vibrato) {
    // vibrato counts segments per second: 10 over 0.5 seconds gives 5. The lower limit of 2 leaves
    // at least one point between the two zero ends and keeps the callers' division by segments - 1
    // away from zero; the upper limit bounds the size of the list.
    const float n = std::round(static_cast<float>(std::max(vibrato, 1)) * std::max(duration, 0.0f));
    return std::clamp(static_cast<int>(n), 2, 1000);
}

// Offsets that swing forward and back along the punch while fading out. The first and last stay
// zero, so the motion begins and ends at rest. With 5 segments and elasticity 1 the factors are 0,
// 1, -0.75, 0.5, -0.25, 0; with elasticity 0 the backward swings vanish and the punch just returns
// to zero between forward ones.
std::vector<glm::vec3> PunchOffsets(glm::vec3 punch, float duration, int vibrato, float elasticity) {
    const int segments = Segments(duration, vibrato);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<glm::vec3> offsets(static_cast<std::size_t>(segments) + 1, glm::vec3(0.0f));
    for (int i = 1; i < segments; ++i) {
        const float decay = 1.0f - static_cast<float>(i - 1) / static_cast<float>(segments - 1);
        const float sign = (i % 2 == 1) ? 1.0f : -elasticity;
        offsets[static_cast<std::size_t>(i)] = punch * (decay * sign);
    }
    return offsets;
}

// Draws points in a cube and keeps one that falls inside the unit sphere, because scaling cube
// points directly would favour the corners. About half the draws fit, so eight misses in a row are
// rare; the x axis then serves as the answer and the loop stays bounded.
glm::vec3 RandomUnit() {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const glm::vec3 v(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        const float len = glm::length(v);
        // The lower limit avoids dividing by a length near zero.
        if (len > 0.01f && len <= 1.0f) return v / len;
    }
    return {1.0f, 0.0f, 0.0f};
}

// Offsets that jump to roughly the opposite side at each step, with zero at both ends. With
// fadeOut the amplitude falls in equal steps from 1, as in PunchOffsets; without it the strength
// stays full until the last segment leads back to zero.
std::vector<glm::vec3> ShakeOffsets(float duration, glm::vec3 strength, int vibrato, float randomness,
                                    bool fadeOut) {
    const int segments = Segments(duration, vibrato);
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    std::vector<glm::vec3> offsets(static_cast<std::size_t>(segments) + 1, glm::vec3(0.0f));
    glm::vec3 dir = RandomUnit();
    for (int i = 1; i < segments; ++i) {
        const float amplitude =
            fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(segments - 1) : 1.0f;
        // strength multiplies axis by axis, so a zero component keeps that axis still.
        offsets[static_cast<std::size_t>(i)] = dir * strength * amplitude;
        // Next: roughly back the other way, turned by up to `randomness` degrees.
        glm::vec3 axis = glm::cross(dir, RandomUnit());
        // The cross product vanishes when the random vector is parallel to dir, and normalizing it
        // would give NaN. If dir also lies along z, the y axis is certain to be perpendicular.
        if (glm::length(axis) < 1e-4f) axis = glm::cross(dir, glm::vec3(0.0f, 0.0f, 1.0f));
        if (glm::length(axis) < 1e-4f) axis = glm::vec3(0.0f, 1.0f, 0.0f);
        // The axis is perpendicular to dir, so the whole angle goes into turning it. A randomness
        // of 0 shakes back and forth on one line; 90 keeps the next direction within the half
        // facing away from the last.
        dir = AngleAxis(Random::Range(-randomness, randomness), glm::normalize(axis)) * -dir;
    }
    return offsets;
}

// Tells PathTween which local property to drive. It travels as a plain int, so the enum can stay
// local here.
enum Property { LocalPositionProperty, LocalEulerProperty, LocalScaleProperty };

}  // namespace

// Hands the tween over to the manager and keeps just a weak pointer, so a handle does not keep a
// tween alive. Without a manager the shared pointer is released on return, and the empty result
// marks the handle as dead.
std::weak_ptr<TweenCore> tween_detail::Register(std::shared_ptr<TweenCore> tween) {
    TweenManager* m = TweenManager::Current();
    if (!m) {
        Log::Error("Tween: no TweenManager is running; the tween is dropped");
        return {};
    }
    // Taken before the move, since a moved-from shared_ptr would yield an empty weak pointer.
    std::weak_ptr<TweenCore> weak = tween;
    m->Add(std::move(tween));
    return weak;
}

TweenHandle Tween::Move(const Ref<Transform>& transform, glm::vec3 end, float duration) {
    return TransformTween<glm::vec3>(
        transform, end, duration, [](const Transform& t) { return t.Position(); },
        [](Transform& t, glm::vec3 v) { t.SetPosition(v); });
}

// The setter reads the position afresh and replaces one component. Tweens on different axes can
// therefore run together on one transform, and other code can move y and z meanwhile; writing back
// a stored vector would undo those changes.
TweenHandle Tween::MoveX(const Ref<Transform>& transform, float end, float duration) {
    return TransformTween<float>(
        transform, end, duration, [](const Transform& t) { return t.Position().x; },
        [](Transform& t, float v) {
            glm::vec3 p = t.Position();
            p.x = v;
            t.SetPosition(p);
        });
}

TweenHandle Tween::MoveY(const Ref<Transform>& transform, float end, float duration) {
    return TransformTween<float>(
        transform, end, duration, [](const Transform& t) { return t.Position().y; },
        [](Transform& t, float v) {
            glm::vec3 p = t.Position();
            p.y = v;
            t.SetPosition(p);
        });
}

TweenHandle Tween::MoveZ(const Ref<Transform>& transform, float end, float duration) {
    return TransformTween<float>(
        transform, end, duration, [](const Transform& t) { return t.Position().z; },
        [](Transform& t, float v) {
            glm::vec3 p = t.Position();
            p.z = v;
            t.SetPosition(p);
        });
}

// Works on the position relative to the parent, so the motion follows a parent that moves, unlike
// Move, which writes world positions.
TweenHandle Tween::LocalMove(const Ref<Transform>& transform, glm::vec3 end, float duration) {
    return TransformTween<glm::vec3>(
        transform, end, duration, [](const Transform& t) { return t.LocalPosition(); },
        [](Transform& t, glm::vec3 v) { t.SetLocalPosition(v); });
}

// Replaces one component per write as MoveX does, but along the parent's axis.
TweenHandle Tween::LocalMoveX(const Ref<Transform>& transform, float end, float duration) {
    return TransformTween<float>(
        transform, end, duration, [](const Transform& t) { return t.LocalPosition().x; },
        [](Transform& t, float v) {
            glm::vec3 p = t.LocalPosition();
            p.x = v;
            t.SetLocalPosition(p);
        });
}

TweenHandle Tween::LocalMoveY(const Ref<Transform>& transform, float end, float duration) {
    return TransformTween<float>(
        transform, end, duration, [](const Transform& t) { return t.LocalPosition().y; },
        [](Transform& t, float v) {
            glm::vec3 p = t.LocalPosition();
            p.y = v;
            t.SetLocalPosition(p);
        });
}

TweenHandle Tween::LocalMoveZ(const Ref<Transform>& transform, float end, float duration) {
    return TransformTween<float>(
        transform, end, duration, [](const Transform& t) { return t.LocalPosition().z; },
        [](Transform& t, float v) {
            glm::vec3 p = t.LocalPosition();
            p.z = v;
            t.SetLocalPosition(p);
        });
}

TweenHandle Tween::Rotate(const Ref<Transform>& transform, glm::vec3 end, float duration, RotateMode mode) {
    return RotateTween(transform, end, duration, mode, false);
}

TweenHandle Tween::LocalRotate(const Ref<Transform>& transform, glm::vec3 end, float duration,
                               RotateMode mode) {
    return RotateTween(transform, end, duration, mode, true);
}

// Drives the local scale, so a parent's scale still applies on top.
TweenHandle Tween::Scale(const Ref<Transform>& transform, glm::vec3 end, float duration) {
    return TransformTween<glm::vec3>(
        transform, end, duration, [](const Transform& t) { return t.LocalScale(); },
        [](Transform& t, glm::vec3 v) { t.SetLocalScale(v); });
}

// Uniform scaling: the same end value goes to the three axes, even if they start out different.
TweenHandle Tween::Scale(const Ref<Transform>& transform, float end, float duration) {
    return Scale(transform, glm::vec3(end), duration);
}

// Counterpart of TransformTween for tweens that follow a list of offsets instead of heading for an
// end value. The property picks the getter and setter pair, and both check on each call that the
// transform still exists.
TweenHandle Tween::PathTween(const Ref<Transform>& transform, int property, std::vector<glm::vec3> offsets,
                             float duration) {
    auto t = std::make_shared<OffsetPathTween>();
    switch (property) {
        case LocalPositionProperty:
            t->getter = [transform] { return transform ? transform->LocalPosition() : glm::vec3(0.0f); };
            t->setter = [transform](glm::vec3 v) {
                if (Transform* tr = transform.Get()) tr->SetLocalPosition(v);
            };
            break;
        case LocalEulerProperty:
            t->getter = [transform] { return transform ? transform->LocalEulerAngles() : glm::vec3(0.0f); };
            t->setter = [transform](glm::vec3 v) {
                if (Transform* tr = transform.Get()) tr->SetLocalEulerAngles(v);
            };
            break;
        // LocalScaleProperty lands here. A lost transform reads as 1, the neutral scale, where
        // position and rotation read as 0.
        default:
            t->getter = [transform] { return transform ? transform->LocalScale() : glm::vec3(1.0f); };
            t->setter = [transform](glm::vec3 v) {
                if (Transform* tr = transform.Get()) tr->SetLocalScale(v);
            };
            break;
    }
    t->offsets = std::move(offsets);
    t->duration = NonNegative(duration);
    TweenHandle handle(tween_detail::Register(std::move(t)));
    handle.SetTarget(transform);
    return handle;
}

// The number of swings is fixed here from the duration given, because the offsets are worked out
// once, when the tween is created.
TweenHandle Tween::PunchPosition(const Ref<Transform>& transform, glm::vec3 punch, float duration,
                                 int vibrato, float elasticity) {
    return PathTween(transform, LocalPositionProperty, PunchOffsets(punch, duration, vibrato, elasticity),
                     duration);
}

// The punch is in degrees of local Euler angle, one component per axis.
TweenHandle Tween::PunchRotation(const Ref<Transform>& transform, glm::vec3 punch, float duration,
                                 int vibrato, float elasticity) {
    return PathTween(transform, LocalEulerProperty, PunchOffsets(punch, duration, vibrato, elasticity),
                     duration);
}

TweenHandle Tween::PunchScale(const Ref<Transform>& transform, glm::vec3 punch, float duration, int vibrato,
                              float elasticity) {
    return PathTween(transform, LocalScaleProperty, PunchOffsets(punch, duration, vibrato, elasticity),
                     duration);
}

// The random directions are drawn when the tween is created, not while it plays, so creating a
// shake already advances the random generator.
TweenHandle Tween::ShakePosition(const Ref<Transform>& transform, float duration, glm::vec3 strength,
                                 int vibrato, float randomness, bool fadeOut) {
    return PathTween(transform, LocalPositionProperty,
                     ShakeOffsets(duration, strength, vibrato, randomness, fadeOut), duration);
}

TweenHandle Tween::ShakeRotation(const Ref<Transform>& transform, float duration, glm::vec3 strength,
                                 int vibrato, float randomness, bool fadeOut) {
    return PathTween(transform, LocalEulerProperty,
                     ShakeOffsets(duration, strength, vibrato, randomness, fadeOut), duration);
}

TweenHandle Tween::ShakeScale(const Ref<Transform>& transform, float duration, glm::vec3 strength,
                              int vibrato, float randomness, bool fadeOut) {
    return PathTween(transform, LocalScaleProperty,
                     ShakeOffsets(duration, strength, vibrato, randomness, fadeOut), duration);
}

// A tween that changes no value: its duration is the delay, with a negative delay taken as 0. No
// target is set, unlike the transform tweens, so the call is not tied to an object's tweens.
TweenHandle Tween::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    auto t = std::make_shared<tween_detail::CallTween>();
    t->duration = NonNegative(delay);
    t->stepAction = std::move(callback);
    t->unscaled = ignoreTimeScale;
    t->ease = Ease::Linear;
    // The callback has been moved into the tween by now, so if no manager is running it is
    // destroyed with the tween and does not run.
    return TweenHandle(tween_detail::Register(std::move(t)));
}

// Starts empty and is registered at once; the handle's methods then fill it, which has to happen
// before it starts to play.
SequenceHandle Tween::Sequence() {
    return SequenceHandle(tween_detail::Register(std::make_shared<SequenceCore>()));
}

// With no manager there are no tweens to act on, so the count is 0 and nothing is logged, unlike
// when creating a tween. Complete and KillAll follow the same rule.
int Tween::Kill(TweenId idOrTarget, bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->Kill(idOrTarget, complete) : 0;
}

int Tween::Complete(TweenId idOrTarget) {
    TweenManager* m = TweenManager::Current();
    return m ? m->Complete(idOrTarget) : 0;
}

int Tween::KillAll(bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillAll(complete) : 0;
}

bool Tween::IsTweening(TweenId idOrTarget) {
    TweenManager* m = TweenManager::Current();
    return m && m->IsTweening(idOrTarget);
}

// --- SequenceHandle

SequenceCore* SequenceHandle::Editable(const char* what) const {
    // Live() may give null, which dynamic_cast passes on, so a dead handle and a handle to some
    // other kind of tween both end in the quiet return below.
    auto* s = dynamic_cast<SequenceCore*>(Live());
    if (!s) return nullptr;
    // Edits are accepted while the sequence is still at position 0 and has no parent. Later ones
    // would change the duration under a timeline that is already playing or laid out.
    if (s->started || s->position > 0.0 || s->nested) {
        Log::Warning(std::string("Tween: ") + what +
                     " on a sequence that has started or sits inside another sequence is ignored");
        return nullptr;
    }
    return s;
}

// Checks that a tween may be placed in this sequence and returns an owning pointer to it, or null
// after a warning. The tests run in order: the first rules out a null pointer, so the later ones
// can read the tween. Refusing the sequence itself prevents a cycle, and refusing a nested tween
// keeps it from being driven by two parents.
std::shared_ptr<TweenCore> SequenceHandle::Child(const TweenHandle& tween, const char* what) const {
    auto c = tween.Core().lock();
    const auto self = core.lock();
    std::string problem;
    if (!c || c->killed)
        problem = "a dead tween";
    else if (c == self)
        problem = "the sequence itself";
    else if (c->nested)
        problem = "a tween already in a sequence";
    else if (c->started || c->position > 0.0)
        problem = "a tween that has started";
    if (!problem.empty()) {
        Log::Warning(std::string("Tween: ") + what + " of " + problem + " is ignored");
        return nullptr;
    }
    // A sequence needs a finite length, since Append starts the next tween where the last one
    // ends. The loop count is changed on the tween itself, so other handles to it see the change.
    if (c->Infinite()) {
        Log::Warning(std::string("Tween: ") + what +
                     " of an endless tween; it plays one cycle in the sequence");
        c->loops = 1;
    }
    return c;
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    // Editable comes first because Child may alter the loop count; a refused edit thus leaves the
    // tween untouched. The start is the current duration: in a sequence of 2 seconds the new tween
    // starts at 2.
    if (auto* s = Editable("Append"))
        if (auto c = Child(tween, "Append")) s->Place(s->duration, std::move(c));
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    // Starts at LastPlaced() instead of the current end, so the tween runs alongside what was
    // placed before it.
    if (auto* s = Editable("Join"))
        if (auto c = Child(tween, "Join")) s->Place(s->LastPlaced(), std::move(c));
    return *this;
}

// at counts from the start of the sequence, not from its current end, so the tween may overlap
// others placed earlier.
SequenceHandle& SequenceHandle::Insert(float at, const TweenHandle& tween) {
    if (auto* s = Editable("Insert"))
        if (auto c = Child(tween, "Insert")) s->Place(at, std::move(c));
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    // A negative interval becomes 0, so it cannot pull later steps back in time.
    if (auto* s = Editable("AppendInterval")) s->AddInterval(NonNegative(seconds));
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    // The duration is read now, so tweens appended later do not push the callback back; the next
    // appended tween starts at that same moment.
    if (auto* s = Editable("AppendCallback")) s->PlaceCallback(s->duration, std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float at, std::function<void()> callback) {
    // The time is absolute within the sequence, as in Insert, and no tween is involved, so Child
    // is not needed.
    if (auto* s = Editable("InsertCallback")) s->PlaceCallback(at, std::move(callback));
    return *this;
}

}  // namespace engine

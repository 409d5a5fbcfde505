#pragma once
// Handles to tweens and sequences. A handle is a weak reference: copy it freely, keep it as a member; once
// the tween is killed or completed it reads inactive and every call on it does nothing.
//
// Settings chain: Tween::LocalMove(t, to, 0.3f).SetEase(Ease::InQuad).SetUpdate(true).OnComplete(fn).

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

template <class Self>
class BasicTweenHandle {
  public:
    BasicTweenHandle() = default;
    explicit BasicTweenHandle(std::weak_ptr<tween_detail::TweenCore> core) : core(std::move(core)) {}

    Self& SetEase(Ease ease) {
        if (auto* t = Live()) {
            t->ease = ease;
            t->curve.reset();
        }
        return self();
    }
    // The curve is copied; its time axis runs from 0 to its last key.
    Self& SetEase(const AnimationCurve& curve) {
        if (auto* t = Live()) t->curve = std::make_shared<const AnimationCurve>(curve);
        return self();
    }
    // Seconds before the tween starts (its start value is read then, and OnStart runs).
    Self& SetDelay(float seconds) {
        if (auto* t = Settable("SetDelay")) t->delay = seconds > 0.0f ? seconds : 0.0f;
        return self();
    }
    // loops: number of cycles, -1 for endless (0 counts as 1).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (auto* t = Settable("SetLoops")) {
            t->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
            t->loopType = type;
        }
        return self();
    }
    // true: runs on unscaled time (goes on at time scale 0).
    Self& SetUpdate(bool unscaledTime) {
        if (auto* t = Live()) t->unscaled = unscaledTime;
        return self();
    }
    Self& SetId(TweenId id) {
        if (auto* t = Live()) t->id = id;
        return self();
    }
    // The object this tween belongs to: Kill(target) finds it, and it dies silently when the target is
    // destroyed. Set it whenever a callback or setter reaches into that object.
    template <class T>
    Self& SetTarget(T* target) {
        static_assert(std::is_base_of_v<Object, T>, "a tween target is a scene Object");
        if (auto* t = Live()) {
            t->targetKey = TweenId(target);
            Bind(*t, target);
        }
        return self();
    }
    template <class T>
    Self& SetTarget(const Ref<T>& target) {
        return SetTarget(target.Get());
    }
    // Another object the tween's callbacks use: the tween dies silently when it is destroyed.
    template <class T>
    Self& SetLink(T* object) {
        static_assert(std::is_base_of_v<Object, T>, "a tween link is a scene Object");
        if (auto* t = Live()) Bind(*t, object);
        return self();
    }
    template <class T>
    Self& SetLink(const Ref<T>& object) {
        return SetLink(object.Get());
    }
    // The end value is taken relative to the start value.
    Self& SetRelative(bool relative = true) {
        if (auto* t = Settable("SetRelative")) t->relative = relative;
        return self();
    }

    Self& OnStart(std::function<void()> fn) { return Set(&tween_detail::TweenCore::onStart, std::move(fn)); }
    Self& OnUpdate(std::function<void()> fn) {
        return Set(&tween_detail::TweenCore::onUpdate, std::move(fn));
    }
    // After every cycle, the last one included.
    Self& OnStepComplete(std::function<void()> fn) {
        return Set(&tween_detail::TweenCore::onStepComplete, std::move(fn));
    }
    Self& OnComplete(std::function<void()> fn) {
        return Set(&tween_detail::TweenCore::onComplete, std::move(fn));
    }
    // When the tween is killed, by a call or after it completes (not when it dies with its target).
    Self& OnKill(std::function<void()> fn) { return Set(&tween_detail::TweenCore::onKill, std::move(fn)); }

    // With complete, the tween first jumps to its end and runs its completion (an endless one: the end of
    // its running cycle).
    void Kill(bool complete = false) {
        if (auto t = TopLevel("Kill")) t->Kill(complete);
    }
    void Complete() {
        if (auto t = TopLevel("Complete")) t->Kill(true);
    }
    void Pause() {
        if (auto t = TopLevel("Pause")) t->paused = true;
    }
    void Play() {
        if (auto t = TopLevel("Play")) t->paused = false;
    }

    // Alive: not killed, not completed, its target not destroyed.
    bool IsActive() const {
        auto t = core.lock();
        return t && !t->killed && t->LinksAlive();
    }
    bool IsPlaying() const {
        auto t = core.lock();
        return t && !t->killed && !t->paused && t->LinksAlive();
    }
    explicit operator bool() const { return IsActive(); }

    const std::weak_ptr<tween_detail::TweenCore>& Core() const { return core; }

  protected:
    tween_detail::TweenCore* Live() const {
        auto t = core.lock();
        return t && !t->killed ? t.get() : nullptr;  // the manager or a sequence keeps it alive
    }
    // Timing settings of a tween inside a sequence are fixed when it is placed.
    tween_detail::TweenCore* Settable(const char* what) const {
        auto* t = Live();
        if (t && t->nested) {
            Log::Warning(std::string("Tween: ") + what + " on a tween inside a sequence is ignored");
            return nullptr;
        }
        return t;
    }
    // Held strongly: the callbacks these calls run may drop the manager's own reference.
    std::shared_ptr<tween_detail::TweenCore> TopLevel(const char* what) const {
        auto t = core.lock();
        if (!t || t->killed) return nullptr;
        if (t->nested) {
            Log::Warning(std::string("Tween: ") + what +
                         " on a tween inside a sequence is ignored; use the sequence");
            return nullptr;
        }
        return t;
    }

    std::weak_ptr<tween_detail::TweenCore> core;

  private:
    Self& self() { return static_cast<Self&>(*this); }
    Self& Set(std::function<void()> tween_detail::TweenCore::*field, std::function<void()> fn) {
        if (auto* t = Live()) t->*field = std::move(fn);
        return self();
    }
    template <class T>
    static void Bind(tween_detail::TweenCore& t, T* object) {
        if (object && object->IsAlive()) {
            t.links.push_back(object->Life());
        } else {
            // Bound to nothing alive: the tween dies at its first update.
            t.links.push_back(LifeHandle::Make(false));
        }
    }
};

class TweenHandle : public BasicTweenHandle<TweenHandle> {
  public:
    using BasicTweenHandle::BasicTweenHandle;
};

// A timeline of tweens and callbacks. Build it before its first update; children placed in it belong to it
// (their own ease and loops count; their time base, id and target are the sequence's business).
class SequenceHandle : public BasicTweenHandle<SequenceHandle> {
  public:
    using BasicTweenHandle::BasicTweenHandle;

    // At the end of everything placed so far.
    SequenceHandle& Append(const TweenHandle& tween);
    // At the same time as the last placed tween.
    SequenceHandle& Join(const TweenHandle& tween);
    // At `at` seconds from the sequence's start.
    SequenceHandle& Insert(float at, const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> callback);
    SequenceHandle& InsertCallback(float at, std::function<void()> callback);

    // Nested sequences.
    SequenceHandle& Append(const SequenceHandle& s) { return Append(TweenHandle(s.Core())); }
    SequenceHandle& Join(const SequenceHandle& s) { return Join(TweenHandle(s.Core())); }
    SequenceHandle& Insert(float at, const SequenceHandle& s) { return Insert(at, TweenHandle(s.Core())); }

    operator TweenHandle() const { return TweenHandle(core); }

  private:
    tween_detail::SequenceCore* Editable(const char* what) const;
    std::shared_ptr<tween_detail::TweenCore> Child(const TweenHandle& tween, const char* what) const;
};

}  // namespace engine

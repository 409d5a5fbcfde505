#pragma once
// The tween objects behind TweenHandle. Game code uses the Tween facade and handles; this header is for the
// tween layer itself and for modules that add tween kinds (ui's anchored-position tween goes through the
// generic value tween and needs nothing from here).

#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine::tween_detail {

// Frame deltas and durations are floats added up in doubles: times this close count as equal, so a tween
// of 1.2 s stepped twelve times by 0.1 s ends on the twelfth step.
inline constexpr double TimeEpsilon = 1e-5;

// Where a tween stands inside its cycles.
struct LoopPoint {
    int loop = 0;           // index of the current cycle
    double inLoop = 0.0;    // seconds into that cycle
    float fraction = 0.0f;  // inLoop / duration (1 for a zero-length tween)
    int completedLoops = 0;
    bool done = false;  // the last cycle has ended
};

class TweenCore {
  public:
    virtual ~TweenCore() = default;

    // Settings.
    float delay = 0.0f;
    float duration = 0.0f;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = DefaultEase;
    std::shared_ptr<const AnimationCurve> curve;  // replaces the ease when set
    bool unscaled = false;
    bool relative = false;
    TweenId id;
    TweenId targetKey;
    // The tween dies silently (no callback at all) as soon as one of these objects is gone.
    std::vector<LifeHandle> links;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::function<void()> stepAction;  // a delayed call's own call, run before onStepComplete

    // State.
    double position = 0.0;  // seconds since the tween began, start delay included
    int completedLoops = 0;
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool paused = false;
    bool nested = false;  // owned and driven by a sequence

    bool Infinite() const { return loops < 0; }
    bool LinksAlive() const {
        for (const auto& l : links)
            if (!l->alive) return false;
        return true;
    }
    double FullDuration() const;
    bool Matches(const TweenId& key) const { return key.IsSet() && (id == key || targetKey == key); }

    // Moves the tween to `to` seconds (delay included) and writes its value. Callbacks run when `fire`.
    // `finishNow` ends it at the end of the current cycle (how an endless tween completes).
    void Goto(double to, bool fire = true, bool finishNow = false);
    // Jumps to the end and runs the completion.
    void Complete();
    // Top-level tweens only; a tween inside a sequence belongs to the sequence.
    void Kill(bool complete);
    // Dies without any callback (destroyed target, killed parent sequence).
    void KillSilently();
    // Back to the start values without callbacks, ready to play again (a sequence restarting a cycle).
    virtual void RewindQuietly();

  protected:
    virtual void Startup() {}
    virtual void Render(const LoopPoint& point) = 0;
    virtual void OnKilled() {}

    // Eased progress within the cycle, mirrored on the way back of a yoyo.
    float Progress(const LoopPoint& p) const;
    // Whole changes already added by earlier cycles of an incremental loop.
    int LoopOffset(const LoopPoint& p) const { return loopType == LoopType::Incremental ? p.loop : 0; }
    float Eased(float fraction) const;

    bool Interrupted() const { return killed || pendingFinish; }

  private:
    void Advance(double to, bool fire, bool finishNow);
    LoopPoint PointAt(double local, bool finishNow) const;
    void KillNow();

    int depth = 0;  // > 0 while inside Goto (callbacks may call back into the tween)
    bool pendingFinish = false;
    bool pendingKill = false;
};

template <class T>
T ValueAt(const T& start, const T& change, float progress) {
    return start + change * progress;
}

// Rounds half to even, so counters neither stall nor jump at halves; the end value is always exact.
template <>
inline int ValueAt<int>(const int& start, const int& change, float progress) {
    return start + static_cast<int>(std::nearbyint(static_cast<double>(change) * progress));
}

// A value read at start and written every update through a getter and a setter.
template <class T>
class ValueTween : public TweenCore {
  public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T endValue{};
    // Optional: adjusts start and change once they are known (rotation takes the short way round).
    std::function<void(T& start, T& change)> prepare;

  protected:
    void Startup() override {
        start = getter ? getter() : T{};
        const T end = relative ? start + endValue : endValue;
        change = end - start;
        if (prepare) prepare(start, change);
    }
    void Render(const LoopPoint& p) override {
        if (setter) setter(ValueAt(start, change, static_cast<float>(LoopOffset(p)) + Progress(p)));
    }

  private:
    T start{};
    T change{};
};

// A delayed call: a tween of nothing that runs its call at the end of each cycle.
class CallTween final : public TweenCore {
  protected:
    void Render(const LoopPoint&) override {}
};

// Moves a vector along offsets from its start value (punch and shake). The offsets are evenly spaced in
// time; the first and last are zero, so the value ends where it started.
class OffsetPathTween final : public TweenCore {
  public:
    std::function<glm::vec3()> getter;
    std::function<void(glm::vec3)> setter;
    std::vector<glm::vec3> offsets;

  protected:
    void Startup() override { start = getter ? getter() : glm::vec3(0.0f); }
    void Render(const LoopPoint& p) override;

  private:
    glm::vec3 start{0.0f};
};

// Tweens and callbacks laid out on a timeline. Children are driven only by their sequence.
class SequenceCore final : public TweenCore {
  public:
    struct Entry {
        double at = 0.0;
        std::shared_ptr<TweenCore> tween;  // or
        std::function<void()> callback;
    };

    // Places a child at `at` seconds; keeps the entries ordered by time (ties in insertion order).
    void Place(double at, std::shared_ptr<TweenCore> tween);
    void PlaceCallback(double at, std::function<void()> callback);
    void AddInterval(double seconds) { duration = static_cast<float>(duration + seconds); }
    double LastPlaced() const { return lastPlaced; }

    void RewindQuietly() override;

  protected:
    void Render(const LoopPoint& p) override;
    void OnKilled() override;

  private:
    void Insert(Entry entry);
    void Pass(int loop, double from, double to, bool fresh);
    void Forward(double from, double to, bool inclusive);
    void Backward(double from, double to);
    void Rewind();

    std::vector<Entry> entries;
    double lastPlaced = 0.0;
    // Cursor: how far the children have been driven.
    int cursorLoop = 0;
    double cursorIn = 0.0;
    bool cursorFresh = true;
};

}  // namespace engine::tween_detail

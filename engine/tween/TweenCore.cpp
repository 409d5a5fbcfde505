/*
 * Turns a time in seconds into a value and the callbacks due on the way there. Goto is the way in:
 * it calls Advance, which reads the start value once the delay is over, asks PointAt for the cycle
 * and fraction, renders, then fires callbacks. Requests to finish that are made inside a callback
 * are only flagged, and the outermost Goto carries them out. A sequence renders by driving its
 * children's Goto from a cursor that remembers how far they have come.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <limits>

namespace engine::tween_detail {

// The delay counts once, not per cycle: delay 0.5, duration 2 and 3 loops give 6.5.
double TweenCore::FullDuration() const {
    if (Infinite()) return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay) + static_cast<double>(std::max(0.0f, duration)) * loops;
}

LoopPoint TweenCore::PointAt(double local, bool finishNow) const {
    LoopPoint p;
    if (duration <= 0.0f) {
        // Zero-length: finite cycles all end at the first update; endless ones count one cycle per update.
        p.fraction = 1.0f;
        if (!Infinite()) {
            p.loop = std::max(0, loops - 1);
            p.completedLoops = loops;
            p.done = true;
        } else {
            // No time passes in such a cycle, so the count goes up from the tween's own state.
            p.loop = completedLoops;
            p.completedLoops = completedLoops + 1;
            p.done = finishNow;
        }
        return p;
    }
    const double d = duration;
    if (!Infinite() && (finishNow || local + TimeEpsilon >= d * loops)) {
        // The last cycle's index is kept rather than `loops`, so a yoyo of 2 ends in cycle 1,
        // mirrored, back at its start value.
        p.loop = loops - 1;
        p.inLoop = d;
        p.fraction = 1.0f;
        p.completedLoops = loops;
        p.done = true;
        return p;
    }
    if (finishNow) {  // endless: the end of the running cycle
        // A time right on a boundary belongs to the cycle just ended: with d = 2, local 4 gives
        // loop 1, while local 5 gives loop 2.
        p.loop = local <= 0.0 ? 0 : static_cast<int>(std::ceil(local / d)) - 1;
        p.inLoop = d;
        p.fraction = 1.0f;
        p.completedLoops = p.loop + 1;
        p.done = true;
        return p;
    }
    // With d = 0.5, local 1.2 gives loop 2, inLoop 0.2 and fraction 0.4. The epsilon can round up
    // into the next cycle, leaving a tiny negative rest that the clamp removes.
    const double cycles = std::floor((local + TimeEpsilon) / d);
    p.loop = static_cast<int>(cycles);
    p.inLoop = std::clamp(local - cycles * d, 0.0, d);
    p.fraction = static_cast<float>(p.inLoop / d);
    p.completedLoops = p.loop;
    return p;
}

float TweenCore::Eased(float fraction) const {
    if (curve && !curve->Empty()) {
        // The curve's own time axis runs from 0 to its last key.
        const float last = curve->Keys().back().time;
        return curve->Evaluate(last > 0.0f ? fraction * last : fraction);
    }
    return EvaluateEase(ease, fraction);
}

float TweenCore::Progress(const LoopPoint& p) const {
    float f = p.fraction;
    // Mirrored before easing, so the way back retraces the same eased values.
    if (loopType == LoopType::Yoyo && (p.loop & 1)) f = 1.0f - f;
    return Eased(f);
}

void TweenCore::Goto(double to, bool fire, bool finishNow) {
    if (killed) return;
    ++depth;
    Advance(to, fire, finishNow);
    --depth;
    // Completions and kills asked for from inside a callback run once the update has unwound.
    if (depth == 0 && !killed) {
        if (pendingFinish) {
            // Cleared first: Interrupted() reads this flag and would cut the finishing pass short.
            // The finish also comes before the kill, so onComplete runs ahead of onKill.
            pendingFinish = false;
            Goto(Infinite() ? position : FullDuration(), true, true);
        }
        if (pendingKill && !killed) {
            pendingKill = false;
            KillNow();
        }
    }
}

void TweenCore::Advance(double to, bool fire, bool finishNow) {
    if (!(to >= 0.0)) to = 0.0;  // also NaN
    to = std::min(to, FullDuration());
    const bool backwards = to < position;
    position = to;
    if (!started) {
        if (to + TimeEpsilon < delay && !finishNow) return;  // still waiting out the start delay
        started = true;
        Startup();
        if (fire && onStart) {
            onStart();
            // Any callback may kill the tween or ask it to finish, hence this check after each
            // one.
            if (Interrupted()) return;
        }
    }
    const LoopPoint p = PointAt(std::max(0.0, to - delay), finishNow);
    Render(p);
    if (Interrupted()) return;
    if (fire && onUpdate) {
        onUpdate();
        if (Interrupted()) return;
    }
    // One long step can end several cycles: going from 1 to 4 runs the step callbacks three times.
    // Going backwards runs none.
    const int steps = p.completedLoops - completedLoops;
    completedLoops = p.completedLoops;
    if (!p.done) completed = false;
    if (fire && !backwards) {
        for (int i = 0; i < steps; ++i) {
            if (stepAction) {
                stepAction();
                if (Interrupted()) return;
            }
            if (onStepComplete) {
                onStepComplete();
                if (Interrupted()) return;
            }
        }
    }
    if (p.done && !completed) {
        // Set before the callback, so a Complete() from inside onComplete returns at once.
        completed = true;
        if (fire && onComplete) onComplete();
    }
}

void TweenCore::Complete() {
    if (killed || completed) return;
    if (depth > 0) {
        pendingFinish = true;
        return;
    }
    Goto(Infinite() ? position : FullDuration(), true, true);
}

// Without `complete` the kill is immediate, even inside a callback, and Interrupted() then stops
// the running update.
void TweenCore::Kill(bool complete) {
    if (killed) return;
    if (complete && !completed) {
        if (depth > 0) {
            pendingFinish = true;
            pendingKill = true;
            return;
        }
        Complete();
        // The completion callbacks may have killed the tween already; onKill must not run twice.
        if (killed) return;
    }
    KillNow();
}

void TweenCore::KillNow() {
    killed = true;
    OnKilled();
    if (onKill) onKill();
}

void TweenCore::KillSilently() {
    if (killed) return;
    killed = true;
    OnKilled();
}

// `started` stays set, so a replay reuses the first start value and does not run onStart again.
void TweenCore::RewindQuietly() {
    if (!started) return;
    Goto(0.0, false);
    // Reset by hand, because a finite zero-length tween counts as completed even at time 0.
    completedLoops = 0;
    completed = false;
}

void OffsetPathTween::Render(const LoopPoint& p) {
    if (!setter || offsets.size() < 2) return;
    // Clamped because an ease may overshoot, which would index outside the offsets.
    const float e = std::clamp(Progress(p), 0.0f, 1.0f);
    const float x = e * static_cast<float>(offsets.size() - 1);
    // Five offsets and e = 0.6 give x = 2.4: segment 2, 0.4 of the way. At e = 1 the cap picks
    // segment 3 with f = 1, the last offset.
    const std::size_t i = std::min(static_cast<std::size_t>(x), offsets.size() - 2);
    const float f = x - static_cast<float>(i);
    setter(start + offsets[i] + (offsets[i + 1] - offsets[i]) * f);
}

void SequenceCore::Insert(Entry entry) {
    // Forward stops at the first entry past its range, so the order must hold.
    auto it = std::upper_bound(entries.begin(), entries.end(), entry.at,
                               [](double at, const Entry& e) { return at < e.at; });
    entries.insert(it, std::move(entry));
}

void SequenceCore::Place(double at, std::shared_ptr<TweenCore> tween) {
    at = std::max(0.0, at);
    tween->nested = true;
    // The child's length is read here, once: a 0.6 s child at 0.2 stretches a 0.5 s sequence to
    // 0.8.
    duration = static_cast<float>(std::max<double>(duration, at + tween->FullDuration()));
    lastPlaced = at;
    Insert(Entry{at, std::move(tween), {}});
}

void SequenceCore::PlaceCallback(double at, std::function<void()> callback) {
    at = std::max(0.0, at);
    duration = static_cast<float>(std::max<double>(duration, at));
    Insert(Entry{at, nullptr, std::move(callback)});
}

void SequenceCore::Render(const LoopPoint& p) {
    const double d = duration;
    const int targetLoop = p.loop;
    const double targetIn = p.done ? d : std::min(p.inLoop, d);
    if (targetLoop < cursorLoop) {  // driven back across cycles by a parent: replay from the start
        Rewind();
        cursorLoop = 0;
        cursorIn = 0.0;
        cursorFresh = true;
    }
    // Each crossed cycle is played to its end so no callback is lost. With d = 1, going from 0.9
    // in cycle 0 to 0.1 in cycle 2 runs 0.9 to 1, 0 to 1, then 0 to 0.1.
    while (cursorLoop < targetLoop) {
        Pass(cursorLoop, cursorIn, d, cursorFresh);
        ++cursorLoop;
        cursorIn = 0.0;
        cursorFresh = true;
        if (Interrupted()) return;
        // A yoyo is not rewound, since its next cycle starts from where this one ended.
        if (loopType != LoopType::Yoyo) Rewind();
    }
    Pass(cursorLoop, cursorIn, targetIn, cursorFresh);
    cursorIn = targetIn;
    cursorFresh = false;
}

void SequenceCore::Pass(int loop, double from, double to, bool fresh) {
    const double d = duration;
    const bool mirrored = loopType == LoopType::Yoyo && (loop & 1);
    if (to >= from) {
        if (!mirrored)
            Forward(from, to, fresh);
        else
            Backward(d - from, d - to);
    } else {
        if (!mirrored)
            Backward(from, to);
        else
            Forward(d - from, d - to, false);
    }
}

// Callbacks exactly at `from` run only when `inclusive`, at the start of a fresh cycle; otherwise
// the pass that ended there has already run them.
void SequenceCore::Forward(double from, double to, bool inclusive) {
    // Appending to a sequence that has started is refused, so `entries` is stable during a pass.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        if (e.at > to + TimeEpsilon) break;
        if (e.tween) {
            TweenCore& t = *e.tween;
            if (t.killed) continue;
            if (!t.LinksAlive()) {
                t.KillSilently();
                continue;
            }
            const double full = t.FullDuration();
            // A finished child is left alone, so it does not overwrite what later children write
            // to the same property.
            if (t.completed && t.position >= full) continue;
            t.Goto(std::min(to - e.at, full));
        } else if (e.callback && (e.at > from + TimeEpsilon || (inclusive && e.at + TimeEpsilon >= from))) {
            e.callback();
        }
        if (Interrupted()) return;
    }
}

// Walks from last to first, so where children share a property the earliest one writes last. A
// callback exactly at `from` is skipped: at a yoyo's turn the forward pass has just run it.
void SequenceCore::Backward(double from, double to) {
    for (std::size_t i = entries.size(); i-- > 0;) {
        Entry& e = entries[i];
        if (e.at > from + TimeEpsilon) continue;
        if (e.tween) {
            TweenCore& t = *e.tween;
            if (t.killed || !t.started) continue;
            if (!t.LinksAlive()) {
                t.KillSilently();
                continue;
            }
            const double local = std::max(0.0, to - e.at);
            // The child ended before this time: a 1 s child at 0 stays put while the timeline goes
            // from 3 to 2.
            if (local >= t.position) continue;
            t.Goto(local);
        } else if (e.callback && e.at + TimeEpsilon < from && e.at + TimeEpsilon >= to) {
            e.callback();
        }
        if (Interrupted()) return;
    }
}

void SequenceCore::Rewind() {
    // Last to first, so a property shared by several children ends at the earliest one's start
    // value.
    for (std::size_t i = entries.size(); i-- > 0;) {
        if (entries[i].tween && !entries[i].tween->killed) entries[i].tween->RewindQuietly();
    }
}

// Bypasses Goto, because rendering would drive the children with their callbacks on.
void SequenceCore::RewindQuietly() {
    if (!started) return;
    Rewind();
    cursorLoop = 0;
    cursorIn = 0.0;
    cursorFresh = true;
    position = 0.0;
    completedLoops = 0;
    completed = false;
}

// Children die silently even when the sequence itself was killed by a call and runs its own
// onKill.
void SequenceCore::OnKilled() {
    for (auto& e : entries)
        if (e.tween) e.tween->KillSilently();
}

}  // namespace engine::tween_detail

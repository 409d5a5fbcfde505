/*
 * Keeps a list of coroutine states and, in each tick, resumes the ones whose wait is due and
 * destroys the ones whose owner is no longer valid. A coroutine enters the list through Start,
 * StartLike or its first Park; each later wait overwrites the Wait in the same state. A frame that
 * ends or is destroyed marks its state as gone in the promise's destructor, which also makes it
 * count as done for whoever waits on it. Entries are erased in Compact, once no loop is walking
 * the list, so routines can start and stop others while they run.
 */
#include "engine/routine/RoutineManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

using routine_detail::CoroutineState;
using routine_detail::Wait;
using routine_detail::WaitKind;

namespace {
// Not owned: whoever installs a manager keeps it alive, and the manager's destructor clears this
// pointer if it is still the current one.
RoutineManager* current = nullptr;
}

RoutineManager* RoutineManager::Current() {
    return current;
}
void RoutineManager::SetCurrent(RoutineManager* manager) {
    current = manager;
}

RoutineManager::~RoutineManager() {
    if (current == this) current = nullptr;
    continuations.clear();
    // Frames destroyed here may hold the last references to others; take them one by one.
    auto all = std::move(entries);
    // A running coroutine is skipped because destroying a frame that is not suspended is undefined
    // behaviour.
    for (auto& s : all)
        if (!s->frameGone && !s->running) s->handle.destroy();
}

RoutineManager::Now RoutineManager::ReadNow() {
    // Without a TimeState everything reads 0, so waits that need a later frame stand still, while
    // completion and end-of-frame waits can still come due.
    if (TimeState* t = TimeState::Current()) return {t->FrameCount(), t->ScaledTime(), t->UnscaledTime()};
    return {0, 0.0, 0.0};
}

std::int64_t routine_detail::CurrentFrame() {
    TimeState* t = TimeState::Current();
    return t ? t->FrameCount() : 0;
}

bool routine_detail::Park(std::coroutine_handle<> handle, const std::shared_ptr<CoroutineState>& state,
                          Wait wait) {
    // A coroutine stays with the manager it first registered with, even if another one has become
    // current since.
    RoutineManager* m = state->manager ? state->manager : RoutineManager::Current();
    if (!m) {
        Log::Error("Routine: no RoutineManager is running; the coroutine is dropped");
        return false;
    }
    const RoutineManager::Now now = RoutineManager::ReadNow();
    const bool timed = wait.kind == WaitKind::ScaledSeconds || wait.kind == WaitKind::RealSeconds;
    if (timed && std::isnan(wait.until)) {
        // A NaN deadline is never reached: the routine would hang without a word.
        Log::Warning("Routine: a wait of NaN seconds waits one frame");
        wait.until = 0.0;
    }
    // Turns a duration into a deadline: 0.5 awaited at scaled time 12.0 becomes 12.5. Zero or
    // negative durations give a deadline already reached, and the frame check in Due still holds
    // them until the next frame.
    if (wait.kind == WaitKind::ScaledSeconds) wait.until += now.scaled;
    if (wait.kind == WaitKind::RealSeconds) wait.until += now.real;
    state->handle = handle;
    state->wait = std::move(wait);
    // Registering once per coroutine keeps one entry per state; a second entry would have it
    // checked twice in a pass.
    if (!state->registered) m->Register(state);
    return true;
}

void RoutineManager::Register(const std::shared_ptr<CoroutineState>& state) {
    state->registered = true;
    state->manager = this;
    entries.push_back(state);
}

RoutineHandle RoutineManager::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner || !owner->IsAlive()) {
        Log::Warning("Routine: not started, its owner is gone");
        return {};
    }
    GameObject* go = owner->GetGameObject();
    // The refusals come before Release, so the Routine still owns the never-started frame and
    // destroys it on return.
    if (!go || !go->ActiveInHierarchy()) {
        Log::Warning("Routine: not started, object '" + (go ? go->GetName() : std::string("?")) +
                     "' is inactive");
        return {};
    }
    auto handle = routine.Release();
    // Copied out of the promise because Resume may run the routine to its end, which frees the
    // frame and the promise with it.
    std::shared_ptr<CoroutineState> s = handle.promise().state;
    s->ownerLife = owner->Life();
    s->object = Ref<GameObject>(go);
    // Taken before the first run, so a routine that deactivates its own object while starting is
    // already invalid at the next pass.
    s->deactivations = go->DeactivationCount();
    s->watchObject = true;
    s->handle = handle;
    Register(s);
    Resume(*s);
    return RoutineHandle(s);
}

RoutineHandle RoutineManager::StartLike(const CoroutineState& parent, Routine routine) {
    if (!routine.Valid()) return {};
    auto handle = routine.Release();
    std::shared_ptr<CoroutineState> s = handle.promise().state;
    s->ownerLife = parent.ownerLife;
    s->object = parent.object;
    // Takes the parent's count, not the object's present one. If the parent started at 2 and the
    // object has since been switched off and on, making it 3, the child is as invalid as its
    // parent.
    s->deactivations = parent.deactivations;
    s->watchObject = parent.watchObject;
    s->handle = handle;
    Register(s);
    Resume(*s);
    return RoutineHandle(s);
}

void RoutineManager::Stop(const RoutineHandle& handle) {
    if (auto s = handle.State().lock()) Destroy(*s);
}

void RoutineManager::StopAll(const Component* owner) {
    if (!owner) return;
    ++iterating;
    // Destroying a frame runs destructors that may start routines. These append beyond n and are
    // not visited, and access by index survives the vector reallocating.
    const std::size_t n = entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto s = entries[i];
        // watchObject is set for routines and not for tasks, so tasks bound to the same life go
        // on.
        if (s->watchObject && s->ownerLife == owner->Life()) Destroy(*s);
    }
    --iterating;
    Compact();
}

void RoutineManager::WhenDone(std::shared_ptr<const routine_detail::Completion> completion,
                              std::function<void()> fn) {
    if (!completion || !fn) {
        Log::Error("Routine: a continuation without a task or without a call is dropped");
        return;
    }
    continuations.push_back({std::move(completion), std::move(fn)});
}

bool RoutineManager::OwnerValid(const CoroutineState& s) {
    if (s.ownerLife && !s.ownerLife->alive) return false;
    if (s.watchObject) {
        const GameObject* go = s.object.Get();
        // Comparing the counts catches an object that was deactivated and activated again between
        // two passes; looking at its present state alone would miss that.
        if (!go || !go->ActiveInHierarchy() || go->DeactivationCount() != s.deactivations) return false;
    }
    return true;
}

// Frame and time waits need a later frame than the one they began in, so a wait begun in frame 10
// is due in frame 11 at the earliest. EndOfFrame accepts the same frame, and Completion ignores
// both the frame and the kind of tick.
bool RoutineManager::Due(const CoroutineState& s, const Now& now, bool endOfFrame) const {
    const Wait& w = s.wait;
    switch (w.kind) {
        case WaitKind::None:
            return false;
        case WaitKind::NextFrame:
            return !endOfFrame && now.frame > w.frame;
        case WaitKind::ScaledSeconds:
            return !endOfFrame && now.frame > w.frame && now.scaled >= w.until;
        case WaitKind::RealSeconds:
            return !endOfFrame && now.frame > w.frame && now.real >= w.until;
        case WaitKind::EndOfFrame:
            return endOfFrame && now.frame >= w.frame;
        case WaitKind::Until:
            return !endOfFrame && now.frame > w.frame && (!w.condition || w.condition());
        case WaitKind::Completion:
            return !w.completion || w.completion->IsDone();
    }
    return false;
}

void RoutineManager::Resume(CoroutineState& s) {
    if (s.frameGone || s.running) return;
    // Clears the old wait first, which releases its condition and completion and leaves kind None,
    // so nothing is due until the coroutine parks again.
    s.wait = Wait{};
    s.running = true;
    // The state outlives the frame here because callers hold a shared_ptr to it; the flags below
    // would otherwise be read from freed memory.
    s.handle.resume();  // the frame may be gone after this
    s.running = false;
    if (!s.frameGone && s.stopRequested) s.handle.destroy();
}

void RoutineManager::Destroy(CoroutineState& s) {
    if (s.frameGone) return;
    if (s.running) {
        s.stopRequested = true;  // it ends when it next suspends
        return;
    }
    // Runs the promise's destructor, which sets frameGone and marks the state done, so coroutines
    // waiting for this one come due.
    s.handle.destroy();
}

void RoutineManager::Pass(bool endOfFrame) {
    const Now now = ReadNow();
    ++iterating;
    // Fixed at the start: a coroutine registered during this loop has already run to its first
    // wait and is left for later.
    const std::size_t n = entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto s = entries[i];  // keeps the state alive while its coroutine runs
        if (s->frameGone || s->running) continue;
        if (!OwnerValid(*s)) {
            Destroy(*s);
            continue;
        }
        if (Due(*s, now, endOfFrame)) Resume(*s);
    }
    // A routine or task that ended in this pass lets its waiters go on in the same tick.
    for (bool resumed = true; resumed;) {
        resumed = false;
        const std::size_t m = entries.size();
        for (std::size_t i = 0; i < m; ++i) {
            auto s = entries[i];
            if (s->frameGone || s->running || s->wait.kind != WaitKind::Completion) continue;
            if (!OwnerValid(*s)) {
                Destroy(*s);
                continue;
            }
            if (Due(*s, now, endOfFrame)) {
                Resume(*s);
                resumed = true;
            }
        }
    }
    --iterating;
    Compact();
}

void RoutineManager::Tick() {
    Pass(false);
    // Continuations of ended tasks; those added while these run wait for the next tick.
    std::vector<Continuation> ready;
    // Moves finished continuations out before calling them, because a call may add new ones
    // through WhenDone and so change the vector.
    std::erase_if(continuations, [&](Continuation& c) {
        if (!c.completion->IsDone()) return false;
        ready.push_back(std::move(c));
        return true;
    });
    // One that throws (reading the result of a failed task, say) must not end the frame or the others.
    for (auto& c : ready) {
        try {
            c.fn();
        } catch (...) {
            Log::Error("Task continuation ended by an exception: " +
                       routine_detail::DescribeException(std::current_exception()));
        }
    }
}

void RoutineManager::TickEndOfFrame() {
    Pass(true);
}

void RoutineManager::Compact() {
    // Passes and StopAll can nest, as when a routine calls StopAll during a tick; erasing before
    // the outermost loop ends would shift the entries under its index.
    if (iterating == 0) std::erase_if(entries, [](const auto& s) { return s->frameGone; });
}

std::size_t RoutineManager::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const auto& s) { return !s->frameGone; }));
}

// --- Routine, handles, free functions

void Routine::promise_type::unhandled_exception() {
    // The exception is not rethrown, so the coroutine goes on to its final suspend and frees its
    // frame. A parent awaiting it resumes as after a normal end.
    Log::Error("Routine ended by an exception: " +
               routine_detail::DescribeException(std::current_exception()));
}

bool Routine::NestedAwaiter::Suspend(std::coroutine_handle<> parent, Routine::promise_type& promise) {
    const auto& ps = promise.state;
    RoutineManager* m = ps->manager ? ps->manager : RoutineManager::Current();
    if (!m) {
        Log::Error("Routine: no RoutineManager is running; the nested routine is dropped");
        return false;
    }
    // Runs the child to its first wait while the parent is still marked running, so a stop of the
    // parent made in there is deferred until the parent suspends.
    RoutineHandle h = m->StartLike(*ps, std::move(child));
    childState = h.State().lock();
    if (!childState || childState->IsDone()) return false;  // ended at once: go straight on
    Wait w{WaitKind::Completion, 0, 0.0, {}, childState};
    // This awaiter lives in the parent's frame, so its members must not be touched after the
    // destroy.
    if (!routine_detail::Park(parent, ps, std::move(w))) parent.destroy();
    return true;
}

bool RoutineHandle::IsRunning() const {
    auto s = state.lock();
    // Turns false as soon as the owner becomes invalid, even though the frame stays until the next
    // pass destroys it.
    return s && !s->frameGone && !s->stopRequested && RoutineManager::OwnerValid(*s);
}

void RoutineHandle::Stop() {
    auto s = state.lock();
    if (!s || s->frameGone) return;
    if (s->manager)
        s->manager->Stop(*this);
    else
        s->stopRequested = true;
}

RoutineHandle StartRoutine(Component* owner, Routine routine) {
    RoutineManager* m = RoutineManager::Current();
    if (!m) {
        Log::Error("Routine: no RoutineManager is running; the routine is not started");
        return {};
    }
    return m->Start(owner, std::move(routine));
}

void StopRoutine(const RoutineHandle& handle) {
    if (auto s = handle.State().lock(); s && s->manager) s->manager->Stop(handle);
}

void StopAllRoutines(const Component* owner) {
    if (RoutineManager* m = RoutineManager::Current()) m->StopAll(owner);
}

std::string routine_detail::DescribeException(const std::exception_ptr& e) {
    if (!e) return "no error";
    try {
        // An exception_ptr cannot be inspected directly; rethrowing it lets the handlers below
        // pick out the message.
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace engine

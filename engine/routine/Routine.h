#pragma once
// Routines: code on a component that waits across frames, written as C++20 coroutines.
//
//   Routine Popup::ScrollRating() {
//       while (offset < target) {
//           offset += speed * Time::UnscaledDeltaTime();
//           co_await NextFrame();
//       }
//       co_await WaitForSecondsRealtime(0.5f);
//       co_await RevealRow();          // a nested routine on the same owner; resumes when it ends
//       co_await loadTask;             // a Task<T>: resumes (in a later tick) once it has completed
//   }
//   RoutineHandle h = StartRoutine(this, ScrollRating());   // runs now, up to the first wait
//   h.Stop();
//
// A routine stops for good when its component is destroyed or its object is deactivated; starting one on an
// inactive object is refused with a warning. An exception leaving a routine ends it with an error log.
// A stopped routine's frame (its locals) is freed at the next tick, possibly after its owner is gone: the
// destructors of a routine's locals must not reach into the owner.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/routine/RoutineManager.h"

namespace engine {

class Component;

class Routine {
  public:
    struct promise_type : routine_detail::PromiseBase {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }  // runs when started
        std::suspend_never final_suspend() noexcept { return {}; }     // the frame frees itself
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }

    // `co_await child()` inside a routine: the child is started on the same owner.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

  private:
    friend class RoutineManager;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle(h) {}
    // Never-started frames are destroyed with the Routine.
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle, {}); }

    std::coroutine_handle<promise_type> handle;
};

class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<routine_detail::CoroutineState> state) : state(std::move(state)) {}

    // Started, not yet ended, not stopped, and its owner still valid.
    bool IsRunning() const;
    // Ends the routine now (its frame is destroyed; a routine that stops itself ends at its next wait).
    void Stop();

    const std::weak_ptr<routine_detail::CoroutineState>& State() const { return state; }

    // `co_await handle`: until that routine has ended, however it ended.
    bool await_ready() const {
        auto s = state.lock();
        return !s || s->IsDone();
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        auto s = state.lock();
        routine_detail::Wait w{routine_detail::WaitKind::Completion, 0, 0.0, {}, s};
        if (!routine_detail::Park(h, h.promise().state, std::move(w))) h.destroy();
    }
    void await_resume() const {}

  private:
    std::weak_ptr<routine_detail::CoroutineState> state;
};

// Starts a routine in the current RoutineManager (error log and an empty handle when none runs).
RoutineHandle StartRoutine(Component* owner, Routine routine);
void StopRoutine(const RoutineHandle& handle);
void StopAllRoutines(const Component* owner);

namespace routine_detail {
template <WaitKind Kind>
struct TimedWait {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Wait w{Kind, CurrentFrame(), 0.0, {}, nullptr};
        w.until = seconds;  // made absolute by Park
        if (!Park(h, h.promise().state, std::move(w))) h.destroy();
    }
    void await_resume() const noexcept {}
};
}  // namespace routine_detail

// Resumes in the next frame's routine tick.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        routine_detail::Wait w{
            routine_detail::WaitKind::NextFrame, routine_detail::CurrentFrame(), 0.0, {}, nullptr};
        if (!routine_detail::Park(h, h.promise().state, std::move(w))) h.destroy();
    }
    void await_resume() const noexcept {}
};

// Scaled seconds (stands still at time scale 0); at least one frame.
inline routine_detail::TimedWait<routine_detail::WaitKind::ScaledSeconds> WaitForSeconds(double seconds) {
    return {seconds};
}
// Real seconds; at least one frame.
inline routine_detail::TimedWait<routine_detail::WaitKind::RealSeconds> WaitForSecondsRealtime(
    double seconds) {
    return {seconds};
}

// Resumes after this frame's drawing (the next frame's, when awaited during the end-of-frame tick).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        routine_detail::Wait w{
            routine_detail::WaitKind::EndOfFrame, routine_detail::CurrentFrame(), 0.0, {}, nullptr};
        if (!routine_detail::Park(h, h.promise().state, std::move(w))) h.destroy();
    }
    void await_resume() const noexcept {}
};

// Checked once a frame from the next frame on; resumes in the first tick where it holds.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        routine_detail::Wait w{routine_detail::WaitKind::Until, routine_detail::CurrentFrame(), 0.0,
                               std::move(condition), nullptr};
        if (!routine_detail::Park(h, h.promise().state, std::move(w))) h.destroy();
    }
    void await_resume() const noexcept {}
};

struct Routine::NestedAwaiter {
    Routine child;
    std::shared_ptr<routine_detail::CoroutineState> childState;

    bool await_ready() const noexcept { return !child.Valid(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        static_assert(std::is_same_v<P, Routine::promise_type>, "only a routine can run a nested routine");
        return Suspend(h, h.promise());
    }
    void await_resume() const noexcept {}

  private:
    // False: the child ended at once and the parent goes on without waiting.
    bool Suspend(std::coroutine_handle<> parent, Routine::promise_type& promise);
};

inline Routine::NestedAwaiter Routine::operator co_await() && {
    return NestedAwaiter{std::move(*this), nullptr};
}

}  // namespace engine

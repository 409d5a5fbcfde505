#pragma once
// Runs the suspended coroutines of the game: routines owned by components and async tasks. The running
// Engine owns one, installs it as Current() and ticks it twice a frame: Tick() after the components' Update
// (frame, time and condition waits, finished tasks) and TickEndOfFrame() after drawing. A coroutine is only
// ever resumed here, on the main thread, never inside the call that completed what it waits for.
//
// Routines stop (their frame is destroyed, locals and all) when their component is destroyed or its object
// is deactivated; bound tasks stop when their object is destroyed.

#include <atomic>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class Component;
class GameObject;
class Routine;
class RoutineHandle;
class RoutineManager;

namespace routine_detail {

// Something a coroutine can wait for: it ends once (set from any thread, read on the main thread).
struct Completion {
    virtual ~Completion() = default;
    bool IsDone() const { return done.load(std::memory_order_acquire); }
    void MarkDone() { done.store(true, std::memory_order_release); }

  private:
    std::atomic<bool> done{false};
};

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Until, Completion };

struct Wait {
    WaitKind kind = WaitKind::None;
    std::int64_t frame = 0;  // frame in which the wait began
    double until = 0.0;
    std::function<bool()> condition;
    std::shared_ptr<const Completion> completion;
};

// One per coroutine that may suspend; shared by its promise and the manager. As a Completion it is done
// when the coroutine's frame is gone (finished, failed or stopped).
struct CoroutineState : Completion {
    std::coroutine_handle<> handle;
    Wait wait;
    RoutineManager* manager = nullptr;
    bool registered = false;
    bool running = false;
    bool frameGone = false;
    bool stopRequested = false;
    // Owner: the coroutine stops when it is destroyed (and, for routines, when its object is deactivated).
    LifeHandle ownerLife;
    Ref<GameObject> object;
    std::uint64_t deactivations = 0;
    bool watchObject = false;
};

// What every promise of ours carries, so any wait works in routines and tasks alike.
struct PromiseBase {
    std::shared_ptr<CoroutineState> state = std::make_shared<CoroutineState>();
    PromiseBase() = default;
    PromiseBase(const PromiseBase&) = delete;
    ~PromiseBase() {
        state->frameGone = true;
        state->MarkDone();
    }
};

// Parks the coroutine with `wait` in its manager (registering it on its first suspension). False when no
// manager runs: the caller then destroys the frame.
bool Park(std::coroutine_handle<> handle, const std::shared_ptr<CoroutineState>& state, Wait wait);
std::int64_t CurrentFrame();

}  // namespace routine_detail

class RoutineManager {
  public:
    RoutineManager() = default;
    // Destroys every suspended coroutine frame.
    ~RoutineManager();
    RoutineManager(const RoutineManager&) = delete;
    RoutineManager& operator=(const RoutineManager&) = delete;

    static RoutineManager* Current();
    static void SetCurrent(RoutineManager* manager);

    // Runs the routine at once up to its first wait. Refused with a warning (and an empty handle) when the
    // owner is gone or its object is inactive.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component* owner);
    // A nested routine: started on the same owner as `parent`.
    RoutineHandle StartLike(const routine_detail::CoroutineState& parent, Routine routine);

    // Runs `fn` in a later tick once `completion` is done (never inside the call).
    void WhenDone(std::shared_ptr<const routine_detail::Completion> completion, std::function<void()> fn);

    void Tick();
    void TickEndOfFrame();

    // Suspended coroutines still alive.
    std::size_t Count() const;

    // The owner is alive (and, for routines, its object still active since the start).
    static bool OwnerValid(const routine_detail::CoroutineState& s);

  private:
    friend bool routine_detail::Park(std::coroutine_handle<>,
                                     const std::shared_ptr<routine_detail::CoroutineState>&,
                                     routine_detail::Wait);
    struct Now {
        std::int64_t frame;
        double scaled;
        double real;
    };
    struct Continuation {
        std::shared_ptr<const routine_detail::Completion> completion;
        std::function<void()> fn;
    };

    void Register(const std::shared_ptr<routine_detail::CoroutineState>& state);
    void Pass(bool endOfFrame);
    bool Due(const routine_detail::CoroutineState& s, const Now& now, bool endOfFrame) const;
    void Resume(routine_detail::CoroutineState& s);
    void Destroy(routine_detail::CoroutineState& s);
    void Compact();
    static Now ReadNow();

    std::vector<std::shared_ptr<routine_detail::CoroutineState>> entries;
    std::vector<Continuation> continuations;
    int iterating = 0;
};

// Installs a manager as current for a scope (tests), restoring the previous one after.
class ScopedRoutineManager {
  public:
    ScopedRoutineManager() : previous(RoutineManager::Current()) { RoutineManager::SetCurrent(&manager); }
    ~ScopedRoutineManager() { RoutineManager::SetCurrent(previous); }
    ScopedRoutineManager(const ScopedRoutineManager&) = delete;
    ScopedRoutineManager& operator=(const ScopedRoutineManager&) = delete;
    RoutineManager& Get() { return manager; }
    RoutineManager* operator->() { return &manager; }

  private:
    RoutineManager manager;
    RoutineManager* previous;
};

}  // namespace engine

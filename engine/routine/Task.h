#pragma once
// Awaitable results on the main thread, and the one-shot source that completes them.
//
//   TaskCompletionSource<int> source;          // kept by whoever will produce the value
//   Task<int> task = source.Task();
//   source.TrySetResult(3);                     // any thread; false when already completed
//
//   Task<LevelShape> Loader::Load(std::string name) {      // an async function: runs at once to its first
//       auto text = co_await ReadFile(name);                // co_await; a failed task rethrows here
//       co_return Parse(text);                              // an exception ends the task as faulted
//   }
//
// Waiting coroutines are resumed by the RoutineManager's tick, never inside SetResult (which may come from
// another thread). A task coroutine that is a member of a scene object is bound to it: when the object is
// destroyed the coroutine stops and its task ends canceled. A source dropped before completing cancels its
// task, so nothing waits forever.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/Log.h"
#include "engine/routine/RoutineManager.h"
#include "engine/scene/Object.h"

namespace engine {

enum class TaskStatus { Running, RanToCompletion, Faulted, Canceled };

// "Running", "RanToCompletion", "Faulted", "Canceled": the status by its name, for logs.
constexpr std::string_view ToString(TaskStatus status) {
    switch (status) {
        case TaskStatus::Running:
            return "Running";
        case TaskStatus::RanToCompletion:
            return "RanToCompletion";
        case TaskStatus::Faulted:
            return "Faulted";
        case TaskStatus::Canceled:
            return "Canceled";
    }
    return "Unknown";
}

// Thrown into the awaiter of a canceled task.
class TaskCanceledError : public std::runtime_error {
  public:
    TaskCanceledError() : std::runtime_error("the task was canceled") {}
};

template <class T>
class Task;
template <class T>
class TaskCompletionSource;

namespace routine_detail {

std::string DescribeException(const std::exception_ptr& e);

template <class T>
class TaskState final : public Completion {
  public:
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    ~TaskState() override {
        if (status == TaskStatus::Faulted && !observed)
            Log::Error("Task failed and nobody looked: " + DescribeException(error));
    }

    bool TrySetResult(Stored value) {
        std::lock_guard lock(mutex);
        if (status != TaskStatus::Running) return false;
        result.emplace(std::move(value));
        status = TaskStatus::RanToCompletion;
        MarkDone();
        return true;
    }
    bool TrySetException(std::exception_ptr e) {
        std::lock_guard lock(mutex);
        if (status != TaskStatus::Running) return false;
        error = std::move(e);
        status = TaskStatus::Faulted;
        MarkDone();
        return true;
    }
    bool TrySetCanceled() {
        std::lock_guard lock(mutex);
        if (status != TaskStatus::Running) return false;
        status = TaskStatus::Canceled;
        MarkDone();
        return true;
    }

    TaskStatus Status() const {
        std::lock_guard lock(mutex);
        return status;
    }
    // Main thread, after completion.
    const std::optional<Stored>& Result() const { return result; }
    std::exception_ptr Error() const {
        std::lock_guard lock(mutex);
        observed = true;
        return error;
    }
    // The value, or the failure rethrown.
    const Stored& Get() const {
        switch (Status()) {
            case TaskStatus::RanToCompletion:
                return *result;
            case TaskStatus::Faulted:
                std::rethrow_exception(Error());
            case TaskStatus::Canceled:
                throw TaskCanceledError();
            case TaskStatus::Running:
                break;
        }
        throw std::logic_error("the task has not completed yet");
    }

  private:
    mutable std::mutex mutex;
    TaskStatus status = TaskStatus::Running;
    std::optional<Stored> result;
    std::exception_ptr error;
    mutable bool observed = false;
};

template <class T>
struct TaskPromiseBase : PromiseBase {
    std::shared_ptr<TaskState<T>> task = std::make_shared<TaskState<T>>();

    TaskPromiseBase() = default;
    // Member coroutines of scene objects (and free ones whose first parameter is one) stop with that object.
    template <class Self, class... Args>
    requires std::is_base_of_v<Object, std::remove_cvref_t<Self>>
    explicit TaskPromiseBase(Self& owner, Args&...) { state->ownerLife = owner.Life(); }
    ~TaskPromiseBase() {
        // Stopped before it returned (owner destroyed, engine shut down).
        task->TrySetCanceled();
    }

    std::suspend_never initial_suspend() noexcept { return {}; }  // runs at once
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { task->TrySetException(std::current_exception()); }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    using TaskPromiseBase<T>::TaskPromiseBase;
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& value) {
        this->task->TrySetResult(T(std::forward<U>(value)));
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    using TaskPromiseBase<void>::TaskPromiseBase;
    Task<void> get_return_object();
    void return_void() { task->TrySetResult(std::monostate{}); }
};

}  // namespace routine_detail

template <class T>
class Task {
  public:
    using promise_type = routine_detail::TaskPromise<T>;
    using Stored = typename routine_detail::TaskState<T>::Stored;

    Task() = default;
    explicit Task(std::shared_ptr<routine_detail::TaskState<T>> state) : state(std::move(state)) {}

    static Task FromResult(Stored value) requires(!std::is_void_v<T>) {
        auto s = std::make_shared<routine_detail::TaskState<T>>();
        s->TrySetResult(std::move(value));
        return Task(std::move(s));
    }
    static Task CompletedTask() requires std::is_void_v<T> {
        auto s = std::make_shared<routine_detail::TaskState<T>>();
        s->TrySetResult(std::monostate{});
        return Task(std::move(s));
    }
    static Task FromException(std::exception_ptr e) {
        auto s = std::make_shared<routine_detail::TaskState<T>>();
        s->TrySetException(std::move(e));
        return Task(std::move(s));
    }

    bool Valid() const { return static_cast<bool>(state); }
    // An empty Task reads as canceled.
    TaskStatus Status() const { return state ? state->Status() : TaskStatus::Canceled; }
    // Ended, in any state.
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }

    // The value of a task that ran to completion; otherwise its failure is thrown.
    const Stored& Result() const requires(!std::is_void_v<T>) {
        if (!state) throw TaskCanceledError();
        return state->Get();
    }
    std::exception_ptr Exception() const { return state ? state->Error() : nullptr; }
    std::string ErrorMessage() const { return routine_detail::DescribeException(Exception()); }

    // Runs `fn(task)` in a routine tick after the task has ended (never inside this call).
    void ContinueWith(std::function<void(const Task&)> fn) const {
        RoutineManager* m = RoutineManager::Current();
        if (!m) {
            Log::Error("Task: no RoutineManager is running; the continuation is dropped");
            return;
        }
        if (!state) {
            Log::Error("Task: ContinueWith on an empty task");
            return;
        }
        if (!fn) {
            Log::Error("Task: ContinueWith without a call");
            return;
        }
        m->WhenDone(state, [task = *this, fn = std::move(fn)] { fn(task); });
    }

    // co_await task
    bool await_ready() const { return !state || state->IsDone(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        routine_detail::Wait w{routine_detail::WaitKind::Completion, 0, 0.0, {}, state};
        if (!routine_detail::Park(h, h.promise().state, std::move(w))) h.destroy();
    }
    decltype(auto) await_resume() const {
        if (!state) throw TaskCanceledError();
        if constexpr (std::is_void_v<T>)
            state->Get();
        else
            return T(state->Get());
    }

  private:
    std::shared_ptr<routine_detail::TaskState<T>> state;
};

template <class T>
Task<T> routine_detail::TaskPromise<T>::get_return_object() {
    return Task<T>(this->task);
}
inline Task<void> routine_detail::TaskPromise<void>::get_return_object() {
    return Task<void>(task);
}

// A one-shot completion. Copies share the same task; the first completion wins.
template <class T>
class TaskCompletionSource {
  public:
    using Stored = typename routine_detail::TaskState<T>::Stored;

    TaskCompletionSource() : control(std::make_shared<Control>()) {}

    engine::Task<T> Task() const { return engine::Task<T>(control->state); }

    // Completing twice is an error log (use TrySetResult where that can happen).
    void SetResult(Stored value) requires(!std::is_void_v<T>) {
        if (!TrySetResult(std::move(value))) Log::Error("TaskCompletionSource: already completed");
    }
    void SetResult() requires std::is_void_v<T> {
        if (!TrySetResult()) Log::Error("TaskCompletionSource: already completed");
    }
    bool TrySetResult(Stored value) requires(!std::is_void_v<T>) {
        return control->state->TrySetResult(std::move(value));
    }
    bool TrySetResult() requires std::is_void_v<T> { return control->state->TrySetResult(std::monostate{}); }
    void SetException(std::exception_ptr e) {
        if (!TrySetException(std::move(e))) Log::Error("TaskCompletionSource: already completed");
    }
    bool TrySetException(std::exception_ptr e) { return control->state->TrySetException(std::move(e)); }
    // Fails with a plain message.
    bool TrySetException(const std::string& message) {
        return TrySetException(std::make_exception_ptr(std::runtime_error(message)));
    }
    bool TrySetCanceled() { return control->state->TrySetCanceled(); }

  private:
    struct Control {
        std::shared_ptr<routine_detail::TaskState<T>> state =
            std::make_shared<routine_detail::TaskState<T>>();
        ~Control() { state->TrySetCanceled(); }
    };
    std::shared_ptr<Control> control;
};

}  // namespace engine

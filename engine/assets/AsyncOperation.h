#pragma once
// The handle of an asynchronous asset load. A load never completes inside the call that starts it: the
// asset manager's pump, which the Engine runs once per frame, completes it at the earliest on the next frame.
// Copies of a handle share one operation.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

enum class AsyncOperationStatus { None, Succeeded, Failed };

const char* ToString(AsyncOperationStatus status);

namespace assets_detail {

struct OperationState {
    std::string key;
    AsyncOperationStatus status = AsyncOperationStatus::None;
    bool done = false;
    bool released = false;
    std::shared_ptr<Asset> result;
    std::string error;
    std::vector<std::function<void()>> completed;
};

}  // namespace assets_detail

template <class T>
class AsyncOperationHandle {
  public:
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<assets_detail::OperationState> state)
        : state(std::move(state)) {}

    // False for a default handle or after Release().
    bool IsValid() const { return state && !state->released; }
    bool IsDone() const { return state && state->done; }
    AsyncOperationStatus Status() const { return state ? state->status : AsyncOperationStatus::None; }
    // The loaded asset once Succeeded; null before, on failure and after Release().
    std::shared_ptr<T> Result() const {
        return state && state->status == AsyncOperationStatus::Succeeded
                   ? std::static_pointer_cast<T>(state->result)
                   : nullptr;
    }
    // Why it failed (names the key); empty otherwise.
    const std::string& Error() const {
        static const std::string none;
        return state ? state->error : none;
    }
    const std::string& Key() const {
        static const std::string none;
        return state ? state->key : none;
    }

    // Runs `handler` when the operation completes, on the main thread during the pump. Subscribing to an
    // operation that is already done runs the handler at once. A handler that outlives its owner must hold
    // a Ref, not a raw pointer.
    void AddCompleted(std::function<void(const AsyncOperationHandle<T>&)> handler) const {
        if (!IsValid() || !handler) return;
        if (state->done) {
            handler(*this);
            return;
        }
        std::weak_ptr<assets_detail::OperationState> weak = state;
        state->completed.push_back([weak, handler = std::move(handler)] {
            if (auto s = weak.lock()) handler(AsyncOperationHandle<T>(s));
        });
    }

    // Drops the result and every handler; a pending load then completes silently.
    void Release() {
        if (!state) return;
        state->released = true;
        state->result.reset();
        state->completed.clear();
        state.reset();
    }

  private:
    std::shared_ptr<assets_detail::OperationState> state;
};

}  // namespace engine

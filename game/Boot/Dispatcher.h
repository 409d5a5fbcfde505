#pragma once
// Hands work from other threads to the main thread: any thread posts an action, and once per frame the main
// thread takes every posted action out under the lock and runs them, in posting order, with the lock
// released. An action posted during a drain (by any thread, or by a running action) runs in the next drain.
// A failing or empty action is logged and the others still run. This lock is the only one in the game.

#include <functional>
#include <mutex>
#include <vector>

class IDispatcher {
  public:
    virtual ~IDispatcher() = default;
    virtual void Invoke(std::function<void()> fn) = 0;
};

class Dispatcher final : public IDispatcher {
  public:
    // The single dispatcher; created on first use, thread-safely.
    static Dispatcher& Instance();

    Dispatcher() = default;
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // Any thread.
    void Invoke(std::function<void()> fn) override;
    // Main thread only, once per frame.
    void InvokePending();

  private:
    std::mutex lock;
    std::vector<std::function<void()>> pending;
};

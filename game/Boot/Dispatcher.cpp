/*
 * Collects actions from any thread and runs them in batches, with a mutex held only while the
 * shared list is touched.
 */
#include "game/Boot/Dispatcher.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

Dispatcher& Dispatcher::Instance() {
    static Dispatcher dispatcher;
    return dispatcher;
}

void Dispatcher::Invoke(std::function<void()> fn) {
    // An empty action is queued too: the drain reports it in its place, like any action that fails.
    std::lock_guard<std::mutex> guard(lock);
    pending.push_back(std::move(fn));
}

void Dispatcher::InvokePending() {
    std::vector<std::function<void()>> taken;
    {
        std::lock_guard<std::mutex> guard(lock);
        // The swap leaves pending empty and the lock ends with this block; held during the loop,
        // it could deadlock an action that calls Invoke, since std::mutex is not recursive.
        taken.swap(pending);
    }
    for (auto& action : taken) {
        if (!action) {
            engine::Log::Error("Dispatcher: a posted action failed: the action is empty");
            continue;
        }
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Dispatcher: a posted action failed: ") + e.what());
        } catch (...) {
            engine::Log::Error("Dispatcher: a posted action failed with an unknown error");
        }
    }
}

/*
 * Exercises the dispatcher's queue: actions go in through Invoke, from other threads too, and run
 * when the test calls InvokePending. The cases check the order kept per thread, that a throwing or
 * empty action costs one logged error without holding back the rest, and that a drain leaves for
 * later what was posted while it ran. The first three cases drain once more than needed, so an
 * action run twice would show.
 */
#include "game/Boot/Dispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace {

// Posts from several threads while the main thread drains: every action runs exactly once, on the main
// thread, and each thread's actions keep their posting order.
TEST(DispatcherThread, PostsFromManyThreadsRunOnceInOrderOnTheDrainingThread) {
    Dispatcher dispatcher;
    constexpr int threads = 8, perThread = 500;
    std::vector<std::vector<int>> seen(threads);
    // Filled only by an action that runs off the main thread, so it must end up empty. The actions
    // write here without a lock, which holds only while a single thread drains.
    std::vector<std::thread::id> runners;
    const auto mainThread = std::this_thread::get_id();

    std::vector<std::thread> posters;
    for (int t = 0; t < threads; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i)
                dispatcher.Invoke([&, t, i] {
                    seen[t].push_back(i);
                    if (std::this_thread::get_id() != mainThread)
                        runners.push_back(std::this_thread::get_id());
                });
        });
    for (int frame = 0; frame < 50; ++frame) dispatcher.InvokePending();  // drains while they post
    for (auto& p : posters) p.join();
    // After the joins nothing more can be posted, so this drain collects whatever is left of the 8
    // x 500 = 4000 actions.
    dispatcher.InvokePending();
    dispatcher.InvokePending();  // nothing runs twice

    EXPECT_TRUE(runners.empty());
    for (int t = 0; t < threads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(perThread)) << "thread " << t;
        for (int i = 0; i < perThread; ++i) ASSERT_EQ(seen[t][i], i);
    }
}

TEST(DispatcherThread, FailingActionIsLoggedAndTheRestRunOnce) {
    engine::ScopedLogCapture log;
    Dispatcher dispatcher;
    std::vector<int> ran;
    dispatcher.Invoke([&] { ran.push_back(1); });
    dispatcher.Invoke([] { throw std::runtime_error("revenue parse"); });
    // An int is not a std::exception and has no what() text, yet it must be caught and logged as
    // the second error.
    dispatcher.Invoke([] { throw 42; });
    dispatcher.Invoke([&] { ran.push_back(2); });
    dispatcher.InvokePending();
    dispatcher.InvokePending();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "revenue parse"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST(DispatcherThread, EmptyActionIsLoggedInItsPlaceAndTheRestRun) {
    engine::ScopedLogCapture log;
    Dispatcher dispatcher;
    std::vector<int> ran;
    dispatcher.Invoke([&] { ran.push_back(1); });
    dispatcher.Invoke(std::function<void()>());
    dispatcher.Invoke([&] { ran.push_back(2); });
    dispatcher.InvokePending();
    dispatcher.InvokePending();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Dispatcher: a posted action failed: the action is empty"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST(DispatcherThread, ActionPostedDuringADrainRunsInTheNextDrain) {
    Dispatcher dispatcher;
    std::vector<int> ran;
    dispatcher.Invoke([&] {
        ran.push_back(1);
        // Posted while the outer drain is under way. Waiting for the next drain means an action
        // that reposts itself can not keep one drain going forever.
        dispatcher.Invoke([&] { ran.push_back(2); });
    });
    dispatcher.InvokePending();
    EXPECT_EQ(ran, (std::vector<int>{1}));
    dispatcher.InvokePending();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

}  // namespace

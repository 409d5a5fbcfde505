/*
 * Checks tasks across threads: a result may be set on any thread, but the awaiting coroutine
 * resumes in the tick, on the thread that calls it. A source can be copied, and the copies
 * complete one shared task, so many setters can race for it and exactly one wins.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Task.h"

using namespace engine;

namespace {
Task<int> AddOne(Task<int> input, std::thread::id& resumedOn) {
    int v = co_await input;
    resumedOn = std::this_thread::get_id();
    co_return v + 1;
}
}  // namespace

TEST(TaskThread, ResultSetOnAWorkerResumesOnTheMainThreadTick) {
    TimeState time;
    TimeState::SetCurrent(&time);
    ScopedRoutineManager routines;
    TaskCompletionSource<int> source;
    std::thread::id resumedOn;
    Task<int> result = AddOne(source.Task(), resumedOn);

    // The worker completes its own copy of the source. Joining before the checks makes the order
    // certain: the result is set, yet no tick has run.
    std::thread worker([source]() mutable { source.SetResult(41); });
    worker.join();
    EXPECT_FALSE(result.IsCompleted()) << "nothing runs inside the worker's SetResult";
    time.Advance(0.016);
    routines->Tick();
    ASSERT_TRUE(result.IsCompletedSuccessfully());
    EXPECT_EQ(result.Result(), 42);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
    TimeState::SetCurrent(nullptr);
}

TEST(TaskThread, OnlyOneOfManyRacingSettersWins) {
    TaskCompletionSource<int> source;
    std::atomic<int> wins{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([source, i, &wins]() mutable {
            // Every thread holds a copy, yet TrySetResult returns true for just one of the eight.
            if (source.TrySetResult(i)) ++wins;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(wins.load(), 1);
    EXPECT_TRUE(source.Task().IsCompletedSuccessfully());
}

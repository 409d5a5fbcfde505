/*
 * Checks what ScopedLogCapture records while it is in scope: messages can be looked up by level,
 * by text or by both, and those written from other threads count too.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Log.h"

using namespace engine;

TEST(Log, CaptureSeesLevelsAndTexts) {
    ScopedLogCapture capture;
    Log::Info("Services initialized!");
    Log::Warning("Can't set result");
    Log::Error("bad file a.json");
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "initialized"));
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "initialized"));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains("a.json"));
}

TEST(LogThreads, ManyThreadsLogWithoutLoss) {
    ScopedLogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i) Log::Info("x");
        });
    // Joined before the count is read, so all 4 * 100 = 400 messages have been written by then.
    for (auto& t : threads) t.join();
    EXPECT_EQ(capture.Count(LogLevel::Info), 400u);
}

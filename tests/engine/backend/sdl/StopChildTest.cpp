// Stopping a helper process (the private Xvfb) is bounded: TERM, a short wait, then KILL.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/backend/sdl/VirtualDisplay.h"

extern char** environ;

namespace engine::sdl {
namespace {

using namespace std::chrono_literals;

pid_t Spawn(const char* script) {
    const char* argv[] = {"sh", "-c", script, nullptr};
    pid_t pid = -1;
    if (posix_spawnp(&pid, "sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return -1;
    return pid;
}

double SecondsToStop(pid_t pid, bool& onTerm) {
    auto start = std::chrono::steady_clock::now();
    onTerm = StopChild(pid, 300ms);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(StopChildTest, AChildThatHeedsTermStopsAtOnce) {
    pid_t pid = Spawn("exec sleep 30");
    ASSERT_GT(pid, 0);
    bool onTerm = false;
    EXPECT_LT(SecondsToStop(pid, onTerm), 0.3);
    EXPECT_TRUE(onTerm);
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1) << "the child is reaped";
}

TEST(StopChildTest, AChildThatIgnoresTermIsKilledAfterTheGraceTime) {
    // An ignored signal stays ignored across exec: this sleep never acts on TERM.
    pid_t pid = Spawn("trap '' TERM; exec sleep 30");
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(100ms);  // let the shell set the trap before TERM arrives
    bool onTerm = true;
    double seconds = SecondsToStop(pid, onTerm);
    EXPECT_FALSE(onTerm);
    EXPECT_GE(seconds, 0.29);
    EXPECT_LT(seconds, 5.0);
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1) << "the child is reaped";
}

TEST(StopChildTest, NoChildOrOneAlreadyGoneIsNothingToWaitFor) {
    bool onTerm = false;
    EXPECT_LT(SecondsToStop(-1, onTerm), 0.1);
    EXPECT_TRUE(onTerm);
    pid_t pid = Spawn("exit 0");
    ASSERT_GT(pid, 0);
    ASSERT_EQ(waitpid(pid, nullptr, 0), pid);  // reaped here first
    EXPECT_LT(SecondsToStop(pid, onTerm), 0.1);
    EXPECT_TRUE(onTerm);
}

}  // namespace
}  // namespace engine::sdl

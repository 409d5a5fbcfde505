#pragma once
// A player action run in a real game process that is killed at each of the action's writes to its store file,
// followed by a start of the game on what the kill left: the store must then hold all of the action or none
// of it.
//
// Each run is a child process (fork) with its own data folder: it boots the game, prepares the action, arms
// the store's kill hook for the action's kth write and acts; a run that outlives the action is killed right
// after it, so nothing is closed cleanly anywhere. All children run before the test process starts a game of
// its own, so no child inherits a running engine.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/Boot/Services.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/TempDir.h"

namespace testing_game {

// Every row of the store as "kind|value", by key.
using StoreRows = std::map<std::string, std::string>;

inline StoreRows ReadRows(const engine::PrefsStore& store) {
    StoreRows rows;
    for (const std::string& key : store.Keys()) {
        switch (store.KindOf(key).value_or(engine::PrefsKind::String)) {
            case engine::PrefsKind::Int:
                rows[key] = "int|" + std::to_string(store.GetInt(key));
                break;
            case engine::PrefsKind::Float: {
                std::ostringstream text;
                text << store.GetFloat(key);
                rows[key] = "float|" + text.str();
                break;
            }
            case engine::PrefsKind::String:
                rows[key] = "string|" + store.GetString(key);
                break;
        }
    }
    return rows;
}

// The keys whose rows differ, with both values.
inline std::string Difference(const StoreRows& a, const StoreRows& b) {
    std::string out;
    auto value = [](const StoreRows& rows, const std::string& key) {
        auto it = rows.find(key);
        return it == rows.end() ? std::string("(none)") : it->second;
    };
    std::map<std::string, bool> keys;
    for (const auto& [k, v] : a) keys[k] = true;
    for (const auto& [k, v] : b) keys[k] = true;
    for (const auto& [key, unused] : keys)
        if (value(a, key) != value(b, key))
            out += "\n  " + key + ": " + value(a, key) + " / " + value(b, key);
    return out;
}

class KillAtEachWrite {
  public:
    using Step = std::function<void(engine::testing::HeadlessEngine&)>;

    // `boot` starts the game (every run and every later start); `prepare` sets the stage for the action in
    // the runs only; `action` is the player's action, with the frames it needs to finish.
    KillAtEachWrite(Step boot, Step prepare, Step action)
        : boot(std::move(boot)), prepare(std::move(prepare)), action(std::move(action)) {}

    // Keys that another action writes meanwhile (an ad's revenue while a video plays), each whole on its
    // own; they are left out of the comparison.
    std::vector<std::string> otherActionsKeys;

    // For an action made of steps each whole on its own (a cascade of payments): what the player does on
    // the next start to finish it. Set, every killed run's start plus `finish` must hold exactly what the
    // whole run's start plus `finish` holds.
    Step finish;

    // Runs the action whole, once before it and killed at each of its writes; then starts the game on each
    // result. Fills `none` and `all` with the rows after a start before and after the whole action.
    void Run() {
        const std::filesystem::path noneDir = Child(-1), allDir = Child(0);
        ASSERT_FALSE(std::filesystem::exists(noneDir / "failed")) << "setting the stage failed in its run";
        ASSERT_FALSE(std::filesystem::exists(allDir / "failed")) << "the action failed in its run";
        std::ifstream(allDir / "writes") >> writes;
        ASSERT_GT(writes, 0) << "the action wrote nothing";
        std::vector<std::filesystem::path> killedDirs;
        for (int k = 1; k <= writes; ++k) killedDirs.push_back(Child(k));
        for (const auto& [dir, ended] : endings)
            ASSERT_EQ(ended, SIGKILL) << "the run in " << dir << " was not killed as planned";

        none = StartOn(noneDir);
        all = StartOn(allDir);
        ASSERT_NE(none, all) << "the action left nothing in the store";
        if (finish) {
            finished = StartOn(allDir, finish);
            for (int k = 1; k <= writes; ++k) {
                const StoreRows rows = StartOn(killedDirs[static_cast<std::size_t>(k - 1)], finish);
                EXPECT_TRUE(rows == finished) << "killed after write " << k << " of " << writes
                                              << " and finished, the store differs from the whole action "
                                                 "finished (killed / whole):"
                                              << Difference(rows, finished);
            }
            return;
        }
        for (int k = 1; k <= writes; ++k) {
            const StoreRows rows = StartOn(killedDirs[static_cast<std::size_t>(k - 1)]);
            EXPECT_TRUE(rows == none || rows == all)
                << "killed after write " << k << " of " << writes << ", the store holds part of the action"
                << "; differences from none / all:" << Difference(rows, none) << "\n  --"
                << Difference(rows, all);
        }
    }

    int writes = 0;
    StoreRows none;
    StoreRows all;
    StoreRows finished;  // the whole run's start plus `finish`, when set

  private:
    // A run in its own folder: -1 stops before the action, 0 lets it end, k > 0 kills at its kth write.
    std::filesystem::path Child(int k) {
        auto& dir = dirs.emplace_back(std::make_unique<engine::testing::TempDir>());
        const std::filesystem::path folder = dir->Path();
        const pid_t child = fork();
        if (child == 0) {
            engine::ScopedLogCapture quiet;
            engine::testing::HeadlessEngine game({.dataDir = folder});
            boot(game);
            prepare(game);
            engine::PrefsStore& store = *engine::Prefs::Current();
            const std::int64_t before = store.WriteCount();
            if (k > 0) store.KillAfterWrite(before + k);
            if (k >= 0) action(game);
            std::ofstream(folder / "writes") << store.WriteCount() - before;
            if (::testing::Test::HasFailure()) std::ofstream(folder / "failed") << "see the run's output";
            std::raise(SIGKILL);
            _exit(1);
        }
        int status = 0;
        int ended = -1;
        if (child > 0 && waitpid(child, &status, 0) == child)
            ended = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        endings.emplace_back(folder, ended);
        return folder;
    }

    StoreRows StartOn(const std::filesystem::path& folder, const Step& then = {}) {
        StoreRows rows;
        {
            engine::ScopedLogCapture quiet;
            engine::testing::HeadlessEngine game({.dataDir = folder});
            boot(game);
            if (then) then(game);
            rows = ReadRows(*engine::Prefs::Current());
            for (const std::string& key : otherActionsKeys) rows.erase(key);
            Services::Shutdown();
        }
        return rows;
    }

    Step boot, prepare, action;
    std::vector<std::unique_ptr<engine::testing::TempDir>> dirs;
    std::vector<std::pair<std::filesystem::path, int>> endings;
};

}  // namespace testing_game

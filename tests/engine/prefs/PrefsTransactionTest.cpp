/*
 * Checks that preference writes grouped in one scope reach the store together or not at all. The
 * plain tests nest scopes, end them or leave them by an exception, and read the result back
 * through the same store or through a second one on the same file. The kill tests fork a child
 * that writes and dies by SIGKILL, then reopen the file in the parent, so what they compare is
 * what had reached the disk.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsTransaction.h"
#include "tests/support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;
using engine::testing::TempDir;

namespace {

// Runs `body` in a child process and returns how it ended: the signal that killed it, or 0 for a normal exit.
int RunChild(const std::function<void()>& body) {
    // The child works on a copy of this process's memory, so a failed expectation or a changed
    // variable inside `body` would not be seen by the parent. What comes back is the exit status
    // and whatever the child left in files.
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);  // no close, no checkpoint: like a kill after the body
    }
    int status = 0;
    // -1 stands for a failed fork or wait. It equals no signal number, so a caller that expects
    // SIGKILL fails instead of passing by accident.
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

}  // namespace

TEST(PrefsTransaction, NothingIsSavedUntilTheOutermostScopeEndsAndInnerScopesJoinIt) {
    TempDir dir;
    auto writer = PrefsStore::Open(dir / "prefs.db");
    // A second store on the same file stands for another reader: it sees committed values, while
    // the writer also sees its own open transaction.
    auto reader = PrefsStore::Open(dir / "prefs.db");
    writer->SetInt("coins", 300);
    {
        PrefsTransaction outer(*writer);
        writer->SetInt("coins", 0);
        {
            ScopedPrefs installed(*writer);
            // Declared after `installed`, so it is destroyed first, while the store it took from
            // Prefs is still the current one.
            PrefsTransaction inner;  // on the installed store
            Prefs::SetString("quillo.currentRoomColors", "2;-1");
            EXPECT_TRUE(writer->InTransaction());
        }
        EXPECT_EQ(writer->GetInt("coins"), 0) << "the writer reads its own writes";
        EXPECT_EQ(reader->GetInt("coins"), 300) << "the inner scope's end commits nothing";
        EXPECT_FALSE(reader->HasKey("quillo.currentRoomColors"));
    }
    EXPECT_FALSE(writer->InTransaction());
    EXPECT_EQ(reader->GetInt("coins"), 300 - 300);
    EXPECT_EQ(reader->GetString("quillo.currentRoomColors"), "2;-1");
    writer->SetInt("coins", 5);  // back to one commit per set
    EXPECT_EQ(reader->GetInt("coins"), 5);
}

TEST(PrefsTransaction, AScopeLeftByAnExceptionSavesNoneOfItsValues) {
    ScopedLogCapture capture;
    auto store = PrefsStore::InMemory();
    store->SetInt("coins", 300);
    try {
        PrefsTransaction outer(*store);
        store->SetInt("coins", 0);
        try {
            PrefsTransaction inner(*store);
            store->SetInt("quillo.hints", 9);
            throw std::runtime_error("half way");
        } catch (const std::runtime_error&) {
        }
        store->SetInt("quillo.undos", 9);  // the outer scope goes on, but its transaction is spoilt
    } catch (...) {
        FAIL() << "nothing else throws";
    }
    // 300 was set before the outer scope opened and so was already saved; the rollback goes back
    // to it, not to an empty store.
    EXPECT_EQ(store->GetInt("coins"), 300);
    EXPECT_FALSE(store->HasKey("quillo.hints"));
    EXPECT_FALSE(store->HasKey("quillo.undos"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "none of its values is saved"));
    store->SetInt("coins", 7);
    EXPECT_EQ(store->GetInt("coins"), 7) << "the store goes on";
}

TEST(PrefsTransaction, WithoutAStoreAScopeLogsAndDoesNothing) {
    ScopedLogCapture capture;
    // The current store is process-wide, so it is put back before the test ends and later tests
    // find what they had.
    PrefsStore* previous = Prefs::Current();
    Prefs::SetCurrent(nullptr);
    { PrefsTransaction scope; }
    Prefs::SetCurrent(previous);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no preferences store"));
}

// The kill hook: a process killed at each write of a two-value action leaves all of it or none on disk.
struct KillRow {
    const char* name;
    bool inTransaction;
    int killAfterWrite;  // of the action's writes; 0: the action ends, then the process dies
    bool coinsPaid;
    bool colourSaved;
};

class PrefsKill : public ::testing::TestWithParam<KillRow> {};

// The action writes coins 0, then the colour. Without a scope, a kill after write 1 leaves coins
// at 0 and no colour. Within a scope, a kill after write 1 or 2 leaves coins at 300 and no colour,
// as the commit has not run.
const KillRow kKillRows[] = {
    {"OneCommitPerSetAfterThePayment", false, 1, true, false},  // what a single scope prevents
    {"TransactionAfterThePayment", true, 1, false, false},
    {"TransactionAfterTheColour", true, 2, false, false},  // before the commit
    {"TransactionAfterItsCommit", true, 0, true, true},
};

TEST_P(PrefsKill, TheStoreHoldsWhatWasCommittedBeforeTheKill) {
    const KillRow& row = GetParam();
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    // The temporary store is closed at the end of this statement, before the fork, so the child
    // opens its own and inherits none.
    PrefsStore::Open(file)->SetInt("coins", 300);
    const int ended = RunChild([&] {
        auto store = PrefsStore::Open(file);
        // The limit is a total count, so the writes already made are added; 1 then means the coins
        // and 2 the colour.
        if (row.killAfterWrite > 0) store->KillAfterWrite(store->WriteCount() + row.killAfterWrite);
        // The optional lets one body serve both kinds of row, and lets reset() end the scope, and
        // so commit, ahead of the raise below. On an empty optional reset() does nothing.
        std::optional<PrefsTransaction> scope;
        if (row.inTransaction) scope.emplace(*store);
        store->SetInt("coins", 0);
        store->SetString("quillo.currentRoomColors", "2;-1");
        scope.reset();
        // Reached when the hook has not struck, so every row is expected to end by the same
        // signal.
        std::raise(SIGKILL);
    });
    EXPECT_EQ(ended, SIGKILL);
    auto store = PrefsStore::Open(file);
    EXPECT_EQ(store->GetInt("coins"), row.coinsPaid ? 0 : 300);
    EXPECT_EQ(store->HasKey("quillo.currentRoomColors"), row.colourSaved);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Writes, PrefsKill, ::testing::ValuesIn(kKillRows),
                         [](const ::testing::TestParamInfo<KillRow>& info) { return info.param.name; });

TEST(PrefsKillHook, IsArmedByTheEnvironmentWhenAStoreFileOpens) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    // The variable is set in the child alone, so the parent's own Open below is not armed by it.
    const int ended = RunChild([&] {
        ::setenv("CUBEPUZZLE_KILL_AFTER_WRITE", "2", 1);
        auto store = PrefsStore::Open(file);
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetInt("c", 3);
    });
    EXPECT_EQ(ended, SIGKILL);
    auto store = PrefsStore::Open(file);
    // The second write is saved before the kill: "b" is there, and the child dies before it can
    // set "c".
    EXPECT_TRUE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
}

// The store on a full disk: the game writes at every change, so a failing disk must not flood the log.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine;

// The block makes 50 rounds of three failing calls plus one DeleteAll, 151 in total, and they may
// produce a single error. It carries the text of the first failure, the set of 'level'. The first
// write that succeeds afterwards adds one info line.
TEST(PrefsStoreFullDisk, FailingWritesAreOneErrorThenOneLineWhenWritingWorksAgain) {
    engine::testing::TempDir dir;
    const auto file = dir.Path() / "prefs.db";
    auto store = PrefsStore::Open(file);
    store->SetInt("level", 3);
    // Capturing starts after the setup write, so the counts below cover just the failing and the
    // recovering calls.
    ScopedLogCapture log;
    {
        // The limit lasts as long as this object. The closing brace of the block lifts it, which
        // is why the writes further down can succeed.
        engine::testing::FileSizeLimit full(1);  // no file of the store may grow or be written
        if (!full.Ok()) GTEST_SKIP() << "cannot limit the file size here";
        for (int i = 0; i < 50; ++i) {
            store->SetInt("level", 4 + i);
            store->SetString("name" + std::to_string(i), std::string(2000, 'x'));
            store->DeleteKey("level");
        }
        // This has to fail as well: had it gone through, the saved 3 checked below would be gone.
        store->DeleteAll();
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Preferences (" + file.string() + "): set 'level' failed"));
    EXPECT_EQ(store->GetInt("level"), 3);  // what was saved before stays saved

    store->SetInt("level", 9);
    EXPECT_EQ(store->GetInt("level"), 9);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Preferences (" + file.string() + "): writing works again"));
    // A second good write must stay silent. The loop below counts the recovery lines and expects
    // one, not one per successful write.
    store->SetInt("level", 10);
    std::size_t recovered = 0;
    for (const auto& record : log.Sink().Records())
        if (record.level == LogLevel::Info && record.text.find("works again") != std::string::npos)
            ++recovered;
    EXPECT_EQ(recovered, 1u);
}

namespace fs = std::filesystem;

// Every file in the folder with its bytes, to show the start touched none of them.
std::string Snapshot(const fs::path& folder) {
    // Directory iteration has no fixed order, so the paths are sorted; otherwise two snapshots of
    // the same folder could differ.
    std::vector<fs::path> entries(fs::directory_iterator(folder), fs::directory_iterator{});
    std::sort(entries.begin(), entries.end());
    std::string all;
    for (const fs::path& entry : entries) {
        std::ifstream in(entry, std::ios::binary);
        // The name goes in with the bytes, so a new, removed or renamed file changes the result
        // even when the contents match.
        all += entry.filename().string() + "=" + std::string(std::istreambuf_iterator<char>(in), {}) + ";";
    }
    return all;
}

// How much room the disk has left: none at all, the start of the journal's index file, and more than the
// save but less than the index needs.
class PrefsStoreFullDiskAtStart : public ::testing::TestWithParam<rlim_t> {};

// The save is written and closed with room to spare, then opened under the limit. The store must
// read it, carry on in memory and leave the folder byte for byte as it was.
TEST_P(PrefsStoreFullDiskAtStart, ASaveStaysInPlaceAndIsRead) {
    engine::testing::TempDir dir;
    const auto file = dir.Path() / "prefs.db";
    {
        auto save = PrefsStore::Open(file);
        save->SetInt("quillo.level", 49);
        save->SetFloat("volume", 0.5f);
        save->SetString("firstLaunch", "1700000000");
    }
    // Taken once the writing store is closed, so it shows the files at rest and not a journal
    // still in use.
    const std::string before = Snapshot(dir.Path());
    {
        ScopedLogCapture log;
        engine::testing::FileSizeLimit full(GetParam());
        if (!full.Ok()) GTEST_SKIP() << "cannot limit the file size here";
        auto store = PrefsStore::Open(file);
        EXPECT_FALSE(store->MovedAsideTo()) << "a full disk is no broken file";
        EXPECT_EQ(store->GetInt("quillo.level"), 49) << "the saved progress is read, not reset to level 1";
        EXPECT_EQ(store->GetFloat("volume"), 0.5f);
        EXPECT_EQ(store->GetString("firstLaunch"), "1700000000");
        EXPECT_EQ(store->ReadOnlySource(), file);
        // The run goes on in memory: its writes and reads work and say nothing more.
        for (int level = 50; level < 60; ++level) {
            // These ten sets, 50 to 59, must reach memory alone; the later open still has to find
            // 49.
            store->SetInt("quillo.level", level);
            EXPECT_EQ(store->GetInt("quillo.level"), level);
        }
        // Warnings and errors are summed to prove there is one message whatever its level; the
        // next two checks show that it is a warning and names the file.
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, file.string()));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "will not be kept"));
    }
    // Comparing inside EXPECT_TRUE keeps a failure from printing the raw bytes of the database.
    EXPECT_TRUE(Snapshot(dir.Path()) == before) << "nothing in the folder changed";
    ScopedLogCapture log;
    // The limit ended with the block above, so this is an ordinary start: on file, silent, and
    // with the values from before the full disk.
    auto later = PrefsStore::Open(file);
    EXPECT_FALSE(later->IsInMemory());
    EXPECT_EQ(later->GetInt("quillo.level"), 49);
    EXPECT_EQ(later->GetFloat("volume"), 0.5f);
    EXPECT_EQ(later->GetString("firstLaunch"), "1700000000");
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}

// The limits are bytes per file. SQLite sizes its journal index in 32 KiB steps, so 16384 covers
// half of the first step.
INSTANTIATE_TEST_SUITE_P(Room, PrefsStoreFullDiskAtStart,
                         ::testing::Values(rlim_t{1}, rlim_t{1024}, rlim_t{16384}));

// With no save to read, the store has to run in memory on the caller's defaults. A file that could
// not be created is not a broken one, so no ".broken-" name may appear.
TEST(PrefsStoreFullDisk, AFirstStartOnAFullDiskRunsOnDefaultsAndMovesNothing) {
    engine::testing::TempDir dir;
    const auto file = dir.Path() / "prefs.db";
    ScopedLogCapture log;
    {
        engine::testing::FileSizeLimit full(1);
        if (!full.Ok()) GTEST_SKIP() << "cannot limit the file size here";
        auto store = PrefsStore::Open(file);
        EXPECT_FALSE(store->MovedAsideTo());
        EXPECT_TRUE(store->IsInMemory());
        EXPECT_EQ(store->GetInt("quillo.level", 1), 1);
        store->SetInt("quillo.level", 2);
        // The default passed is still 1, so a 2 can come only from the set just before it.
        EXPECT_EQ(store->GetInt("quillo.level", 1), 2);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1u);
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().string().find(".broken-"), std::string::npos) << entry.path();
}

}  // namespace

namespace {

// Reads get the same treatment as writes: one error for a run of failures, one info line at the
// first success. While they fail, the getter gives its default, HasKey is false and Keys is empty.
TEST(PrefsStoreFailingReads, AreOneErrorThenOneLineWhenReadingWorksAgain) {
    engine::testing::TempDir dir;
    const auto file = dir.Path() / "prefs.db";
    auto store = PrefsStore::Open(file);
    store->SetInt("level", 3);
    // Another program takes the table away under the running game: every read fails.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "ALTER TABLE prefs RENAME TO gone", nullptr, nullptr, nullptr), SQLITE_OK);
    ScopedLogCapture log;
    for (int i = 0; i < 20; ++i) {
        // The default 1 differs from the stored 3, so the result tells a failed read from a good
        // one.
        EXPECT_EQ(store->GetInt("level", 1), 1);
        EXPECT_FALSE(store->HasKey("level"));
        EXPECT_TRUE(store->Keys().empty());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Preferences (" + file.string() + "): get 'level' failed"));

    ASSERT_EQ(sqlite3_exec(other, "ALTER TABLE gone RENAME TO prefs", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(store->GetInt("level", 1), 3);
    // The line also reports how many reads failed: 20 rounds of GetInt, HasKey and Keys make 60.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Preferences (" + file.string() + "): reading works again; 60"));
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"level"});
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(LogLevel::Info), 1u);
}

}  // namespace

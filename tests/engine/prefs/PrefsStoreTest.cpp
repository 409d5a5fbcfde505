/*
 * Exercises the preferences store through its public calls, on memory and on real SQLite files in
 * temporary folders. Most file tests prepare a file, open a store on it, then check the values,
 * the captured log and what is left in the folder. Broken files have to be moved aside, while
 * readable ones that cannot be written are loaded into memory and left untouched. Log counts are
 * exact, so a capture has to begin after the setup and before the step it measures. Stores are
 * closed by leaving a scope or by reset before their files are compared or reopened from disk.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using engine::testing::TempDir;

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed by the
// end of the statement and the bytes can be read back at once.
void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Binary mode keeps every byte, zeros included. A file that cannot be opened reads as an empty
// string.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Goes round the store to edit its file directly. SQLite creates a missing file, which the
// "OtherDatabase" case relies on, and runs several statements separated by semicolons. A failing
// ASSERT leaves this helper but not the test that called it.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

enum class Backing { Memory, File };

// Runs the same tests on both backings, so memory and file have to behave alike. Every test gets a
// new, empty store from SetUp.
class PrefsStoreBoth : public ::testing::TestWithParam<Backing> {
  protected:
    void SetUp() override {
        store = GetParam() == Backing::Memory ? PrefsStore::InMemory() : PrefsStore::Open(dir / "prefs.db");
    }
    // Declared before the store and so destroyed after it: the database is closed before its
    // folder object goes.
    TempDir dir;
    std::unique_ptr<PrefsStore> store;
};

}  // namespace

TEST_P(PrefsStoreBoth, ValuesRoundTripExactlyPerKind) {
    // The default 7 used below is not in this list, so a lost value cannot pass for a stored one.
    const int32_t ints[] = {0, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    for (int32_t v : ints) {
        store->SetInt("i", v);
        EXPECT_EQ(store->GetInt("i", 7), v);
    }
    // These are the awkward floats: the largest finite one, the smallest above zero and infinity.
    // Negative zero equals zero under ==, which is why the sign bit is compared too.
    const float floats[] = {0.1f, -0.0f, 3.4028235e38f, 1e-45f, std::numeric_limits<float>::infinity()};
    for (float v : floats) {
        store->SetFloat("f", v);
        float back = store->GetFloat("f", 7.0f);
        EXPECT_EQ(back, v);
        EXPECT_EQ(std::signbit(back), std::signbit(v));
    }
    // NaN is unequal to itself, so isnan has to check it. SQLite turns a bound NaN into NULL, so
    // this value needs care from the store to come back.
    store->SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(store->GetFloat("f", 7.0f)));

    // The explicit length 10 keeps the zero byte and what follows it; built from the literal
    // alone, the string would end after "nul".
    const std::string strings[] = {"", "plain", std::string("nul\0inside", 10),
                                   "\xC3\xA9t\xC3\xA9 \xF0\x9F\x8E\xB2", "'; DROP TABLE prefs; --"};
    for (const std::string& v : strings) {
        store->SetString("s", v);
        EXPECT_EQ(store->GetString("s", "default"), v);
    }
    // An empty view may carry no pointer at all; it is still an empty string, and "" a key like any other.
    store->SetString("s", std::string_view{});
    EXPECT_EQ(store->GetString("s", "default"), "");
    store->SetInt(std::string_view{}, 3);
    EXPECT_EQ(store->GetInt("", 7), 3);
    store->DeleteKey(std::string_view{});
    EXPECT_FALSE(store->HasKey(""));
    // Keys are bound, never spliced into SQL.
    store->SetInt("k'ey\"; --", 5);
    EXPECT_EQ(store->GetInt("k'ey\"; --"), 5);
    // Keys come back sorted. The list also proves that the empty key was deleted and that repeated
    // sets made no duplicates.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"f", "i", "k'ey\"; --", "s"}));
}

// A getter answers only for the kind that was stored and converts nothing: the integer 12 is
// neither "12" nor 12.0, and both getters give the caller's default.
TEST_P(PrefsStoreBoth, MissingOrOtherKindGivesTheDefault) {
    EXPECT_EQ(store->GetInt("none", 5), 5);
    EXPECT_EQ(store->GetFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("none", "d"), "d");
    EXPECT_FALSE(store->HasKey("none"));
    EXPECT_FALSE(store->HasKey("none")) << "a read must not create the key";

    store->SetInt("level", 12);
    EXPECT_EQ(store->GetString("level", "d"), "d");
    EXPECT_EQ(store->GetFloat("level", 2.5f), 2.5f);
    EXPECT_EQ(store->KindOf("level"), PrefsKind::Int);

    // Setting another kind replaces the value and its kind.
    store->SetString("level", "twelve");
    EXPECT_EQ(store->GetInt("level", -1), -1);
    EXPECT_EQ(store->GetString("level"), "twelve");
    EXPECT_EQ(store->KindOf("level"), PrefsKind::String);
}

TEST_P(PrefsStoreBoth, HasKeyDeleteKeyAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetFloat("b", 2.0f);
    store->SetString("c", "3");
    EXPECT_TRUE(store->HasKey("a") && store->HasKey("b") && store->HasKey("c"));

    store->DeleteKey("b");
    // Deleting a key that does not exist is allowed and changes nothing.
    store->DeleteKey("never-set");
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetFloat("b", 9.0f), 9.0f);
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "c"}));

    store->DeleteAll();
    EXPECT_TRUE(store->Keys().empty());
    // DeleteAll empties the store but leaves it usable.
    store->SetInt("a", 4);
    EXPECT_EQ(store->GetInt("a"), 4);
}

INSTANTIATE_TEST_SUITE_P(Backings, PrefsStoreBoth, ::testing::Values(Backing::Memory, Backing::File),
                         [](const auto& info) { return info.param == Backing::Memory ? "Memory" : "File"; });

TEST(PrefsStoreFile, ValuesSurviveClosingAndReopening) {
    TempDir dir;
    // The "data" folder does not exist yet, so Open has to create it along with the file.
    fs::path file = dir / "data" / "prefs.db";  // the folder is made on open
    {
        auto store = PrefsStore::Open(file);
        EXPECT_FALSE(store->IsInMemory());
        store->SetInt("level", 17);
        store->SetFloat("volume", 0.75f);
        store->SetString("name", "player");
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
    }
    // Started after the first store is gone, so the error count covers the reopening alone.
    ScopedLogCapture capture;
    auto reopened = PrefsStore::Open(file);
    EXPECT_EQ(reopened->GetInt("level"), 17);
    EXPECT_EQ(reopened->GetFloat("volume"), 0.75f);
    EXPECT_EQ(reopened->GetString("name"), "player");
    EXPECT_FALSE(reopened->HasKey("gone"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    EXPECT_FALSE(reopened->MovedAsideTo());
}

// Both stores are open on one file throughout, so neither may answer from a copy kept in memory:
// each has to see what the other has just done.
TEST(PrefsStoreFile, EverySetIsCommittedAtOnce) {
    // A second connection sees each set without the writer closing or flushing anything.
    TempDir dir;
    auto writer = PrefsStore::Open(dir / "prefs.db");
    auto reader = PrefsStore::Open(dir / "prefs.db");
    writer->SetInt("coins", 250);
    EXPECT_EQ(reader->GetInt("coins"), 250);
    // Setting a string over the integer changes the kind, so the reader's GetInt now gives its
    // default -1.
    writer->SetString("coins", "x");
    EXPECT_EQ(reader->GetInt("coins", -1), -1);
    reader->DeleteAll();
    EXPECT_FALSE(writer->HasKey("coins"));
}

TEST(PrefsStoreFile, ValuesEditedOutOfRangeGiveTheDefaultWithAWarning) {
    TempDir dir;
    auto store = PrefsStore::Open(dir / "prefs.db");
    store->SetFloat("volume", 0.75f);
    store->SetFloat("big", 1.0f);
    store->SetInt("coins", 250);
    // The file is edited while the store is open. 1e300 is beyond the largest float, about 3.4e38,
    // and 5000000000 is beyond the 32-bit limit of 2147483647; 9007199254740993 is stored as an
    // integer but fits a float's range.
    RunSql(dir / "prefs.db",
           "UPDATE prefs SET value = 1e300 WHERE key = 'volume';"
           "UPDATE prefs SET value = 9007199254740993 WHERE key = 'big';"
           "UPDATE prefs SET value = 5000000000 WHERE key = 'coins';");
    ScopedLogCapture capture;
    EXPECT_EQ(store->GetFloat("volume", 0.5f), 0.5f);
    // The literal is rounded to float as well: 9007199254740993 is 2^53 + 1 and becomes 2^53. The
    // test asks for the nearest float, not the exact integer.
    EXPECT_EQ(store->GetFloat("big", 0.5f), 9007199254740993.0f) << "a big integer is still a float";
    EXPECT_EQ(store->GetInt("coins", 7), 7);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'volume' holds"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'coins' holds 5000000000"));
}

// One way to spoil a store: make receives the path where the store is about to be opened and puts
// something unusable there.
struct BrokenFileCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

class PrefsStoreBrokenFile : public ::testing::TestWithParam<BrokenFileCase> {};

// Whatever the damage, the old file must survive under a new name in the same folder, and a
// working, empty store must take its place on disk.
TEST_P(PrefsStoreBrokenFile, IsMovedAsideAndTheStoreStartsOnDefaults) {
    TempDir dir;
    fs::path file = dir / "prefs.db";
    GetParam().make(file);
    // Recorded before Open, which moves the entry away. A directory has no bytes to compare, so
    // the content check is skipped for it.
    bool wasDirectory = fs::is_directory(file);
    std::string before = wasDirectory ? "" : ReadFile(file);

    ScopedLogCapture capture;
    auto store = PrefsStore::Open(file);

    EXPECT_TRUE(capture.Contains(LogLevel::Error, file.string())) << "the error names the file";
    // The reason for the failure may itself span several lines, as with a long integrity report;
    // the log text still has to be a single line.
    for (const LogRecord& record : capture.Sink().Records())
        EXPECT_EQ(record.text.find('\n'), std::string::npos) << "one line: " << record.text;
    ASSERT_TRUE(store->MovedAsideTo());
    fs::path aside = *store->MovedAsideTo();
    EXPECT_EQ(aside.parent_path(), dir.Path());
    EXPECT_NE(aside.filename().string().find("prefs.db.broken-"), std::string::npos);
    ASSERT_TRUE(fs::exists(aside)) << "the broken file is kept";
    if (!wasDirectory) {
        EXPECT_TRUE(ReadFile(aside) == before) << "and kept unchanged";
    }

    EXPECT_FALSE(store->IsInMemory());
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_EQ(store->GetInt("level", 1), 1);
    store->SetInt("level", 3);
    // Closes the store first, so the value read next has to come from the new file.
    store.reset();
    EXPECT_EQ(PrefsStore::Open(file)->GetInt("level"), 3) << "the fresh file works";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsStoreBrokenFile,
    ::testing::Values(
        BrokenFileCase{"GarbageBytes",
                       [](const fs::path& f) {
                           std::string junk(5000, '\0');
                           // The seed is fixed, so the junk bytes are the same in every run.
                           std::mt19937 rng(7);
                           for (char& c : junk) c = static_cast<char>(rng());
                           WriteFile(f, junk);
                       }},
        BrokenFileCase{"TextFile", [](const fs::path& f) { WriteFile(f, "level=3\ncoins=100\n"); }},
        BrokenFileCase{
            "OtherDatabase",
            [](const fs::path& f) { RunSql(f, "CREATE TABLE scores(name TEXT, points INTEGER);"); }},
        BrokenFileCase{
            "WrongColumns",
            [](const fs::path& f) {
                // The table has the right name but lacks the kind column, so finding a table
                // called prefs is not enough to accept a file.
                RunSql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); PRAGMA user_version = 1;");
            }},
        BrokenFileCase{"DamagedPages",
                       [](const fs::path& f) {
                           {
                               // The inner scope closes the store before its bytes are read. 400
                               // values of 100 characters fill at least 40,000 bytes, enough for
                               // the offsets used below.
                               auto store = PrefsStore::Open(f);
                               for (int i = 0; i < 400; ++i)
                                   store->SetString("key" + std::to_string(i), std::string(100, 'v'));
                           }
                           std::string bytes = ReadFile(f);
                           ASSERT_GT(bytes.size(), 12000u);
                           // With 4096-byte pages the first page, which holds the file header and
                           // the schema, stays intact. The damage covers page two and most of page
                           // three, so the file still looks like a database at first.
                           for (size_t i = 4096; i < 12000; ++i) bytes[i] = static_cast<char>(i * 31);
                           WriteFile(f, bytes);
                       }},
        BrokenFileCase{"ScrambledCells",  // readable, but the integrity check reports many lines
                       [](const fs::path& f) {
                           {
                               auto store = PrefsStore::Open(f);
                               for (int i = 0; i < 400; ++i)
                                   store->SetString("key" + std::to_string(i), std::string(100, 'v'));
                           }
                           std::string bytes = ReadFile(f);
                           ASSERT_GT(bytes.size(), 6u * 4096);
                           // This is page six: 5 * 4096 = 20480, and 8 more bytes skip the header
                           // of a leaf page. The 32 bytes changed lie where such a page keeps its
                           // two-byte cell pointers. The formula alters every byte: b * 7 + 3
                           // equals b only if 6b + 3 is a multiple of 256, and that sum is odd.
                           for (size_t i = 5 * 4096 + 8; i < 5 * 4096 + 40; ++i)
                               bytes[i] = static_cast<char>(bytes[i] * 7 + 3);
                           WriteFile(f, bytes);
                       }},
        BrokenFileCase{"Directory", [](const fs::path& f) { fs::create_directories(f / "inside"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The "-wal" file has to follow the main file and keep its suffix after the new name, so the pair
// stays together.
TEST(PrefsStoreFile, StaleWalFilesAreMovedWithTheBrokenFile) {
    // A WAL left beside a replaced file would be replayed into the fresh store.
    TempDir dir;
    fs::path file = dir / "prefs.db";
    WriteFile(file, "not a database at all, but long enough to look like one............");
    WriteFile(file.string() + "-wal", "stale wal");
    ScopedLogCapture capture;
    auto store = PrefsStore::Open(file);
    ASSERT_TRUE(store->MovedAsideTo());
    EXPECT_EQ(ReadFile(store->MovedAsideTo()->string() + "-wal"), "stale wal");
    EXPECT_TRUE(store->Keys().empty());
}

// Three broken files appear in quick succession, so the names given to them must differ even when
// they are made almost at the same moment.
TEST(PrefsStoreFile, BrokenFilesNeverOverwriteEarlierOnes) {
    TempDir dir;
    fs::path file = dir / "prefs.db";
    ScopedLogCapture capture;
    for (int i = 0; i < 3; ++i) {
        WriteFile(file, "garbage " + std::to_string(i) + std::string(200, '#'));
        // The returned store is dropped at once, which closes it before the next round overwrites
        // its file with new garbage.
        PrefsStore::Open(file);
    }
    int broken = 0;
    // A moved "-wal" file carries the same ".broken-" mark, so it is left out to count one per
    // broken store.
    for (const fs::path& entry : fs::directory_iterator(dir.Path()))
        if (entry.filename().string().find(".broken-") != std::string::npos &&
            entry.filename().string().find("-wal") == std::string::npos)
            ++broken;
    EXPECT_EQ(broken, 3);
}

// The parent of the store path is an ordinary file, so neither folder nor database can be created.
// The store must still work, in memory, and must not touch the file in the way.
TEST(PrefsStoreFile, UncreatableFileFallsBackToMemoryWithAnError) {
    TempDir dir;
    WriteFile(dir / "blocker", "a file where the folder should be");
    ScopedLogCapture capture;
    auto store = PrefsStore::Open(dir / "blocker" / "prefs.db");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, (dir / "blocker" / "prefs.db").string()));
    EXPECT_TRUE(store->IsInMemory());
    store->SetInt("level", 2);
    EXPECT_EQ(store->GetInt("level"), 2);
    EXPECT_EQ(ReadFile(dir / "blocker"), "a file where the folder should be");
}

TEST(PrefsStoreFile, ASaveThatCannotBeReachedIsLeftAloneWithOneError) {
    // The store is a link to a save on a drive that is not there: nothing can be read, nothing is broken.
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    // The link's target folder does not exist, so opening through it fails although the link
    // itself is there. Moving the link aside would cut the player off from a save that may come
    // back.
    fs::create_symlink(dir / "unmounted" / "prefs.db", file);
    ScopedLogCapture capture;
    auto store = PrefsStore::Open(file);
    EXPECT_FALSE(store->MovedAsideTo());
    EXPECT_TRUE(fs::is_symlink(file)) << "the link stays where it is";
    EXPECT_TRUE(store->IsInMemory());
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Preferences file " + file.string() + " cannot be used ("));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(store->GetInt("level", 1), 1);
    store->SetInt("level", 2);
    EXPECT_EQ(store->GetInt("level"), 2);
}

// The static calls reach whichever store is installed at the moment. The store has to outlive the
// ScopedPrefs that refers to it, hence the inner block.
TEST(PrefsFacade, GoesThroughTheInstalledStoreAndFailsLoudlyWithoutOne) {
    auto store = PrefsStore::InMemory();
    {
        ScopedPrefs installed(*store);
        Prefs::SetInt("i", 3);
        Prefs::SetFloat("f", 0.5f);
        Prefs::SetString("s", "text");
        EXPECT_EQ(Prefs::GetInt("i"), 3);
        EXPECT_EQ(Prefs::GetFloat("f"), 0.5f);
        EXPECT_EQ(Prefs::GetString("s"), "text");
        EXPECT_TRUE(Prefs::HasKey("i"));
        Prefs::DeleteKey("i");
        EXPECT_EQ(Prefs::Keys(), (std::vector<std::string>{"f", "s"}));
        Prefs::DeleteAll();
        EXPECT_TRUE(Prefs::Keys().empty());
    }
    EXPECT_EQ(Prefs::Current(), nullptr);
    ScopedLogCapture capture;
    // With no store installed a set is dropped and a get returns its default, here 8; the problem
    // shows up in the log and not as a crash.
    Prefs::SetInt("i", 1);
    EXPECT_EQ(Prefs::GetInt("i", 8), 8);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no preferences store"));
}

namespace {

// A saved game as a player has it: a few values, committed and closed.
void WriteSave(const fs::path& file) {
    auto store = PrefsStore::Open(file);
    store->SetInt("quillo.level", 49);
    store->SetFloat("volume", 0.5f);
    store->SetString("firstLaunch", "1700000000");
}

// The bytes of the store file and its side files, to prove nothing was written.
std::string Snapshot(const TempDir& dir) {
    std::vector<fs::path> entries(fs::directory_iterator(dir.Path()), fs::directory_iterator{});
    // Sorting makes two snapshots comparable, because a folder is listed in no fixed order.
    std::sort(entries.begin(), entries.end());
    std::string all;
    for (const fs::path& entry : entries)
        if (fs::is_regular_file(entry)) all += entry.filename().string() + "=" + ReadFile(entry) + ";";
    return all;
}

// The capture must be new and started before the store was opened, since exactly one warning is
// expected. The helper also sets the level to 50, so a caller that finds 49 on disk afterwards
// knows the write stayed in memory.
void ExpectSaveReadOnMemory(PrefsStore& store, const fs::path& file, const ScopedLogCapture& capture) {
    EXPECT_EQ(store.GetInt("quillo.level"), 49) << "the saved progress is read, not reset to level 1";
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    EXPECT_EQ(store.GetString("firstLaunch"), "1700000000");
    EXPECT_TRUE(store.IsInMemory());
    EXPECT_EQ(store.ReadOnlySource(), file);
    EXPECT_FALSE(store.MovedAsideTo()) << "a readable store is never moved aside";
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "will not be kept"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    // This run's progress lives in memory only.
    store.SetInt("quillo.level", 50);
    EXPECT_EQ(store.GetInt("quillo.level"), 50);
}

}  // namespace

TEST(PrefsStoreReadOnly, AStoreThatMayNotBeWrittenIsReadIntoMemoryWithOneWarning) {
    // The hook stands for a file of another user or a read-only disk (root may write any file).
    TempDir dir;
    fs::path file = dir / "prefs.db";
    WriteSave(file);
    const std::string before = Snapshot(dir);
    {
        ScopedLogCapture capture;
        // The last option, true, makes the store treat the file as one it may not write, so this
        // path can be tested under any user.
        auto store = PrefsStore::Open(file, PrefsOpenOptions{PrefsSync::Normal, true});
        ExpectSaveReadOnMemory(*store, file, capture);
    }
    EXPECT_EQ(Snapshot(dir), before) << "nothing in the folder changed";
    // A normal start afterwards finds 49, not the 50 set during the run in memory.
    EXPECT_EQ(PrefsStore::Open(file)->GetInt("quillo.level"), 49);
}

// A run killed after a commit: level 61 is in the WAL, not yet in the main file.
static void LeaveACommitInTheJournal(const fs::path& file) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = PrefsStore::Open(file);
        store->SetInt("quillo.level", 61);
        // _exit runs no destructors, so the store is not closed. A normal close would let SQLite
        // copy the journal into the main file and delete it.
        _exit(0);  // no close, no checkpoint
    }
    int status = 0;
    // Waiting for the child ensures that its commit is complete before the caller opens the file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(fs::exists(file.string() + "-wal"));
}

TEST(PrefsStoreReadOnly, CommitsLeftInTheJournalByAKilledRunAreRead) {
    TempDir dir;
    fs::path file = dir / "prefs.db";
    WriteSave(file);
    ASSERT_NO_FATAL_FAILURE(LeaveACommitInTheJournal(file));
    ScopedLogCapture capture;
    auto store = PrefsStore::Open(file, PrefsOpenOptions{PrefsSync::Normal, true});
    // The main file still says 49, so 61 proves that the journal was read too.
    EXPECT_EQ(store->GetInt("quillo.level"), 61);
    EXPECT_EQ(store->ReadOnlySource(), file);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

// Here the commit of level 61 exists but cannot be reached. The store falls back to the main
// file's 49 and has to say so, rather than pass off the old value as the latest.
TEST(PrefsStoreReadOnly, AJournalThatCannotBeReadWithoutItsIndexIsSaidToHideTheLastProgress) {
    TempDir dir;
    fs::path file = dir / "prefs.db";
    WriteSave(file);
    ASSERT_NO_FATAL_FAILURE(LeaveACommitInTheJournal(file));
    // The index file cannot be made, as in a read-only folder (root could make it there).
    fs::remove(file.string() + "-shm");
    // A link into a folder that does not exist blocks the index for any user: the name is taken,
    // and creating a file through it fails.
    fs::create_symlink(dir / "no-such-folder" / "index", file.string() + "-shm");
    ScopedLogCapture capture;
    auto store = PrefsStore::Open(file, PrefsOpenOptions{PrefsSync::Normal, true});
    EXPECT_EQ(store->GetInt("quillo.level"), 49) << "the main file's values";
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "killed")) << "the hidden progress is reported";
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "is not shown"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

// Being unwritable does not protect a file that is no database: it is moved aside with its bytes
// intact, and no read-only source is reported.
TEST(PrefsStoreReadOnly, AnUnreadableStoreThatMayNotBeWrittenIsStillMovedAside) {
    TempDir dir;
    fs::path file = dir / "prefs.db";
    WriteFile(file, "level=3, not a database" + std::string(200, '#'));
    ScopedLogCapture capture;
    auto store = PrefsStore::Open(file, PrefsOpenOptions{PrefsSync::Normal, true});
    ASSERT_TRUE(store->MovedAsideTo());
    EXPECT_EQ(ReadFile(*store->MovedAsideTo()), "level=3, not a database" + std::string(200, '#'));
    EXPECT_FALSE(store->ReadOnlySource());
}

// The two flags choose which write permissions are taken away before the store is opened.
struct ReadOnlyCase {
    const char* name;
    bool fileReadOnly;
    bool folderReadOnly;
};
// GoogleTest calls this to print the parameter; without it a failure would show the raw bytes of
// the struct.
void PrintTo(const ReadOnlyCase& c, std::ostream* os) {
    *os << c.name;
}

class PrefsStoreRealReadOnly : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(PrefsStoreRealReadOnly, IsReadIntoMemoryWithOneWarning) {
    // Permission bits do not hold root back, so the store would open normally and the expected
    // warning would not come.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write a read-only file; tests/programs/data_folder.sh runs this case as "
                        "another user";
    TempDir dir;
    fs::path file = dir / "prefs.db";
    WriteSave(file);
    const std::string before = Snapshot(dir);
    if (GetParam().fileReadOnly) fs::permissions(file, fs::perms::owner_read);
    // Read and execute still let the owner list and enter the folder, but no file can be created
    // in it, the journal and its index included.
    if (GetParam().folderReadOnly) fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    {
        ScopedLogCapture capture;
        auto store = PrefsStore::Open(file);
        ExpectSaveReadOnMemory(*store, file, capture);
    }
    // Write permission on the folder is needed before its entries can be removed. The helper above
    // uses EXPECT alone, so a failed check still reaches these two lines.
    fs::permissions(dir.Path(), fs::perms::owner_all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Snapshot(dir), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsStoreRealReadOnly,
                         ::testing::Values(ReadOnlyCase{"File", true, false},
                                           ReadOnlyCase{"Folder", false, true},
                                           ReadOnlyCase{"Both", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LaterVersionCase {
    const char* name;
    const char* sql;  // run on a saved store
};
void PrintTo(const LaterVersionCase& c, std::ostream* os) {
    *os << c.name;
}

class PrefsStoreLaterVersion : public ::testing::TestWithParam<LaterVersionCase> {};

// A file changed by a later version counts neither as broken nor as read-only: known rows are
// read, writes go to the file, and unknown rows, tables and version numbers survive.
TEST_P(PrefsStoreLaterVersion, ReadsTheRowsItKnowsAndLeavesTheRest) {
    TempDir dir;
    fs::path file = dir / "prefs.db";
    WriteSave(file);
    // Runs while no store is open, so the next Open meets the changed file from the start.
    RunSql(file, GetParam().sql);
    {
        ScopedLogCapture capture;
        auto store = PrefsStore::Open(file);
        EXPECT_FALSE(store->MovedAsideTo());
        EXPECT_FALSE(store->IsInMemory());
        EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
        EXPECT_EQ(store->GetInt("quillo.level"), 49);
        EXPECT_EQ(store->GetString("firstLaunch"), "1700000000");
        store->SetInt("quillo.level", 50);
    }
    // Our write landed; what the later version added is still there.
    EXPECT_EQ(PrefsStore::Open(file)->GetInt("quillo.level"), 50);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Returns the first column of the first row, or -1 when there is no row or the statement did
    // not compile, so a failed query cannot pass for a count of zero.
    auto count = [&](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), SQLITE_OK) << sql;
        int n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return n;
    };
    EXPECT_EQ(count("SELECT count(*) FROM prefs WHERE key = 'later.kind'"), 1);
    // The version is at least 1 in every case; the exact 3 is checked below for the one case that
    // sets it.
    EXPECT_GE(count("PRAGMA user_version"), 1);
    const std::string name = GetParam().name;
    // The extra checks depend on the case names, so renaming a case would silently skip its check.
    if (name == "ExtraTable") {
        EXPECT_EQ(count("SELECT count(*) FROM achievements"), 1);
    }
    if (name == "NewerVersion") {
        EXPECT_EQ(count("PRAGMA user_version"), 3) << "the version is the later one's, not set back";
    }
    sqlite3_close(db);
}

// Each statement adds a 'later.kind' row, which the test looks for after the store has written.
// ExtraColumn lists its columns because the table has four by then and three values are given.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsStoreLaterVersion,
    ::testing::Values(
        LaterVersionCase{"NewerVersion",
                         "PRAGMA user_version = 3; INSERT INTO prefs VALUES('later.kind', 4, x'0102');"},
        LaterVersionCase{"ExtraTable",
                         "CREATE TABLE achievements(name TEXT); INSERT INTO achievements VALUES('first');"
                         "INSERT INTO prefs VALUES('later.kind', 3, 'x');"},
        LaterVersionCase{"ExtraColumn",
                         "ALTER TABLE prefs ADD COLUMN changed INTEGER DEFAULT 0;"
                         "INSERT INTO prefs(key, kind, value) VALUES('later.kind', 1, 1);"}),
    [](const auto& info) { return std::string(info.param.name); });

// The read field picks the getter the test uses, which is the one the row's name suggests, even
// where the stored kind is unknown.
struct WrongTypeCase {
    const char* name;
    const char* sql;  // sets key 'k'
    PrefsKind read;
};
void PrintTo(const WrongTypeCase& c, std::ostream* os) {
    *os << c.name;
}

class PrefsStoreWrongType : public ::testing::TestWithParam<WrongTypeCase> {};

TEST_P(PrefsStoreWrongType, GivesTheDefaultWithOneWarningNamingTheKey) {
    TempDir dir;
    fs::path file = dir / "prefs.db";
    WriteSave(file);
    RunSql(file, GetParam().sql);
    auto store = PrefsStore::Open(file);
    // Opening comes first, so only warnings caused by the reads are counted.
    ScopedLogCapture capture;
    // The second read has to give the default again without a second warning.
    for (int i = 0; i < 2; ++i) {
        switch (GetParam().read) {
            case PrefsKind::Int:
                EXPECT_EQ(store->GetInt("k", 7), 7);
                break;
            case PrefsKind::Float:
                EXPECT_EQ(store->GetFloat("k", 7.5f), 7.5f);
                break;
            case PrefsKind::String:
                EXPECT_EQ(store->GetString("k", "d"), "d");
                break;
        }
    }
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u) << "once per key, not per read";
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'k'"));
    // These texts repeat the defaults passed in the switch above; change one and the other has to
    // follow.
    const char* shown = GetParam().read == PrefsKind::Int     ? "using the default 7"
                        : GetParam().read == PrefsKind::Float ? "using the default 7.5"
                                                              : "using the default \"d\"";
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, shown)) << "the warning names the value used";
    EXPECT_EQ(store->GetInt("quillo.level"), 49) << "the other values stand";
}

// The values are key, kind and value, where kinds 1, 2 and 3 stand for int, float and string. Most
// rows have a known kind with a value of another type; two have a kind the store does not know, 9
// and the text 'int'. In the last row the number 12 must not be turned into "12".
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsStoreWrongType,
    ::testing::Values(
        WrongTypeCase{"TextInIntRow", "INSERT INTO prefs VALUES('k', 1, 'twelve')", PrefsKind::Int},
        WrongTypeCase{"DecimalInIntRow", "INSERT INTO prefs VALUES('k', 1, 1.5)", PrefsKind::Int},
        WrongTypeCase{"BinaryInIntRow", "INSERT INTO prefs VALUES('k', 1, x'00ff')", PrefsKind::Int},
        WrongTypeCase{"NullInIntRow", "INSERT INTO prefs VALUES('k', 1, NULL)", PrefsKind::Int},
        WrongTypeCase{"UnknownKind", "INSERT INTO prefs VALUES('k', 9, 3)", PrefsKind::Int},
        WrongTypeCase{"TextKind", "INSERT INTO prefs VALUES('k', 'int', 3)", PrefsKind::Int},
        WrongTypeCase{"TextInFloatRow", "INSERT INTO prefs VALUES('k', 2, 'half')", PrefsKind::Float},
        WrongTypeCase{"NumberInStringRow", "INSERT INTO prefs VALUES('k', 3, 12)", PrefsKind::String}),
    [](const auto& info) { return std::string(info.param.name); });

#pragma once
// The persistent key-value preferences store: int32, float32 and string values, one SQLite row per key with
// its kind. Every set is its own committed transaction, so a crash never loses a value the game was told is
// saved and never leaves a torn file. Several sets that belong together (one player action) go into one
// transaction with a PrefsTransaction scope: none of them is on disk until the outermost scope ends. Only a
// file that cannot be read as a store is moved aside (never deleted) and the store starts empty, so the game
// runs on its defaults. A store that can be read but not written (a read-only file or folder, a file of
// another user) is copied into memory with one warning: the saved progress is kept, this run's is not. A
// full or failing disk is no broken file: the store is read the same way, or, when nothing can be read,
// runs in memory on defaults with one error, and the file stays where it is. A store of a newer version, or
// with tables of its own, is used for the rows this version knows; the rest is left alone. A run of failing
// reads or writes is one error, then counted until they work again.
//
// Main-thread API. Reads and writes go straight to the database (no cache), so two stores on one file see
// each other's committed writes.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PrefsKind { Int = 1, Float = 2, String = 3 };

// How hard each commit is pushed to disk. Normal (WAL): a commit survives a crash of the game and the file is
// never torn; a power cut may lose the last commits. Full: an fsync per set, so those survive too. Normal is
// the default: Full measured about 8 times slower per set here (bench/prefs_bench), beyond our write budget.
enum class PrefsSync { Normal, Full };

struct PrefsOpenOptions {
    PrefsSync sync = PrefsSync::Normal;
    // Tests: take the path of a file that may not be written, whatever its permissions (root may write any).
    bool readOnly = false;
};

class PrefsStore {
  public:
    // A store that lives only as long as the object; for tests.
    static std::unique_ptr<PrefsStore> InMemory();
    // Opens (or creates) the store file, making its folder when missing. Never fails: a file that is no store
    // is moved aside with an error naming it; when even a fresh file cannot be made, the store runs in
    // memory.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file,
                                            PrefsSync sync = PrefsSync::Normal);
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file,
                                            const PrefsOpenOptions& options);

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // A missing key, or a key holding another kind, gives the default. A row of the wanted kind whose value
    // has the wrong type, or a row of an unknown kind, also gives the default, with a warning naming the key.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    bool HasKey(std::string_view key) const;
    // The kind stored under the key, if any (lets callers tell a kind mismatch from a missing key).
    std::optional<PrefsKind> KindOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Every key, sorted.
    std::vector<std::string> Keys() const;

    // One transaction around several writes; PrefsTransaction is the way to use these. Scopes nest: an inner
    // one joins the outer one, and everything commits when the outermost ends. Ending any scope with
    // `commit` false (a scope left by an exception) rolls the whole transaction back at its end.
    void BeginTransaction();
    void EndTransaction(bool commit);
    bool InTransaction() const;

    // Writes (sets and deletes) made since the store opened, committed or not.
    std::int64_t WriteCount() const;
    // Test hook: the process is killed (SIGKILL, nothing flushed or closed) right after its Nth write
    // returns: outside a transaction once that write is committed, inside one before its commit. The
    // environment variable CUBEPUZZLE_KILL_AFTER_WRITE=N sets it when a store file opens. nullopt disarms it.
    void KillAfterWrite(std::optional<std::int64_t> n);

    bool IsInMemory() const;
    // The store file; empty for an in-memory store.
    const std::filesystem::path& File() const;
    // Where an unusable file found at open was moved, if that happened.
    const std::optional<std::filesystem::path>& MovedAsideTo() const;
    // The file the values were read from when it could not be written (the store then runs in memory).
    const std::optional<std::filesystem::path>& ReadOnlySource() const;

  private:
    struct Impl;
    explicit PrefsStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace engine

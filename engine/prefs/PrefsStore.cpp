#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <set>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Marks the file as ours. A later version may add tables, columns or kinds: this one reads the rows it knows
// and leaves the rest alone. A database without our table is not a store and is moved aside.
constexpr int SchemaVersion = 1;
constexpr const char* CreateSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version = 1;";

std::string DbError(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

// A failure of the disk or the system, not of the file's content: a full disk, an I/O error, a journal or
// index file that cannot be made. Such a file is kept where it is; only one that is no store is moved aside.
bool IsDiskFailure(int code) {
    switch (code & 0xff) {
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return true;
        default:
            return false;
    }
}

// The error of a disk failure with what the system said ("disk I/O error: No space left on device").
std::string DiskError(sqlite3* db) {
    std::string error = DbError(db);
    if (const int code = db ? sqlite3_system_errno(db) : 0; code != 0)
        error += std::string(": ") + std::strerror(code);
    return error;
}

// A column shown in a message: its text, or NULL.
std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string("NULL");
}

// How a stored value's type reads in a warning.
const char* TypeName(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "a whole number";
        case SQLITE_FLOAT:
            return "a decimal";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "binary data";
        default:
            return "NULL";
    }
}

// SQLite's reports span lines; a log line stays one: each run of line breaks becomes "; ".
std::string OneLine(const std::string& text) {
    std::string out;
    bool lineBreak = false;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            lineBreak = true;
            continue;
        }
        if (lineBreak && !out.empty()) out += "; ";
        lineBreak = false;
        out += c;
    }
    return out;
}

// A float as a message shows it: the shortest text that reads back as the same value.
std::string FloatText(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    for (int digits = 1; digits < 9; ++digits) {
        char shorter[32];
        std::snprintf(shorter, sizeof shorter, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(shorter, nullptr) == value) return shorter;
    }
    return buffer;
}

// SQLite binds a null text pointer as NULL, and an empty std::string_view may have one: "" stays text.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        error = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        return false;
    }
    return true;
}

// Runs a one-row query and hands back the first column as text ("" when there is no row).
bool QueryText(sqlite3* db, const char* sql, std::string& out, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        error = DbError(db);
        return false;
    }
    int rc = sqlite3_step(stmt);
    out.clear();
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        if (text) out = reinterpret_cast<const char*>(text);
    }
    bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    if (!ok) error = DbError(db);
    sqlite3_finalize(stmt);
    return ok;
}

// "file:" URI of a path, so that query parameters (mode=ro, immutable=1) can be given.
std::string FileUri(const std::filesystem::path& file, const char* parameters) {
    std::string uri = "file:";
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    for (char c : (ec ? file : absolute).string()) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri + "?" + parameters;
}

// Why the store file may not be written, or "" when it may (or when the folder is missing or no folder, which
// the normal open reports as the error it is). Root passes access(2) for any file on a writable disk.
std::string WriteBlocker(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) return {};
    if (fs::exists(fs::symlink_status(file, ec)) && !fs::is_directory(file, ec) &&
        ::access(file.c_str(), W_OK) != 0)
        return std::string("the file is not writable: ") + std::strerror(errno);
    // The WAL journal and its index are files beside the store: a read-only folder blocks every write.
    if (::access(folder.c_str(), W_OK) != 0)
        return "its folder " + folder.string() + " is not writable: " + std::strerror(errno);
    return {};
}

std::string TimestampSuffix() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &utc);
    return buffer;
}

// Renames the file (and its WAL side files, which would otherwise be replayed into the fresh database) to
// "<name>.broken-<UTC time>", adding a counter if that name is taken. Returns the new main file name.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) {
    namespace fs = std::filesystem;
    std::string base = file.string() + ".broken-" + TimestampSuffix();
    fs::path target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n) target = base + "-" + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        fs::path from = file.string() + side;
        if (fs::exists(fs::symlink_status(from, ec))) fs::rename(from, target.string() + side, ec);
    }
    return target;
}

// The store file and its side files that are not there yet.
std::vector<std::filesystem::path> MissingStoreFiles(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> missing;
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::path path = file.string() + suffix;
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) missing.push_back(path);
    }
    return missing;
}

// An open that failed on a full disk leaves files behind that hold nothing of the player's: an empty store
// file, and side files (a journal would read as one a killed run left). Those it made go again; a store file
// with bytes in it stays.
void RemoveMadeFiles(const std::filesystem::path& file, const std::vector<std::filesystem::path>& made) {
    std::error_code ec;
    for (const std::filesystem::path& path : made) {
        if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) continue;
        if (path == file && (std::filesystem::file_size(path, ec) != 0 || ec)) continue;
        std::filesystem::remove(path, ec);
    }
}

}  // namespace

struct PrefsStore::Impl {
    sqlite3* db = nullptr;
    std::filesystem::path file;
    std::optional<std::filesystem::path> movedAside;
    std::optional<std::filesystem::path> readOnlySource;
    mutable std::set<std::string, std::less<>> warnedKeys;  // one warning per damaged key and run
    int failedWrites = 0;                                   // in a row, since the last one that worked
    mutable int failedReads = 0;                            // the same for reads
    sqlite3_stmt* setStmt = nullptr;
    sqlite3_stmt* getStmt = nullptr;
    sqlite3_stmt* deleteStmt = nullptr;
    sqlite3_stmt* deleteAllStmt = nullptr;
    sqlite3_stmt* keysStmt = nullptr;
    int transactionDepth = 0;
    bool transactionOpen = false;    // BEGIN succeeded: the writes wait for the outermost end
    bool transactionFailed = false;  // a scope ended without committing: the outermost end rolls back
    std::int64_t writes = 0;
    bool walNotRead = false;  // a read-only copy made without the journal a killed run left
    std::optional<std::int64_t> killAfter;

    ~Impl() { Close(); }

    void Close() {
        if (transactionOpen && db) {
            // A store going while a scope is still open: what the scope wrote is kept.
            Log::Warning("Preferences (" + Where() + "): closed inside a transaction; committing it");
            std::string error;
            if (!Exec(db, "COMMIT", error))
                Log::Error("Preferences (" + Where() + "): commit failed: " + error);
        }
        transactionOpen = false;
        transactionDepth = 0;
        for (sqlite3_stmt** stmt : {&setStmt, &getStmt, &deleteStmt, &deleteAllStmt, &keysStmt}) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
        }
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    bool Prepare(std::string& error) {
        struct {
            sqlite3_stmt** stmt;
            const char* sql;
        } statements[] = {
            {&setStmt,
             "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
             "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
            {&getStmt, "SELECT kind, value FROM prefs WHERE key = ?1"},
            {&deleteStmt, "DELETE FROM prefs WHERE key = ?1"},
            {&deleteAllStmt, "DELETE FROM prefs"},
            {&keysStmt, "SELECT key FROM prefs ORDER BY key"},
        };
        for (auto& s : statements) {
            if (sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
                error = DbError(db);
                return false;
            }
        }
        return true;
    }

    // Checks that the open database is a usable store (ours, or a later version's), making the table in a new
    // one when `create`. An empty database that may not be created in counts as a store without rows.
    bool Validate(std::string& error, bool create) {
        std::string tables;
        if (!QueryText(db, "SELECT group_concat(name) FROM sqlite_master WHERE type = 'table'", tables,
                       error))
            return false;
        std::string version;
        if (!QueryText(db, "PRAGMA user_version", version, error)) return false;
        if (tables.empty() && version == "0") return create ? Exec(db, CreateSchema, error) : true;
        std::string hasPrefs;
        if (!QueryText(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                       hasPrefs, error))
            return false;
        if (hasPrefs != "1") {
            error = "not a preferences store (tables '" + tables + "', version " + version + ")";
            return false;
        }
        std::string columns;
        if (!QueryText(
                db, "SELECT count(*) FROM pragma_table_info('prefs') WHERE name IN ('key', 'kind', 'value')",
                columns, error))
            return false;
        if (columns != "3") {
            std::string all;
            QueryText(db, "SELECT group_concat(name) FROM pragma_table_info('prefs')", all, error);
            error = "unexpected columns '" + all + "'";
            return false;
        }
        if (std::atoll(version.c_str()) > SchemaVersion)
            Log::Info("Preferences file " + file.string() + " is from a newer version of the game (" +
                      version + "); using the values this version knows and leaving the rest as they are");
        std::string check;
        if (!QueryText(db, "PRAGMA quick_check", check, error)) return false;
        if (check != "ok") {
            error = "integrity check failed: " + OneLine(check);
            return false;
        }
        return true;
    }

    // Unusable: no store (the caller may move it aside). Busy: held by another process. ReadOnly: may not be
    // written. DiskFailure: a full disk or an I/O error; the file may still be read.
    enum class OpenOutcome { Ok, Unusable, Busy, ReadOnly, DiskFailure };

    OpenOutcome OpenFile(PrefsSync sync, std::string& error) {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            // A path that cannot be opened at all (a folder, say) is moved aside; a disk that fails is not.
            const bool disk = (rc & 0xff) == SQLITE_IOERR || (rc & 0xff) == SQLITE_FULL;
            error = disk ? DiskError(db) : DbError(db);
            Close();
            return disk ? OpenOutcome::DiskFailure : OpenOutcome::Unusable;
        }
        sqlite3_busy_timeout(db, 2000);
        // A file that fails validation must be moved aside exactly as found: no checkpoint into it on close.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (sqlite3_db_readonly(db, "main") == 1) {
            // access(2) said yes, SQLite says no (a read-only disk): read it like any other read-only store.
            error = "the file is read-only";
            Close();
            return OpenOutcome::ReadOnly;
        }
        std::string mode;
        // Validate before switching to WAL: the switch rewrites the header of a file that may not be ours.
        bool ok =
            Validate(error, true) && QueryText(db, "PRAGMA journal_mode = WAL", mode, error) &&
            Exec(db, sync == PrefsSync::Full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL",
                 error) &&
            Prepare(error);
        if (ok) {
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
            return OpenOutcome::Ok;
        }
        // Another process holding the file, or a disk that fails, is no reason to throw its data aside.
        int code = sqlite3_errcode(db) & 0xff;
        if (IsDiskFailure(code)) error = DiskError(db);
        Close();
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return OpenOutcome::Busy;
        return IsDiskFailure(code) ? OpenOutcome::DiskFailure : OpenOutcome::Unusable;
    }

    // Reads a store that may not be written into a fresh in-memory store; `rows` gets the number copied.
    // Ok, Unusable (not a store: the caller may move it aside), Busy or DiskFailure (nothing could be read).
    OpenOutcome OpenReadOnlyCopy(int& rows, std::string& error) {
        sqlite3* source = nullptr;
        // Without a WAL beside it (a clean close) the main file holds everything: immutable=1 reads it and
        // touches nothing in the folder. A WAL left by a killed run holds the last commits: mode=ro reads it,
        // which needs its index file; when the folder does not let SQLite make one, the main file alone.
        std::error_code ec;
        const bool hasWal = std::filesystem::exists(file.string() + "-wal", ec);
        std::vector<const char*> attempts = {"immutable=1"};
        if (hasWal) attempts.insert(attempts.begin(), "mode=ro");
        walNotRead = false;
        int lastCode = SQLITE_OK;
        for (const char* parameters : attempts) {
            walNotRead = hasWal && std::string_view(parameters) == "immutable=1";
            int rc = sqlite3_open_v2(FileUri(file, parameters).c_str(), &source,
                                     SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            if (rc == SQLITE_OK) {
                sqlite3_busy_timeout(source, 2000);
                std::swap(db, source);  // Validate works on `db`
                bool valid = Validate(error, false);
                std::swap(db, source);
                if (valid) break;
                rc = sqlite3_errcode(source);
            } else {
                error = DbError(source);
            }
            if (IsDiskFailure(rc)) error = DiskError(source);
            sqlite3_close(source);
            source = nullptr;
            int code = rc & 0xff;
            lastCode = code;
            if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return OpenOutcome::Busy;
            if (!IsDiskFailure(code)) return OpenOutcome::Unusable;
        }
        if (!source) return IsDiskFailure(lastCode) ? OpenOutcome::DiskFailure : OpenOutcome::Unusable;
        if (!OpenMemory()) {
            sqlite3_close(source);
            error = "no memory for a copy";
            return OpenOutcome::Busy;  // not the file's fault: never move it aside for this
        }
        rows = 0;
        sqlite3_stmt* select = nullptr;
        std::string hasPrefs;
        bool copyFailed = false;  // the in-memory side, which is no fault of the file
        bool ok =
            QueryText(source, "SELECT count(*) FROM sqlite_master WHERE name = 'prefs'", hasPrefs, error);
        if (ok && hasPrefs == "1") {
            ok = sqlite3_prepare_v2(source, "SELECT key, kind, value FROM prefs", -1, &select, nullptr) ==
                 SQLITE_OK;
            sqlite3_stmt* insert = nullptr;
            ok = ok &&
                 sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)",
                                    -1, &insert, nullptr) == SQLITE_OK;
            int rc = SQLITE_DONE;
            while (ok && (rc = sqlite3_step(select)) == SQLITE_ROW) {
                // The values keep their stored types, so a damaged one is still reported when read.
                for (int i = 0; i < 3; ++i)
                    sqlite3_bind_value(insert, i + 1, sqlite3_column_value(select, i));
                ok = sqlite3_step(insert) == SQLITE_DONE;
                copyFailed = !ok;
                sqlite3_reset(insert);
                if (ok) ++rows;
            }
            if (ok && rc != SQLITE_DONE) ok = false;
            sqlite3_finalize(insert);
        }
        // A read that fails on the disk says nothing of the file.
        sqlite3* failed = copyFailed ? db : source;
        const int code = ok ? SQLITE_OK : copyFailed ? SQLITE_NOMEM : sqlite3_errcode(source);
        if (!ok) error = IsDiskFailure(code) ? DiskError(failed) : DbError(failed);
        sqlite3_finalize(select);
        sqlite3_close(source);
        if (!ok) {
            Close();
            return IsDiskFailure(code) ? OpenOutcome::DiskFailure : OpenOutcome::Unusable;
        }
        return OpenOutcome::Ok;
    }

    // The file the messages name: the store's, the read-only one it was copied from, or ":memory:".
    std::string Where() const {
        if (!file.empty()) return file.string();
        return readOnlySource ? readOnlySource->string() + " (read-only copy)" : std::string(":memory:");
    }

    // Warns once per key about a row the store cannot give back, naming what the caller gets instead (its
    // default, or nothing when only the kind was asked). `shown` makes that text only when it is needed.
    template <class Shown>
    void ReportDamaged(std::string_view key, std::string_view what, const Shown& shown) const {
        if (!warnedKeys.emplace(key).second) return;
        const std::string defaultText = shown();
        Log::Warning("Preferences (" + Where() + "): '" + std::string(key) + "' " + std::string(what) +
                     (defaultText.empty() ? "; read as missing" : "; using the default " + defaultText));
    }

    bool OpenMemory() {
        std::string error;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
                SQLITE_OK &&
            Exec(db, CreateSchema, error) && Prepare(error))
            return true;
        Log::Error("Preferences: cannot create an in-memory store: " + (error.empty() ? DbError(db) : error));
        Close();
        return false;
    }

    // What a run of failures on one side (reads or writes) is called in the log.
    struct FailureRun {
        const char* doing;  // "writing"
        const char* one;    // "write"
        const char* lost;   // what the failed ones came to
    };
    static constexpr FailureRun Writes{"writing", "write", "were not saved"};
    static constexpr FailureRun Reads{"reading", "read", "gave the caller's default"};

    // A full disk, or a file that goes bad while the game runs, fails every step the game takes, many a
    // level: the first failure is the error naming the file and key, the next ones are only counted, and
    // the first step that works again says so once. The game goes on.
    void ReportStep(int& failed, const FailureRun& run, bool ok, std::string_view what,
                    std::string_view key) const {
        if (ok) {
            // Reads and writes are hot: nothing is built for a step that works.
            if (failed > 0)
                Log::Info("Preferences (" + Where() + "): " + run.doing + " works again; " +
                          std::to_string(failed) + " " + run.one + "(s) failed meanwhile and " + run.lost);
            failed = 0;
            return;
        }
        if (failed++ > 0) return;
        Log::Error("Preferences (" + Where() + "): " + std::string(what) + " '" + std::string(key) +
                   "' failed: " + DbError(db) + "; later failed " + run.one + "s are not logged until " +
                   run.doing + " works again");
    }

    void ReportRead(bool ok, std::string_view what, std::string_view key) const {
        ReportStep(failedReads, Reads, ok, what, key);
    }

    // Inside a transaction only its commit tells whether writing works.
    void ReportWrite(bool ok, std::string_view what, std::string_view key) {
        if (ok && transactionOpen) return;
        ReportStep(failedWrites, Writes, ok, what, key);
    }

    template <class Shown>
    void ReportOutOfRange(std::string_view key, const std::string& value, std::string_view kind,
                          const Shown& shown) const {
        Log::Warning("Preferences (" + Where() + "): '" + std::string(key) + "' holds " + value +
                     ", out of range for " + std::string(kind) + "; using the default " + shown());
    }

    // Counts a write and fires the kill test hook when it is armed for this one.
    void AfterWrite() {
        ++writes;
        if (killAfter && writes == *killAfter) {
            std::fprintf(stderr, "Preferences: killed after write %lld%s\n", static_cast<long long>(writes),
                         transactionOpen ? " (inside a transaction, before its commit)" : "");
            std::fflush(stderr);
            std::raise(SIGKILL);
        }
    }

    void Begin() {
        if (transactionDepth++ > 0 || !db) return;
        transactionFailed = false;
        std::string error;
        // IMMEDIATE takes the write lock now, so no write of the scope can find the file busy halfway.
        transactionOpen = Exec(db, "BEGIN IMMEDIATE", error);
        if (!transactionOpen)
            Log::Error("Preferences (" + Where() + "): cannot start a transaction (" + error +
                       "); each value of it is saved on its own");
    }

    void End(bool commit) {
        if (transactionDepth == 0) {
            Log::Error("Preferences (" + Where() + "): a transaction ended that was never started");
            return;
        }
        if (!commit) transactionFailed = true;
        if (--transactionDepth > 0 || !transactionOpen) return;
        transactionOpen = false;
        std::string error;
        if (transactionFailed) {
            Log::Error("Preferences (" + Where() + "): a transaction was left by an error; none of its " +
                       "values is saved");
            if (!Exec(db, "ROLLBACK", error))
                Log::Error("Preferences (" + Where() + "): rollback failed: " + error);
            return;
        }
        const bool saved = Exec(db, "COMMIT", error);
        ReportWrite(saved, "saving a transaction of", "several values");
        if (!saved && sqlite3_get_autocommit(db) == 0) Exec(db, "ROLLBACK", error);
    }

    template <class Bind>
    void Write(std::string_view key, PrefsKind kind, Bind bindValue) {
        if (!setStmt) return;
        BindText(setStmt, 1, key);
        sqlite3_bind_int(setStmt, 2, static_cast<int>(kind));
        bindValue(setStmt, 3);
        ReportWrite(sqlite3_step(setStmt) == SQLITE_DONE, "set", key);
        sqlite3_reset(setStmt);
        sqlite3_clear_bindings(setStmt);
        AfterWrite();
    }

    // Runs the lookup and calls read(stmt) on the row when the key exists with the wanted kind.
    // `shown` names what the caller gives back when the row is damaged (made only then: reads are hot).
    template <class Read, class Shown>
    void Lookup(std::string_view key, std::optional<PrefsKind> wanted, const Shown& shown, Read read) const {
        if (!getStmt) return;
        BindText(getStmt, 1, key);
        int rc = sqlite3_step(getStmt);
        if (rc == SQLITE_ROW) {
            int kind = sqlite3_column_int(getStmt, 0);
            if (kind < static_cast<int>(PrefsKind::Int) || kind > static_cast<int>(PrefsKind::String) ||
                sqlite3_column_type(getStmt, 0) != SQLITE_INTEGER)
                ReportDamaged(key, "has an unknown kind (" + ColumnText(getStmt, 0) + ")", shown);
            else if (!wanted || kind == static_cast<int>(*wanted))
                read(getStmt, kind);
        }
        ReportRead(rc == SQLITE_ROW || rc == SQLITE_DONE, "get", key);
        sqlite3_reset(getStmt);
    }

    void RunKeyed(sqlite3_stmt* stmt, std::string_view key, std::string_view what) {
        if (!stmt) return;
        BindText(stmt, 1, key);
        ReportWrite(sqlite3_step(stmt) == SQLITE_DONE, what, key);
        sqlite3_reset(stmt);
        AfterWrite();
    }
};

PrefsStore::PrefsStore(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
PrefsStore::~PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
    auto impl = std::make_unique<Impl>();
    impl->OpenMemory();
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& file, PrefsSync sync) {
    return Open(file, PrefsOpenOptions{sync, false});
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& file,
                                             const PrefsOpenOptions& options) {
    const PrefsSync sync = options.sync;
    auto impl = std::make_unique<Impl>();
    impl->file = file;
    if (const char* kill = std::getenv("CUBEPUZZLE_KILL_AFTER_WRITE"); kill && *kill) {
        char* end = nullptr;
        const long long n = std::strtoll(kill, &end, 10);
        if (*end == '\0' && n > 0) {
            impl->killAfter = n;
            Log::Warning("Preferences: test hook armed, the process is killed after write " +
                         std::to_string(n));
        } else {
            Log::Error(std::string("Preferences: CUBEPUZZLE_KILL_AFTER_WRITE=") + kill +
                       " is no positive whole number; ignored");
        }
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    std::string error;
    std::string blocker = WriteBlocker(file);
    if (blocker.empty() && options.readOnly) blocker = "opened read-only";
    const std::vector<std::filesystem::path> made = MissingStoreFiles(file);
    Impl::OpenOutcome outcome = blocker.empty() ? impl->OpenFile(sync, error) : Impl::OpenOutcome::ReadOnly;
    // A full disk or a failing one is read like a store that may not be written; the file is never moved.
    const bool diskFailure = outcome == Impl::OpenOutcome::DiskFailure;
    if (diskFailure) RemoveMadeFiles(file, made);
    if (outcome == Impl::OpenOutcome::ReadOnly || diskFailure) {
        if (blocker.empty()) blocker = error;
        const char* notKept = "running on memory: progress made in this run will not be kept";
        if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
            Log::Warning("Preferences file " + file.string() + " cannot be made (" + blocker + "); " +
                         notKept);
            impl->file.clear();
            impl->OpenMemory();
            return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
        }
        int rows = 0;
        outcome = impl->OpenReadOnlyCopy(rows, error);
        if (outcome == Impl::OpenOutcome::Ok) {
            Log::Warning("Preferences file " + file.string() + " cannot be written (" + blocker +
                         "); read its " + std::to_string(rows) + " saved values, " + notKept);
            if (impl->walNotRead)
                Log::Warning("Preferences file " + file.string() + ": its journal " + file.string() +
                             "-wal holds the last progress of a run that was killed, but it cannot be read "
                             "without its index file, which cannot be made here; that progress "
                             "is not shown, the older saved values are");
            impl->readOnlySource = file;
            impl->file.clear();
            return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
        }
        // Not readable as a store either: moved aside below when its folder allows. When the disk failed
        // the read too, nothing is read and the file stays.
    }
    if (outcome == Impl::OpenOutcome::Unusable) {
        std::string moveError;
        impl->movedAside = MoveAside(file, moveError);
        if (impl->movedAside) {
            Log::Error("Preferences file " + file.string() + " is unusable (" + error + "); moved it to " +
                       impl->movedAside->string() + " and starting with defaults");
            outcome = impl->OpenFile(sync, error);
        } else {
            Log::Error("Preferences file " + file.string() + " is unusable (" + error +
                       ") and could not be moved aside (" + moveError + ")");
        }
    }
    if (outcome != Impl::OpenOutcome::Ok) {
        Log::Error("Preferences file " + file.string() + " cannot be used (" + error +
                   "); preferences are kept in memory and will not be saved this run");
        impl->file.clear();
        impl->OpenMemory();
    }
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
}

void PrefsStore::SetInt(std::string_view key, int32_t value) {
    impl->Write(key, PrefsKind::Int, [value](sqlite3_stmt* s, int i) { sqlite3_bind_int(s, i, value); });
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    // SQLite stores NaN as NULL; reading NULL back under the float kind gives NaN again.
    impl->Write(key, PrefsKind::Float, [value](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, value); });
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    impl->Write(key, PrefsKind::String, [value](sqlite3_stmt* s, int i) { BindText(s, i, value); });
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    int32_t result = defaultValue;
    const auto shown = [defaultValue] { return std::to_string(defaultValue); };
    impl->Lookup(key, PrefsKind::Int, shown, [&](sqlite3_stmt* s, int) {
        if (int type = sqlite3_column_type(s, 1); type != SQLITE_INTEGER) {
            impl->ReportDamaged(key, std::string("holds ") + TypeName(type) + ", not an int", shown);
            return;
        }
        sqlite3_int64 v = sqlite3_column_int64(s, 1);
        // A value edited into the file out of range is no int32 of ours.
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
            result = static_cast<int32_t>(v);
        else
            impl->ReportOutOfRange(key, std::to_string(v), "an int", shown);
    });
    return result;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    float result = defaultValue;
    const auto shown = [defaultValue] { return FloatText(defaultValue); };
    impl->Lookup(key, PrefsKind::Float, shown, [&](sqlite3_stmt* s, int) {
        int type = sqlite3_column_type(s, 1);
        if (type == SQLITE_NULL)
            result = std::numeric_limits<float>::quiet_NaN();
        else if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
            const double v = sqlite3_column_double(s, 1);
            // Finite but past float range (edited into the file): converting it is undefined.
            if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max())
                impl->ReportOutOfRange(key, std::to_string(v), "a float", shown);
            else
                result = static_cast<float>(v);
        } else {
            impl->ReportDamaged(key, std::string("holds ") + TypeName(type) + ", not a float", shown);
        }
    });
    return result;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string result(defaultValue);
    const auto shown = [defaultValue] { return "\"" + std::string(defaultValue) + "\""; };
    impl->Lookup(key, PrefsKind::String, shown, [&](sqlite3_stmt* s, int) {
        int type = sqlite3_column_type(s, 1);
        if (type != SQLITE_TEXT && type != SQLITE_BLOB) {
            impl->ReportDamaged(key, std::string("holds ") + TypeName(type) + ", not a string", shown);
            return;
        }
        const void* data = sqlite3_column_blob(s, 1);
        int size = sqlite3_column_bytes(s, 1);
        result.assign(static_cast<const char*>(data ? data : ""), static_cast<size_t>(size));
    });
    return result;
}

bool PrefsStore::HasKey(std::string_view key) const {
    return KindOf(key).has_value();
}

std::optional<PrefsKind> PrefsStore::KindOf(std::string_view key) const {
    std::optional<PrefsKind> kind;
    impl->Lookup(
        key, std::nullopt, [] { return std::string(); },
        [&](sqlite3_stmt*, int k) {
            if (k >= static_cast<int>(PrefsKind::Int) && k <= static_cast<int>(PrefsKind::String))
                kind = static_cast<PrefsKind>(k);
        });
    return kind;
}

void PrefsStore::DeleteKey(std::string_view key) {
    impl->RunKeyed(impl->deleteStmt, key, "delete");
}

void PrefsStore::DeleteAll() {
    if (!impl->deleteAllStmt) return;
    impl->ReportWrite(sqlite3_step(impl->deleteAllStmt) == SQLITE_DONE, "delete", "*");
    sqlite3_reset(impl->deleteAllStmt);
    impl->AfterWrite();
}

void PrefsStore::BeginTransaction() {
    impl->Begin();
}
void PrefsStore::EndTransaction(bool commit) {
    impl->End(commit);
}
bool PrefsStore::InTransaction() const {
    return impl->transactionDepth > 0;
}
std::int64_t PrefsStore::WriteCount() const {
    return impl->writes;
}
void PrefsStore::KillAfterWrite(std::optional<std::int64_t> n) {
    impl->killAfter = n;
}

std::vector<std::string> PrefsStore::Keys() const {
    std::vector<std::string> keys;
    sqlite3_stmt* s = impl->keysStmt;
    if (!s) return keys;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const void* data = sqlite3_column_blob(s, 0);
        keys.emplace_back(static_cast<const char*>(data ? data : ""),
                          static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    }
    impl->ReportRead(rc == SQLITE_DONE, "list", "*");
    sqlite3_reset(s);
    return keys;
}

bool PrefsStore::IsInMemory() const {
    return impl->file.empty();
}
const std::filesystem::path& PrefsStore::File() const {
    return impl->file;
}
const std::optional<std::filesystem::path>& PrefsStore::MovedAsideTo() const {
    return impl->movedAside;
}
const std::optional<std::filesystem::path>& PrefsStore::ReadOnlySource() const {
    return impl->readOnlySource;
}

}  // namespace engine

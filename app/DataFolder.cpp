/*
 * Settles which folder a run keeps its data in and takes an flock on a file inside it. Prepare
 * first decides the flag value, making a temporary folder for a bot run that was given none, then
 * resolves it to a path, creates the folder if it is missing and ends with Lock. The descriptor
 * Lock leaves in lockFd is what holds the lock, so the object has to outlive whatever uses the
 * folder. Failures come back as text, and an empty string means the run may go on.
 */
#include "app/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr const char* LockFileName = "cubepuzzle.lock";

// An unset variable and one set to nothing both come back empty, so callers treat them alike.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Where the folder came from, for the error lines.
std::string Source(const Options& options) {
    // Tested in order of precedence: the flag wins over the variable.
    if (!options.dataDir.empty()) return "--data-dir";
    if (!Env("CUBEPUZZLE_DATA_DIR").empty()) return "$CUBEPUZZLE_DATA_DIR";
    return "the default data folder";
}

}  // namespace

DataFolder::~DataFolder() {
    // Closing the only descriptor drops the lock. main declares this object before the engine, so
    // the engine is destroyed first and the temporary folder goes last.
    if (lockFd >= 0) ::close(lockFd);
    if (!temporary.empty()) {
        std::error_code ec;
        fs::remove_all(temporary, ec);
    }
}

std::string DataFolder::Prepare(const Options& options) {
    dataDirFlag = options.dataDir;
    if (options.autoplay && dataDirFlag.empty() && Env("CUBEPUZZLE_DATA_DIR").empty()) {
        std::error_code tempError;
        fs::path tempRoot = fs::temp_directory_path(tempError);
        if (tempError) return "no temporary folder for the bot: " + tempError.message() + " (see $TMPDIR)";
        std::string pattern = (tempRoot / "cubepuzzle-autoplay-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return "cannot make a temporary folder for the bot (" + pattern + "): " + std::strerror(errno);
        // Recorded only once mkdtemp has filled in the X's and made the folder, so the destructor
        // removes nothing that this run did not create.
        temporary = pattern;
        dataDirFlag = pattern;
        engine::Log::Info("Autoplay: playing in a fresh temporary folder " + pattern +
                          " (removed at exit); the saved game is not touched");
    }
    folder = engine::Paths::Resolve(dataDirFlag).dataDir;

    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    if (fs::exists(status) && !fs::is_directory(status))
        return "the data folder " + folder.string() + " (" + Source(options) + ") is not a folder";
    if (!fs::exists(status)) {
        fs::create_directories(folder, ec);
        if (ec || !fs::is_directory(folder, ec))
            return "cannot create the data folder " + folder.string() + " (" + Source(options) +
                   "): " + (ec ? ec.message() : std::string("not a folder"));
    }
    return Lock();
}

std::string DataFolder::Lock() {
    const fs::path file = folder / LockFileName;
    lockFd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // Copied at once because the second open below may overwrite errno. The value means something
    // only when the first open failed, and it is read only in that case.
    const int openError = errno;
    const bool readOnlyFolder = openError == EACCES || openError == EROFS || openError == EPERM;
    // A folder that may not be written: the store reads the save and runs on memory, writing nothing there,
    // so an existing lock file opened for reading still keeps a writing copy out, and no file is no harm.
    if (lockFd < 0 && readOnlyFolder) lockFd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (lockFd < 0) {
        if (!readOnlyFolder)
            engine::Log::Warning("Cannot make the lock file " + file.string() + " (" +
                                 std::strerror(openError) +
                                 "); a second copy of the game on this folder would not be stopped");
        // An empty text lets the run go on unlocked; Locked() then returns false.
        return {};
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for the other
    // copy to end.
    if (::flock(lockFd, LOCK_EX | LOCK_NB) == 0) return {};
    // Saved before close, which may change errno.
    const int error = errno;
    ::close(lockFd);
    // Keeps the destructor from closing a number the system may have handed out again.
    lockFd = -1;
    if (error == EWOULDBLOCK)
        return "another copy of the game is running on the data folder " + folder.string() +
               "; close it first, or give this one its own --data-dir";
    return "cannot lock the data folder " + folder.string() + ": " + std::strerror(error);
}

}  // namespace app

#pragma once
// A full disk for this process: while the object lives, no regular file may grow past `bytes` (a write
// that would cross the limit writes what fits and returns short, the next one fails), as when the disk
// fills up. Pipes and terminals are not affected. The signal the kernel sends for it is ignored meanwhile.

#include <sys/resource.h>

#include <csignal>

namespace engine::testing {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limit = previous;
        limit.rlim_cur = bytes;
        ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // False when the limit could not be set (the test should skip).
    bool Ok() const { return ok; }

  private:
    rlimit previous{};
    void (*previousHandler)(int) = SIG_DFL;
    bool ok = false;
};

}  // namespace engine::testing

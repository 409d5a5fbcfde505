#pragma once
// A fresh folder under the system temp folder, removed with everything in it on destruction. Header-only so
// the benchmarks can use it without the test libraries.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace engine::testing {

class TempDir {
  public:
    explicit TempDir(const std::string& prefix = "cubepuzzle-test") {
        static std::atomic<unsigned> counter{0};
        std::random_device rd;
        const auto base = std::filesystem::temp_directory_path();
        // Bounded: a temp folder that refuses new folders (read-only, full) must fail the test, not hang it.
        std::error_code ec;
        for (int attempt = 0; attempt < 100; ++attempt) {
            path = base / (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                           std::to_string(rd() % 100000));
            if (std::filesystem::create_directory(path, ec)) return;
        }
        throw std::runtime_error("cannot make a temp folder in " + base.string() + ": " + ec.message());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::string& relative) const { return path / relative; }

    // Writes `bytes` to Path()/relative, making folders on the way; returns the file.
    std::filesystem::path Write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

  private:
    std::filesystem::path path;
};

}  // namespace engine::testing

#pragma once
// A fresh folder under the system temp folder, removed with everything in it at the end of the test.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace engine::testing_assets {

class TempFolder {
  public:
    explicit TempFolder(const std::string& prefix = "assets-test-") {
        std::random_device rd;
        path =
            std::filesystem::temp_directory_path() / (prefix + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Writes `bytes` to path/relative, making folders on the way; returns the file.
    std::filesystem::path Write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::path file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    std::filesystem::path path;
};

}  // namespace engine::testing_assets

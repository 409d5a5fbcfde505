// The preferences store as the Engine opens it: a file in the user's data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct DataFolder {
    DataFolder()
        : path(fs::temp_directory_path() / ("engine-prefs-" + std::to_string(std::random_device{}()))) {}
    ~DataFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

std::unique_ptr<Engine> Boot(const fs::path& dataDir) {
    EngineOptions options;
    options.dataDir = dataDir.string();
    return std::make_unique<Engine>(std::move(options));
}

}  // namespace

TEST(EnginePrefs, ValuesSurviveARestartOfTheEngine) {
    DataFolder data;
    {
        auto engine = Boot(data.path);
        ASSERT_EQ(Prefs::Current(), &engine->GetPrefs());
        EXPECT_EQ(Prefs::GetInt("level", 1), 1);
        Prefs::SetInt("level", 14);
        Prefs::SetString("IABTCF_EnableAdvertiserConsentMode", "true");
        engine->Step(1.0 / 60);
    }
    EXPECT_EQ(Prefs::Current(), nullptr);
    EXPECT_TRUE(fs::exists(data.path / "prefs.db"));

    auto engine = Boot(data.path);
    EXPECT_EQ(Prefs::GetInt("level", 1), 14);
    EXPECT_EQ(Prefs::GetString("IABTCF_EnableAdvertiserConsentMode"), "true");
}

TEST(EnginePrefs, AGarbageStoreIsMovedAsideAndTheGameStartsOnDefaults) {
    DataFolder data;
    fs::create_directories(data.path);
    std::ofstream(data.path / "prefs.db", std::ios::binary) << std::string(3000, '\x7f') << "level=99";

    ScopedLogCapture capture;
    auto engine = Boot(data.path);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, (data.path / "prefs.db").string()));
    EXPECT_EQ(Prefs::GetInt("level", 1), 1);
    ASSERT_TRUE(engine->GetPrefs().MovedAsideTo());
    EXPECT_TRUE(fs::exists(*engine->GetPrefs().MovedAsideTo()));
    Prefs::SetInt("level", 2);
    EXPECT_EQ(Prefs::GetInt("level"), 2);
}

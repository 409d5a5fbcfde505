// The preferences store as the Engine opens it: a file in the user's data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Opens an engine on the given data folder; its preferences end up in prefs.db there. Booting
// twice on one folder stands for a restart.
std::unique_ptr<Engine> Boot(const fs::path& dataDir) {
    EngineOptions options;
    options.dataDir = dataDir.string();
    return std::make_unique<Engine>(std::move(options));
}

}  // namespace

TEST(EnginePrefs, ValuesSurviveARestartOfTheEngine) {
    engine::testing::TempDir data;
    {
        // Lives in its own block so that it is destroyed, and its store uninstalled, before the
        // second engine opens the same file.
        auto engine = Boot(data.Path());
        ASSERT_EQ(Prefs::Current(), &engine->GetPrefs());
        EXPECT_EQ(Prefs::GetInt("level", 1), 1);
        Prefs::SetInt("level", 14);
        Prefs::SetString("IABTCF_EnableAdvertiserConsentMode", "true");
        engine->Step(1.0 / 60);
    }
    EXPECT_EQ(Prefs::Current(), nullptr);
    EXPECT_TRUE(fs::exists(data.Path() / "prefs.db"));

    auto engine = Boot(data.Path());
    EXPECT_EQ(Prefs::GetInt("level", 1), 14);
    EXPECT_EQ(Prefs::GetString("IABTCF_EnableAdvertiserConsentMode"), "true");
}

TEST(EnginePrefs, AGarbageStoreIsMovedAsideAndTheGameStartsOnDefaults) {
    engine::testing::TempDir data;
    fs::create_directories(data.Path());
    // The readable text at the end is bait: the level must come back as the default 1 and not as
    // 99.
    std::ofstream(data.Path() / "prefs.db", std::ios::binary) << std::string(3000, '\x7f') << "level=99";

    ScopedLogCapture capture;
    auto engine = Boot(data.Path());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, (data.Path() / "prefs.db").string()));
    EXPECT_EQ(Prefs::GetInt("level", 1), 1);
    ASSERT_TRUE(engine->GetPrefs().MovedAsideTo());
    EXPECT_TRUE(fs::exists(*engine->GetPrefs().MovedAsideTo()));
    // The store that replaces the garbage must take new values in the same run.
    Prefs::SetInt("level", 2);
    EXPECT_EQ(Prefs::GetInt("level"), 2);
}

// The store on a full disk: the game writes at every change, so a failing disk must not flood the log.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine;

TEST(PrefsStoreFullDisk, FailingWritesAreOneErrorThenOneLineWhenWritingWorksAgain) {
    engine::testing::TempDir dir;
    const auto file = dir.Path() / "prefs.db";
    auto store = PrefsStore::Open(file);
    store->SetInt("level", 3);
    ScopedLogCapture log;
    {
        engine::testing::FileSizeLimit full(1);  // no file of the store may grow or be written
        if (!full.Ok()) GTEST_SKIP() << "cannot limit the file size here";
        for (int i = 0; i < 50; ++i) {
            store->SetInt("level", 4 + i);
            store->SetString("name" + std::to_string(i), std::string(2000, 'x'));
            store->DeleteKey("level");
        }
        store->DeleteAll();
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Preferences (" + file.string() + "): set 'level' failed"));
    EXPECT_EQ(store->GetInt("level"), 3);  // what was saved before stays saved

    store->SetInt("level", 9);
    EXPECT_EQ(store->GetInt("level"), 9);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Preferences (" + file.string() + "): writing works again"));
    store->SetInt("level", 10);
    std::size_t recovered = 0;
    for (const auto& record : log.Sink().Records())
        if (record.level == LogLevel::Info && record.text.find("works again") != std::string::npos)
            ++recovered;
    EXPECT_EQ(recovered, 1u);
}

}  // namespace

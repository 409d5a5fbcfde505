#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/PlatformServices.h"
#include "tests/support/HeadlessEngine.h"

namespace engine {
namespace {

TEST(HapticsTest, PulsesAreCountedLoggedAndPassedToADevice) {
    PlatformServices platform;
    std::vector<HapticStrength> device;
    platform.GetHaptics().SetDevice([&](HapticStrength s) { device.push_back(s); });
    ScopedLogCapture log;
    // Without an argument the strength is Medium, which makes the medium count 2 and the total 3.
    Haptics::PlayImpact();
    Haptics::PlayImpact(HapticStrength::Medium);
    Haptics::PlayImpact(HapticStrength::Heavy);
    EXPECT_EQ(platform.GetHaptics().PulseCount(HapticStrength::Medium), 2);
    EXPECT_EQ(platform.GetHaptics().PulseCount(), 3);
    EXPECT_EQ(device.size(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "Haptic: medium impact"));
}

TEST(ShareSheetTest, RequestsAreRecordedAndAnsweredOnALaterPump) {
    testing::TempDir dir;
    const std::string file = (dir.Path() / "Shared room 3.png").string();
    // Created for real, so only the second request has a missing attachment.
    std::ofstream(file) << "png";
    ShareSheet sheet;
    std::vector<std::string> results;
    auto record = [&](ShareResult r, const std::string& target) {
        results.push_back(std::string(ToString(r)) + ":" + target);
    };
    ScopedLogCapture log;
    sheet.Share({"My room in game!", "I build room!", "https://example.com/app", file}, record);
    EXPECT_TRUE(results.empty());  // never inside the call
    // Set after the first request, whose answer is still NotShared. The result is therefore fixed
    // when Share is called, not when the pump delivers it.
    sheet.SetResult(ShareResult::Shared, "mail");
    // The missing file overrides the result just set: the answer is NotShared with an empty
    // target.
    sheet.Share({"s", "t", "", (dir.Path() / "missing.png").string()},
                [&](ShareResult r, const std::string& t) {
                    record(r, t);
                    sheet.Share({"again", "", "", ""}, record);  // answered on the next pump
                });
    // Answers the two waiting requests. The third is made inside a callback during this pump and
    // stays queued, so the list holds two entries.
    sheet.Pump();
    EXPECT_EQ(results, (std::vector<std::string>{"NotShared:", "NotShared:"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing.png"));
    sheet.Pump();
    EXPECT_EQ(results.back(), "Shared:mail");
    // The request with the missing file is recorded too, giving 1 + 1 + 1 = 3.
    ASSERT_EQ(sheet.Requests().size(), 3u);
    EXPECT_EQ(sheet.Requests()[0].subject, "My room in game!");
    EXPECT_EQ(sheet.Requests()[0].filePath, file);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "I build room!"));
}

TEST(LocalNotificationsTest, ChannelsSchedulesAndCancelAreRecorded) {
    LocalNotifications centre;
    ScopedLogCapture log;
    // Fails with -1 before Initialize, and again after it while the channel is unknown.
    EXPECT_EQ(centre.Schedule({"Title", "Text", "icon_0", "icon_1", 100}, "default_chanel"), -1);
    centre.Initialize();
    EXPECT_EQ(centre.Schedule({"Title", "Text", "icon_0", "icon_1", 100}, "default_chanel"), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no channel \"default_chanel\""));
    centre.RegisterChannel(
        {"default_chanel", "Default Channel", "Generic notifications", NotificationImportance::High});
    // Registering the same id again must not add a second channel, so a game can do it at every
    // start.
    centre.RegisterChannel(
        {"default_chanel", "Default Channel", "Generic notifications", NotificationImportance::High});
    EXPECT_EQ(centre.Channels().size(), 1u);
    // A scheduled notification gets a positive id, which cannot be confused with the -1 of a
    // failure.
    EXPECT_GT(
        centre.Schedule({"Come back", "Cubes wait", "icon_0", "icon_1", 1'700'086'400}, "default_chanel"), 0);
    ASSERT_EQ(centre.Scheduled().size(), 1u);
    EXPECT_EQ(centre.Scheduled()[0].notification.largeIcon, "icon_1");
    centre.CancelAll();
    EXPECT_TRUE(centre.Scheduled().empty());
    // Counts the calls to CancelAll, not the notifications they removed.
    EXPECT_EQ(centre.CancelAllCount(), 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(PlatformInEngine, TheEngineInstallsTheServicesAndDeliversShareResultsOnTheNextFrame) {
    testing::HeadlessEngine engine;
    PlatformServices& platform = engine.GetEngine().GetPlatform();
    EXPECT_EQ(ApplicationServices::Current(), &platform.GetApplication());
    EXPECT_EQ(ScreenCapture::Current(), &platform.GetScreenCapture());
    bool answered = false;
    ScopedLogCapture log;
    ShareSheet::Current()->Share({"s", "t", "https://example.com", ""},
                                 [&](ShareResult, const std::string&) { answered = true; });
    EXPECT_FALSE(answered);
    // A single frame is enough to deliver the answer, and it does not come sooner.
    engine.Step();
    EXPECT_TRUE(answered);
}

}  // namespace
}  // namespace engine

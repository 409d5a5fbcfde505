// Reminders scheduled on focus loss at their local times (the device's zone, across day and month
// changes), cancelled on focus gain; and settings that cannot be scheduled as they stand.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/sdk/SdkHost.h"
#include "engine/services/LocalNotifications.h"
#include "game/Boot/Signals/ApplicationFocusSignal.h"
#include "game/Notification/NotificationService.h"
#include "tests/game/Boot/BootFixture.h"

namespace {

using Notification::NotificationSettings;
using Notification::NotificationTimeSettings;

class NotificationServiceTest : public testing_game::BootedGame {
  protected:
    void SetUp() override {
        engine.Clock().SetUtcOffsetSeconds(5 * 3600 + 1800);  // a zone off UTC by a half hour
        // A slot is days ahead, hour and minute. These are tomorrow at 19:00 and in three days at
        // 12:30, with three texts for two slots, so one text is left over.
        Boot(Meta({{1, 19, 0}, {3, 12, 30}}, 3));
    }
    static std::shared_ptr<GameMeta> Meta(std::vector<NotificationTimeSettings> times, int texts) {
        auto meta = testing_game::TestMeta();
        // The titles are numbered so that a text used twice can be told from two different ones.
        for (int i = 0; i < texts; ++i)
            meta->NotificationSettings.NotificationsText.push_back({"Title " + std::to_string(i), "Text"});
        meta->NotificationSettings.NotificationsTime = std::move(times);
        return meta;
    }
    engine::LocalNotifications& Centre() { return *engine::LocalNotifications::Current(); }
    void SetLocalNow(int year, int month, int day, int hour, int minute) {
        engine.Clock().SetLocal({year, month, day, hour, minute, 0});
    }
    // Turns a local date and time into Unix seconds, the unit in which fire times are scheduled.
    static std::int64_t Local(int year, int month, int day, int hour, int minute) {
        return engine::Clock::FromLocal({year, month, day, hour, minute, 0});
    }
    // Schedules with its own service on `meta`.
    std::vector<engine::ScheduledNotification> Schedule(std::shared_ptr<GameMeta> meta) {
        // Clears what earlier rows left behind, so the returned list holds this run's reminders
        // only.
        Centre().CancelAll();
        // The service is passed no settings, so the new meta has to be in Services before the
        // service is used.
        Services::GameMeta = std::move(meta);
        Notification::NotificationService service;
        service.Initialize();
        service.ScheduleNotifications();
        return Centre().Scheduled();
    }
};

TEST_F(NotificationServiceTest, FireTimesFollowTheFirstSlotsTwoHourRule) {
    struct Row {
        const char* name;
        int now[5];
        std::vector<NotificationTimeSettings> slots;
        std::vector<std::array<int, 5>> fire;
    };
    // At 10:00 a first slot at 11:00 is one hour ahead, under the two-hour limit, so every slot
    // moves by a day: the second goes from 11 March 20:00 to 12 March 20:00. At 13:00 or exactly
    // 12:00 nothing moves. On 29 February at 23:30 a slot at 08:15 is already past and lands on 1
    // March.
    const Row rows[] = {
        {"first slot an hour ahead: all move a day",
         {2024, 3, 10, 10, 0},
         {{0, 11, 0}, {1, 20, 0}},
         {{2024, 3, 11, 11, 0}, {2024, 3, 12, 20, 0}}},
        {"three hours ahead: no shift",
         {2024, 3, 10, 10, 0},
         {{0, 13, 0}, {2, 9, 0}},
         {{2024, 3, 10, 13, 0}, {2024, 3, 12, 9, 0}}},
        {"already past: tomorrow", {2024, 3, 10, 22, 0}, {{0, 9, 0}}, {{2024, 3, 11, 9, 0}}},
        {"across the month's end",
         {2024, 2, 29, 23, 30},
         {{0, 8, 15}, {1, 8, 15}},
         {{2024, 3, 1, 8, 15}, {2024, 3, 2, 8, 15}}},
        {"exactly two hours ahead: no shift", {2024, 3, 10, 10, 0}, {{0, 12, 0}}, {{2024, 3, 10, 12, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetLocalNow(row.now[0], row.now[1], row.now[2], row.now[3], row.now[4]);
        // One text for each slot, so no reminder is dropped for want of a text.
        const auto scheduled = Schedule(Meta(row.slots, static_cast<int>(row.slots.size())));
        ASSERT_EQ(scheduled.size(), row.fire.size());
        // Compared by index: the reminders are expected in the order of their slots.
        for (std::size_t i = 0; i < scheduled.size(); ++i) {
            const auto& f = row.fire[i];
            EXPECT_EQ(scheduled[i].notification.fireTimeUnixSeconds, Local(f[0], f[1], f[2], f[3], f[4]))
                << i;
            EXPECT_EQ(scheduled[i].channelId, "default_chanel");
            EXPECT_EQ(scheduled[i].notification.smallIcon, "icon_0");
            EXPECT_EQ(scheduled[i].notification.largeIcon, "icon_1");
        }
    }
}

TEST_F(NotificationServiceTest, EachTextIsUsedOnce) {
    SetLocalNow(2024, 3, 10, 8, 0);
    const auto scheduled = Schedule(Meta({{1, 9, 0}, {2, 9, 0}, {3, 9, 0}}, 3));
    // A set drops repeats, so three titles in it mean that no text was used twice. The order in
    // which the texts are given out is left open.
    std::set<std::string> titles;
    for (const auto& s : scheduled) titles.insert(s.notification.title);
    EXPECT_EQ(titles, (std::set<std::string>{"Title 0", "Title 1", "Title 2"}));
}

TEST_F(NotificationServiceTest, FocusLossSchedulesAndFocusGainCancelsAll) {
    ASSERT_TRUE(Centre().IsInitialized());
    // The service is initialised during boot, but it registers its channel only when focus is
    // first lost.
    EXPECT_TRUE(Centre().Channels().empty()) << "no channel before the first focus loss";
    SetLocalNow(2024, 3, 10, 10, 0);
    Bus().Fire(Boot::Signals::ApplicationFocusSignal(false));
    ASSERT_EQ(Centre().Channels().size(), 1u);
    const auto& channel = Centre().Channels().front();
    EXPECT_EQ(channel.id, "default_chanel");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "Generic notifications");
    EXPECT_EQ(channel.importance, engine::NotificationImportance::High);
    EXPECT_TRUE(channel.lockScreenPrivate);
    EXPECT_FALSE(channel.canBypassDnd || channel.canShowBadge || channel.enableLights ||
                 channel.enableVibration);
    // SetUp configured two slots; the third text stays unused.
    ASSERT_EQ(Centre().Scheduled().size(), 2u);
    // From 10 March 10:00 the first slot, tomorrow at 19:00, is 33 hours ahead, so nothing is
    // shifted and the second falls on 13 March.
    EXPECT_EQ(Centre().Scheduled()[0].notification.fireTimeUnixSeconds, Local(2024, 3, 11, 19, 0));
    EXPECT_EQ(Centre().Scheduled()[1].notification.fireTimeUnixSeconds, Local(2024, 3, 13, 12, 30));

    // What would be scheduled, and for when, is in the event log too.
    const auto reports = engine.GetEngine().GetSdk().Recorder().Calls("notifications", "Schedule");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].Text("fireTimeLocal"), "2024-03-11 19:00");
    EXPECT_EQ(reports[1].Text("fireTimeLocal"), "2024-03-13 12:30");

    Bus().Fire(Boot::Signals::ApplicationFocusSignal(true));
    EXPECT_TRUE(Centre().Scheduled().empty());
    // A count of one also shows that the focus loss before it made no such call.
    EXPECT_EQ(engine.GetEngine().GetSdk().Recorder().Count("notifications", "CancelAll"), 1u);
    // A second loss on the next day schedules again, from that day.
    engine.Clock().AdvanceDays(1);
    Bus().Fire(Boot::Signals::ApplicationFocusSignal(false));
    ASSERT_EQ(Centre().Scheduled().size(), 2u);
    // The clock now stands at 11 March 10:00, so one day ahead at 19:00 is 12 March.
    EXPECT_EQ(Centre().Scheduled()[0].notification.fireTimeUnixSeconds, Local(2024, 3, 12, 19, 0));
}

TEST_F(NotificationServiceTest, SettingsThatCannotBeScheduledAsTheyStand) {
    SetLocalNow(2024, 3, 10, 10, 0);
    struct Row {
        const char* name;
        std::vector<NotificationTimeSettings> slots;
        int texts;
        std::size_t scheduled;
        const char* warning;
    };
    // With two texts for three slots, two reminders are scheduled. In the last row hour 24, minute
    // 60 and day -1 are refused, which leaves one; its four texts make sure that texts are not
    // what limits it.
    const Row rows[] = {
        {"no slot", {}, 2, 0, "no reminder time"},
        {"fewer texts than slots", {{1, 9, 0}, {2, 9, 0}, {3, 9, 0}}, 2, 2, "fewer reminder texts"},
        {"no text", {{1, 9, 0}}, 0, 0, "fewer reminder texts"},
        {"invalid times skipped", {{1, 24, 0}, {1, 9, 60}, {-1, 9, 0}, {2, 9, 0}}, 4, 1, "no valid time"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new capture for each row, so a warning from an earlier row cannot satisfy this one.
        engine::ScopedLogCapture log;
        const auto scheduled = Schedule(Meta(row.slots, row.texts));
        EXPECT_EQ(scheduled.size(), row.scheduled);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, row.warning));
    }
    // The first valid slot decides the shift: 2 days ahead at 09:00, no shift.
    const auto scheduled = Schedule(Meta({{1, 24, 0}, {2, 9, 0}}, 2));
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].notification.fireTimeUnixSeconds, Local(2024, 3, 12, 9, 0));
}

}  // namespace

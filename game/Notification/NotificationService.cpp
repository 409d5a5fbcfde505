/*
 * Schedules one reminder per valid time slot when focus is lost and cancels them when it returns.
 * ScheduleNotifications registers the channel, filters the slots, works out one day shift for the
 * whole set, and gives each slot a random text that no other slot of the run has used. Slot times
 * are built in local time and handed to the platform as Unix seconds. Without a notification
 * centre the calls log a warning and do nothing.
 */
#include "game/Notification/NotificationService.h"

#include <cstdint>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/LocalNotifications.h"
#include "game/Boot/Services.h"
#include "game/DataModel/Meta/GameMeta.h"

namespace Notification {

namespace {

// Two hours, 7200 s: the shortest wait allowed before the first slot's reminder.
constexpr std::int64_t MinLeadSeconds = 2 * 60 * 60;

// Day has no upper limit here; only a negative one is refused.
bool IsValid(const NotificationTimeSettings& slot) {
    return slot.Hours >= 0 && slot.Hours <= 23 && slot.Minutes >= 0 && slot.Minutes <= 59 && slot.Day >= 0;
}

// Today's local date at the slot's time, `days` later.
std::int64_t LocalMoment(const engine::LocalTime& today, const NotificationTimeSettings& slot, int days) {
    engine::LocalTime at = today;
    at.hour = slot.Hours;
    at.minute = slot.Minutes;
    at.second = 0;
    // The day may run past the end of the month, e.g. 30 + 3 = 33, and goes to FromLocal like
    // that.
    at.day += days;
    return engine::Clock::FromLocal(at);
}

engine::LocalNotifications* Centre() {
    auto* centre = engine::LocalNotifications::Current();
    if (!centre) engine::Log::Warning("NotificationService: no notification centre on this platform");
    return centre;
}

}  // namespace

// Services are read at construction, so they must exist by then; with no GameMeta, Settings stays
// null for good. Settings points into the meta object, which the shared pointer keeps alive, and
// GameMeta must stay declared before Settings because it is initialised first.
NotificationService::NotificationService()
    : SignalBus(Services::SignalBus.get()),
      GameMeta(Services::GameMeta),
      Settings(GameMeta ? &GameMeta->NotificationSettings : nullptr) {}

void NotificationService::Initialize() {
    if (auto* centre = Centre()) centre->Initialize();
    subscriptions.Add(&NotificationService::OnApplicationFocus);
}

void NotificationService::OnApplicationFocus(const Boot::Signals::ApplicationFocusSignal* signal) {
    if (!signal) return;
    if (signal->hasFocus())
        ClearNotifications();
    else
        ScheduleNotifications();
}

void NotificationService::ClearNotifications() {
    if (auto* centre = Centre()) centre->CancelAll();
}

void NotificationService::SetupChanel() {
    auto* centre = Centre();
    if (!centre) return;
    engine::NotificationChannel channel;
    channel.id = CHANNEL_ID;
    channel.name = "Default Channel";
    channel.description = "Generic notifications";
    channel.importance = engine::NotificationImportance::High;
    channel.canBypassDnd = false;
    channel.canShowBadge = false;
    channel.enableLights = false;
    channel.enableVibration = false;
    channel.lockScreenPrivate = true;
    centre->RegisterChannel(std::move(channel));
}

void NotificationService::ScheduleNotifications() {
    // The channel is registered before scheduling because every reminder below is scheduled under
    // its id.
    SetupChanel();
    auto* centre = Centre();
    if (!centre) return;
    if (!Settings) {
        engine::Log::Error("NotificationService: no notification settings; nothing is scheduled");
        return;
    }
    // A working copy: used texts are erased from it while the settings stay whole for the next
    // run.
    std::vector<NotificationTextSettings> free = Settings->NotificationsText;

    // Slots with a time that does not exist are left out, the first valid one decides the shift.
    std::vector<NotificationTimeSettings> slots;
    for (const auto& slot : Settings->NotificationsTime) {
        if (IsValid(slot))
            slots.push_back(slot);
        else
            engine::Log::Warning("NotificationService: reminder slot day " + std::to_string(slot.Day) + " " +
                                 std::to_string(slot.Hours) + ":" + std::to_string(slot.Minutes) +
                                 " is no valid time; skipped");
    }
    if (slots.empty()) {
        engine::Log::Warning("NotificationService: no reminder time is configured; nothing is scheduled");
        return;
    }

    const std::int64_t now = engine::Clock::UnixSeconds();
    const engine::LocalTime today = engine::Clock::ToLocal(now);
    // At 18:30 a first slot of day 0, 20:00 is 5400 s away, less than 7200, so the shift is 1. It
    // then fires tomorrow at 20:00 and a slot of day 2 moves to day 3, which keeps the spacing
    // between slots.
    const int shift = LocalMoment(today, slots.front(), slots.front().Day) - now < MinLeadSeconds ? 1 : 0;

    for (const auto& slot : slots) {
        if (free.empty()) {
            engine::Log::Warning(
                "NotificationService: fewer reminder texts than times; the rest are not scheduled");
            return;
        }
        const int count = static_cast<int>(free.size());
        // The upper bound is meant to be exclusive; the check below keeps the index inside the
        // list whatever comes back.
        int index = engine::Random::Range(0, count);
        if (index < 0 || index >= count) {
            engine::Log::Warning("NotificationService: random pick " + std::to_string(index) +
                                 " is out of range; the first free text is used");
            index = 0;
        }
        const auto pick = free.begin() + index;
        engine::LocalNotification notification;
        notification.title = pick->Title;
        notification.text = pick->Text;
        notification.smallIcon = "icon_0";
        notification.largeIcon = "icon_1";
        notification.fireTimeUnixSeconds = LocalMoment(today, slot, slot.Day + shift);
        centre->Schedule(notification, CHANNEL_ID);
        // Erased last, since this invalidates `pick`; the next slot draws from one text fewer.
        free.erase(pick);
    }
}

}  // namespace Notification

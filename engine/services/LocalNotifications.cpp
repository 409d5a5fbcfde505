/*
 * Keeps an in-memory list of scheduled notifications and the channels they belong to, logging each
 * accepted step and passing it to Report. Schedule accepts a notification only after Initialize
 * and once its channel is registered.
 */
#include "engine/services/LocalNotifications.h"

#include <algorithm>

#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Not owned; clear it before the installed object is destroyed.
LocalNotifications* current = nullptr;

// "2024-03-11 19:00" in the device's zone.
std::string LocalText(std::int64_t unixSeconds) {
    const LocalTime t = Clock::ToLocal(unixSeconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    return text;
}
}  // namespace

LocalNotifications* LocalNotifications::Current() {
    return current;
}
void LocalNotifications::SetCurrent(LocalNotifications* centre) {
    current = centre;
}

void LocalNotifications::Initialize() {
    // Repeated calls do nothing more, so "Initialize" is reported once.
    if (!initialized) {
        Log::Info("Notifications: initialised");
        Report("Initialize", {});
    }
    initialized = true;
}

// A known id replaces the old channel in place; a new one is appended. Logging and reporting come
// first because the channel is moved from afterwards.
void LocalNotifications::RegisterChannel(NotificationChannel channel) {
    auto it = std::find_if(channels.begin(), channels.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    Log::Info("Notifications: channel \"" + channel.id + "\" registered");
    Report("RegisterChannel", {{"id", channel.id}, {"name", channel.name}});
    if (it != channels.end())
        *it = std::move(channel);
    else
        channels.push_back(std::move(channel));
}

// Returns the new id, or -1 when dropped. A dropped notification uses up no id and is not
// reported. The fire time is not compared with the current time.
int LocalNotifications::Schedule(const LocalNotification& notification, const std::string& channelId) {
    if (!initialized) {
        Log::Warning("Notifications: not initialised, \"" + notification.title + "\" dropped");
        return -1;
    }
    if (std::none_of(channels.begin(), channels.end(),
                     [&](const NotificationChannel& c) { return c.id == channelId; })) {
        Log::Warning("Notifications: no channel \"" + channelId + "\", \"" + notification.title +
                     "\" dropped");
        return -1;
    }
    const int id = nextId++;
    scheduled.push_back({id, channelId, notification});
    Log::Info("Notifications: \"" + notification.title + "\" scheduled for " +
              LocalText(notification.fireTimeUnixSeconds) + " local time on \"" + channelId + "\"");
    Report("Schedule", {{"channel", channelId},
                        {"title", notification.title},
                        {"text", notification.text},
                        {"fireTime", std::to_string(notification.fireTimeUnixSeconds)},
                        {"fireTimeLocal", LocalText(notification.fireTimeUnixSeconds)}});
    return id;
}

void LocalNotifications::CancelAll() {
    // Channels, the initialised state and nextId stay, so scheduling can go on at once and does
    // not reuse cancelled ids.
    scheduled.clear();
    ++cancelAllCount;
    Log::Info("Notifications: all cancelled");
    Report("CancelAll", {});
}

}  // namespace engine

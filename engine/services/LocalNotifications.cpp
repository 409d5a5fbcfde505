#include "engine/services/LocalNotifications.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
LocalNotifications* current = nullptr;
}

LocalNotifications* LocalNotifications::Current() {
    return current;
}
void LocalNotifications::SetCurrent(LocalNotifications* centre) {
    current = centre;
}

void LocalNotifications::Initialize() {
    if (!initialized) Log::Info("Notifications: initialised");
    initialized = true;
}

void LocalNotifications::RegisterChannel(NotificationChannel channel) {
    auto it = std::find_if(channels.begin(), channels.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    Log::Info("Notifications: channel \"" + channel.id + "\" registered");
    if (it != channels.end())
        *it = std::move(channel);
    else
        channels.push_back(std::move(channel));
}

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
              std::to_string(notification.fireTimeUnixSeconds) + " on \"" + channelId + "\"");
    return id;
}

void LocalNotifications::CancelAll() {
    scheduled.clear();
    ++cancelAllCount;
    Log::Info("Notifications: all cancelled");
}

}  // namespace engine

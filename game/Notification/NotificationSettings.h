#pragma once
// Texts and local times of the reminder notifications.

#include <string>
#include <vector>

namespace Notification {

struct NotificationTextSettings {
    std::string Title;
    std::string Text;
};

struct NotificationTimeSettings {
    int Day = 0;      // days ahead
    int Hours = 0;    // 0..23, local time
    int Minutes = 0;  // 0..59
};

struct NotificationSettings {
    std::vector<NotificationTextSettings> NotificationsText;
    std::vector<NotificationTimeSettings> NotificationsTime;
};

}  // namespace Notification

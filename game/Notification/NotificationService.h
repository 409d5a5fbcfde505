#pragma once
// Reminder notifications: on focus loss the reminders of the settings are scheduled at their local
// times, on focus gain every notification of the app is cancelled. Nothing in the game fires the focus
// signal yet, so after Initialize the service waits.

#include <memory>
#include <string>

#include "game/Boot/SignalBus.h"
#include "game/Boot/Signals/ApplicationFocusSignal.h"
#include "game/Notification/NotificationSettings.h"

class GameMeta;

namespace Notification {

class NotificationService {
  public:
    NotificationService();

    void Initialize();
    void OnApplicationFocus(const Boot::Signals::ApplicationFocusSignal* signal);
    void ClearNotifications();
    void SetupChanel();
    void ScheduleNotifications();

    const std::string CHANNEL_ID = "default_chanel";

  private:
    ::SignalBus* SignalBus = nullptr;
    std::shared_ptr<const ::GameMeta> GameMeta;
    const NotificationSettings* Settings = nullptr;
    ::SignalBus::Subscriptions<NotificationService> subscriptions{this};
};

}  // namespace Notification

#pragma once
// STAND-IN for the reminder notifications (idle in this game: nothing fires the focus signal). Its own
// work replaces this file.

namespace Notification {

class NotificationService {
  public:
    void Initialize() {}
};

}  // namespace Notification

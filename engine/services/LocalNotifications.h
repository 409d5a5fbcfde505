#pragma once
// Local notifications. The desktop shows none: the centre records what it is asked (for tests and the
// user's curiosity) and logs it.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class NotificationImportance { Low, Default, High };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    bool lockScreenPrivate = true;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::int64_t fireTimeUnixSeconds = 0;  // UTC
};

struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    LocalNotification notification;
};

class LocalNotifications {
  public:
    // What a phone would be asked, as (call, fields in order) for a log of would-be reports; the Engine
    // points it at the SDK event log.
    using Field = std::pair<std::string, std::string>;
    using ReportSink = std::function<void(const std::string& call, const std::vector<Field>& fields)>;
    void SetReportSink(ReportSink sink) { report = std::move(sink); }

    static LocalNotifications* Current();
    static void SetCurrent(LocalNotifications* centre);

    void Initialize();
    bool IsInitialized() const { return initialized; }
    // Registering an id again replaces the channel.
    void RegisterChannel(NotificationChannel channel);
    // The id of the scheduled notification; -1 (with a warning) before Initialize or on an unknown channel,
    // where a phone would drop it too.
    int Schedule(const LocalNotification& notification, const std::string& channelId);
    // Cancels everything scheduled or shown.
    void CancelAll();

    const std::vector<NotificationChannel>& Channels() const { return channels; }
    const std::vector<ScheduledNotification>& Scheduled() const { return scheduled; }
    int CancelAllCount() const { return cancelAllCount; }

  private:
    void Report(const std::string& call, const std::vector<Field>& fields) const {
        if (report) report(call, fields);
    }

    ReportSink report;
    bool initialized = false;
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled;
    int nextId = 1;
    int cancelAllCount = 0;
};

}  // namespace engine

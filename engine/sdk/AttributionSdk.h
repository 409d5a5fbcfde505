#pragma once
// Stand-in for the attribution SDK: started once with its configuration, it reports tracked sessions
// through the success or failure callback on a later frame (after the session delay); events are tracked
// by token on the main thread, ad revenue records from any thread.

#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "engine/sdk/SdkCore.h"

namespace engine::sdk {

enum class AttributionEnvironment { Sandbox, Production };

struct AttributionConfig {
    std::string AppToken;  // 12 lowercase letters and digits
    AttributionEnvironment Environment = AttributionEnvironment::Production;
    bool AllowSuppressLogLevel = false;
    bool SendInBackground = false;
    std::function<void()> OnSessionSuccess;
    std::function<void()> OnSessionFailure;
};

struct AdRevenueRecord {
    std::string Source;  // the attribution SDK's id of the mediation platform
    double Revenue = 0.0;
    std::string Currency = "USD";
    std::string Network;
    std::string AdUnit;
    std::string Placement;
};

class AttributionSdk {
  public:
    explicit AttributionSdk(SdkCore& core);

    static AttributionSdk* Current();

    // Once per run; a second start is a warning and is ignored. The first session report follows after the
    // session delay: every scripted outcome queued by then, one per delay, or else one report as the
    // settings say.
    void Start(AttributionConfig config);
    bool IsStarted() const { return started; }
    // Main thread. Before the start the event is dropped with a warning.
    void TrackEvent(const std::string& eventToken);
    // Any thread.
    void TrackAdRevenue(const AdRevenueRecord& record);

    // Another tracked session (the app came back, a test): one report after the session delay, from the
    // script or the settings.
    void ReportSession();
    // Scripted session outcomes (true = success), used front first.
    std::deque<bool>& ScriptedSessions() { return scripted; }

  private:
    void ScheduleReport(double delay);

    SdkCore& core;
    bool started = false;
    AttributionConfig config;
    std::deque<bool> scripted;
};

}  // namespace engine::sdk

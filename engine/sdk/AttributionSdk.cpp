/*
 * Simulates session reporting and the tracking of events and ad revenue. Start stores the
 * configuration and schedules session reports through the core; each report picks its outcome when
 * it falls due and calls the matching callback from that configuration. Events and revenue end as
 * entries in the core's record.
 */
#include "engine/sdk/AttributionSdk.h"

#include "engine/core/Log.h"
#include "engine/sdk/SdkHost.h"

namespace engine::sdk {

AttributionSdk::AttributionSdk(SdkCore& core) : core(core) {}

AttributionSdk* AttributionSdk::Current() {
    SdkHost* host = SdkHost::Current();
    return host ? &host->Attribution() : nullptr;
}

void AttributionSdk::Start(AttributionConfig value) {
    // Recorded before the started check, so an ignored second start still shows up in the record.
    core.RecordCall(
        "attribution", "Start",
        {SdkField::Secret("appToken", value.AppToken),
         SdkField::Text("environment",
                        value.Environment == AttributionEnvironment::Production ? "production" : "sandbox"),
         SdkField::Flag("allowSuppressLogLevel", value.AllowSuppressLogLevel),
         SdkField::Flag("sendInBackground", value.SendInBackground)});
    if (started) {
        Log::Warning("Attribution SDK: started again; ignored");
        return;
    }
    // A malformed token only causes a warning and the start goes on; the message gives its length,
    // not its text.
    if (!IsLowerAlnum(value.AppToken, 12))
        Log::Warning("Attribution SDK: the app token should be 12 lowercase letters and digits (it has " +
                     std::to_string(value.AppToken.size()) + " characters)");
    started = true;
    config = std::move(value);
    Log::Info("Attribution SDK: started");
    const double delay = core.Settings().Attribution.SessionDelaySeconds;
    // The count is fixed here. With a delay of 2 seconds and three queued outcomes, reports fall
    // due after 2, 4 and 6 seconds.
    const std::size_t reports = scripted.empty() ? 1 : scripted.size();
    for (std::size_t i = 0; i < reports; ++i) ScheduleReport(delay * static_cast<double>(i + 1));
}

void AttributionSdk::ReportSession() {
    if (!started) {
        Log::Warning("Attribution SDK: no session before the start");
        return;
    }
    ScheduleReport(core.Settings().Attribution.SessionDelaySeconds);
}

void AttributionSdk::ScheduleReport(double delay) {
    core.Later(
        [this] {
            bool success = core.Settings().Attribution.SessionSucceeds;
            // The script is consulted when the report runs, and the outcome is removed before the
            // callback, so a callback that looks at the queue sees only what is left.
            if (!scripted.empty()) {
                success = scripted.front();
                scripted.pop_front();
            }
            core.RecordCall("attribution", success ? "OnSessionSuccess" : "OnSessionFailure");
            auto& fn = success ? config.OnSessionSuccess : config.OnSessionFailure;
            // Either callback may be unset, and calling an empty std::function would throw.
            if (fn) fn();
        },
        delay);
}

void AttributionSdk::TrackEvent(const std::string& eventToken) {
    core.RecordCall("attribution", "TrackEvent", {SdkField::Secret("eventToken", eventToken)});
    if (!started) {
        Log::Warning("Attribution SDK: event tracked before the start; dropped");
        return;
    }
    if (!IsLowerAlnum(eventToken, 6))
        Log::Warning("Attribution SDK: an event token should be 6 lowercase letters and digits (it has " +
                     std::to_string(eventToken.size()) + " characters)");
}

// Does not look at started, a plain bool that Start writes without a lock, because this may run on
// another thread.
void AttributionSdk::TrackAdRevenue(const AdRevenueRecord& record) {
    // Only the core is touched here: its recorder and event log lock for themselves.
    core.RecordCall("attribution", "TrackAdRevenue",
                    {SdkField::Text("source", record.Source), SdkField::Number("revenue", record.Revenue),
                     SdkField::Text("currency", record.Currency), SdkField::Text("network", record.Network),
                     SdkField::Text("adUnit", record.AdUnit), SdkField::Text("placement", record.Placement)});
}

}  // namespace engine::sdk

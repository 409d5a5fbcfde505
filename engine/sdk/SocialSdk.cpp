/*
 * Keeps one atomic flag that decides whether app events are recorded or dropped, and passes calls
 * to the shared SdkCore. Init queues a delayed delivery on the core, and that delivery raises the
 * flag and then runs the caller's callback. LogAppEvent reads the flag first, so events count only
 * after the delivery, not after Init returns.
 */
#include "engine/sdk/SocialSdk.h"

#include "engine/core/Log.h"
#include "engine/sdk/SdkHost.h"

namespace engine::sdk {

SocialSdk::SocialSdk(SdkCore& core) : core(core) {}

SocialSdk* SocialSdk::Current() {
    SdkHost* host = SdkHost::Current();
    return host ? &host->Social() : nullptr;
}

void SocialSdk::Init(std::function<void()> onComplete) {
    // The delivery captures this, so the object has to outlive it.
    core.RecordCall("social", "Init");
    // Every call completes on a later frame; the first delivery is the one that initialises.
    core.Later(
        [this, onComplete] {
            // exchange returns the old value, so two Init calls made early run two callbacks but
            // record one OnInitComplete.
            if (!initialized.exchange(true)) {
                core.RecordCall("social", "OnInitComplete");
                Log::Info("Social SDK: initialised");
            }
            if (onComplete) onComplete();
        },
        core.Settings().Social.InitDelaySeconds);
}

void SocialSdk::ActivateApp() {
    core.RecordCall("social", "ActivateApp");
    if (!initialized.load()) Log::Warning("Social SDK: ActivateApp before Init has completed; dropped");
}

void SocialSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                            const std::map<std::string, std::string>& parameters) {
    if (!initialized.load()) {
        Log::Warning("Social SDK: app event '" + name + "' before Init has completed; dropped");
        return;
    }
    std::vector<SdkField> fields{SdkField::Text("name", name)};
    // The field is left out when there is no value, which keeps "no value" distinct from 0.
    if (valueToSum) fields.push_back(SdkField::Number("valueToSum", static_cast<double>(*valueToSum)));
    for (const auto& [key, value] : parameters) fields.push_back(SdkField::Text(key, value));
    core.RecordCall("social", "LogAppEvent", std::move(fields));
}

}  // namespace engine::sdk

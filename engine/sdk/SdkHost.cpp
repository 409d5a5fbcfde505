/*
 * Builds the shared core and the services on top of it, and offers one host through a process-wide
 * pointer that does not own it. Pump runs the core first, so due callbacks have been delivered
 * before the ads advance.
 */
#include "engine/sdk/SdkHost.h"

namespace engine::sdk {

namespace {
SdkHost* current = nullptr;
}

SdkHost::SdkHost(SdkCoreOptions options)
    : core(std::move(options)), ads(core), attribution(core), analytics(core), social(core) {}

SdkHost::~SdkHost() {
    // No worker callback may run into the stand-ins while they go.
    core.Worker().Stop();
    // Destroying a host that is not the installed one leaves the pointer alone.
    if (current == this) current = nullptr;
}

std::unique_ptr<SdkHost> SdkHost::FromFolders(const std::filesystem::path& contentDir,
                                              const std::filesystem::path& dataDir, bool eventLog) {
    SdkCoreOptions options;
    // An empty data folder means neither an override file nor an event log.
    options.settings = SdkSettings::Load(contentDir / "config" / "sdk.json",
                                         dataDir.empty() ? std::filesystem::path() : dataDir / "sdk.json");
    if (eventLog && !dataDir.empty()) options.eventLogFile = dataDir / "sdk-events.jsonl";
    return std::make_unique<SdkHost>(std::move(options));
}

SdkHost* SdkHost::Current() {
    return current;
}

void SdkHost::SetCurrent(SdkHost* host) {
    current = host;
}

SdkSettings SdkHost::CurrentSettings() {
    return current ? current->Settings() : SdkSettings::Defaults();
}

void SdkHost::Pump(double unscaledNow, std::int64_t frame) {
    core.Pump(unscaledNow, frame);
    ads.Pump();
}

}  // namespace engine::sdk

#pragma once
// Owns the outside-service stand-ins and their shared core. The Engine makes one (settings from
// <content>/config/sdk.json with the override <data>/sdk.json, the event log at <data>/sdk-events.jsonl),
// installs it as current and pumps it at FrameStage::AsyncPump. Tests may make their own.
//
//   auto* ads = engine::sdk::AdsSdk::Current();
//   ads->SetSdkKey(settings.Ads.SdkKey);
//   ads->InitializeSdk([](const engine::sdk::SdkConfiguration& c) { ... });

#include <filesystem>
#include <memory>

#include "engine/sdk/AdsSdk.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/SdkCore.h"
#include "engine/sdk/SocialSdk.h"

namespace engine::sdk {

class SdkHost {
  public:
    explicit SdkHost(SdkCoreOptions options = {});
    ~SdkHost();
    SdkHost(const SdkHost&) = delete;
    SdkHost& operator=(const SdkHost&) = delete;

    // Settings from the content and data folders; the event log in the data folder when `eventLog`.
    static std::unique_ptr<SdkHost> FromFolders(const std::filesystem::path& contentDir,
                                                const std::filesystem::path& dataDir, bool eventLog);

    static SdkHost* Current();
    static void SetCurrent(SdkHost* host);
    // The current host's settings (the account values among them); the defaults when none is installed.
    static SdkSettings CurrentSettings();

    SdkCore& Core() { return core; }
    const SdkSettings& Settings() const { return core.Settings(); }
    SdkRecorder& Recorder() { return core.Recorder(); }
    AdsSdk& Ads() { return ads; }
    AttributionSdk& Attribution() { return attribution; }
    AnalyticsSdk& Analytics() { return analytics; }
    SocialSdk& Social() { return social; }

    // Main thread, once a frame: due callbacks, then the video now showing.
    void Pump(double unscaledNow, std::int64_t frame);

  private:
    SdkCore core;
    AdsSdk ads;
    AttributionSdk attribution;
    AnalyticsSdk analytics;
    SocialSdk social;
};

}  // namespace engine::sdk

#pragma once
// Stand-in for the social network SDK: initialise (completion on a later frame), report app activation,
// and app events with a value to sum and parameters. IsInitialized and LogAppEvent are safe from any thread
// (the revenue callback logs its event from the SDK worker thread).

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/sdk/SdkCore.h"

namespace engine::sdk {

class SocialSdk {
  public:
    explicit SocialSdk(SdkCore& core);

    static SocialSdk* Current();

    bool IsInitialized() const { return initialized.load(); }
    // `onComplete` runs on a later frame. Called again once initialised, it completes again (later frame).
    void Init(std::function<void()> onComplete = {});
    // Main thread; before Init has completed it is a warning and is dropped.
    void ActivateApp();
    // Any thread; before Init has completed it is a warning and is dropped.
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum = std::nullopt,
                     const std::map<std::string, std::string>& parameters = {});

  private:
    SdkCore& core;
    std::atomic<bool> initialized{false};
};

}  // namespace engine::sdk

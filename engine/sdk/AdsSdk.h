#pragma once
// Stand-in for the advertising mediation SDK: start with the SDK key, rewarded videos (load, ready test,
// show), the eight rewarded callbacks, the consent dialog for users in the consent region and the
// mediation debugger. Nothing leaves the process.
//
// Every callback comes on a later frame of the main thread, except revenue, which comes on the SDK worker
// thread (a setting may move it to the main thread). One impression:
//   ShowRewardedAd          ready turns false at once (a second show or ready test during a show: not ready)
//   next frame              OnDisplayed, or OnDisplayFailed alone (then no hidden and no revenue)
//   worker thread           OnRevenuePaid, soon after OnDisplayed (before or after hidden: do not rely on it)
//   while it shows          OnClicked, when the user (or the script) clicks
//   at the end              OnReceivedReward when it played the whole show duration, then a frame later
//                           OnHidden; closed before the end: OnHidden alone
// A shown video runs on unscaled time, so a paused game (time scale 0) still sees it end. With the overlay
// setting on it is a full-screen UI overlay above everything (drawn by the window backend: headless it just
// counts down on the virtual clock) with a countdown, a "Click ad" and a "Close" button.
//
// Loads fail for an unknown ad unit, before the start has completed, or by the fill rate (or the script).
// A load while one is under way is ignored, so one load gives one answer.

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Object.h"
#include "engine/sdk/SdkCore.h"

namespace engine::sdk {

class SdkOverlay;

struct SdkConfiguration {
    std::string CountryCode;
    ConsentGeography ConsentFlowUserGeography = ConsentGeography::Unknown;
    bool IsSuccessfullyInitialized = false;
};

// One value per impression, the same in each callback of it.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;  // "REWARDED"
    std::string NetworkName;
    std::string Placement;  // the show's placement name ("" when none was given)
    double Revenue = 0.0;   // USD
};

struct AdErrorInfo {
    int Code = 0;
    std::string Message;
};

struct AdReward {
    std::string Label;
    int Amount = 0;
};

// Error codes of AdErrorInfo.
inline constexpr int kAdErrorNoFill = 204;
inline constexpr int kAdErrorNotInitialised = -1;
inline constexpr int kAdErrorUnknownAdUnit = -2;
inline constexpr int kAdErrorNotReady = -3;
inline constexpr int kAdErrorDisplay = -4;

struct RewardedCallbacks {
    std::function<void(const std::string& adUnitId, const AdInfo&)> OnLoaded;
    std::function<void(const std::string& adUnitId, const AdErrorInfo&)> OnLoadFailed;
    std::function<void(const std::string& adUnitId, const AdInfo&)> OnDisplayed;
    std::function<void(const std::string& adUnitId, const AdErrorInfo&, const AdInfo&)> OnDisplayFailed;
    std::function<void(const std::string& adUnitId, const AdInfo&)> OnClicked;
    // Worker thread (by default). The AdInfo is the callback's own copy.
    std::function<void(const std::string& adUnitId, const AdInfo&)> OnRevenuePaid;
    std::function<void(const std::string& adUnitId, const AdInfo&)> OnHidden;
    std::function<void(const std::string& adUnitId, const AdReward&, const AdInfo&)> OnReceivedReward;
};

// Scripted outcomes for tests. Each queue is used front first; an empty queue means "as the settings say".
enum class AdLoadOutcome { Loaded, NoFill };
enum class AdShowOutcome {
    Watched,                 // plays to the end: reward, hidden
    ClosedEarly,             // the user closes at once: hidden without reward
    DisplayFailed,           // display failed alone
    ClickedThenWatched,      // clicked, then reward and hidden
    ClickedThenClosedEarly,  // clicked, then hidden without reward
};

struct AdsScript {
    std::deque<AdLoadOutcome> loads;
    std::deque<AdShowOutcome> shows;
    std::deque<double> revenues;  // revenue of the next impressions (any value, NaN included)
    void Clear() {
        loads.clear();
        shows.clear();
        revenues.clear();
    }
};

class AdsSdk {
  public:
    explicit AdsSdk(SdkCore& core);
    ~AdsSdk();
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    // The running engine's instance; null with no engine.
    static AdsSdk* Current();

    // --- start
    void SetSdkKey(const std::string& key);
    // Starts the SDK; `onInitialized` comes on a later frame (after the init delay), once. A second call is
    // a warning and is ignored.
    void InitializeSdk(std::function<void(const SdkConfiguration&)> onInitialized);
    bool IsInitialized() const { return initialized; }
    // Meaningful after the start has completed.
    const SdkConfiguration& GetSdkConfiguration() const { return configuration; }

    // --- rewarded videos
    void SetRewardedCallbacks(RewardedCallbacks callbacks);
    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {},
                        const std::string& customData = {});

    // --- other entries
    // Logs what a mediation debugger would show (state, ad unit, network; never the key).
    void ShowMediationDebugger();
    // The consent dialog (users in the consent region). `onComplete` gets no error when the dialog was
    // answered (its OK button, or on its own after the consent delay), or an error text (not in the consent
    // region, not started, already showing) - on a later frame either way.
    void ShowConsentFlowForExistingUser(
        std::function<void(const std::optional<std::string>& error)> onComplete);
    bool IsConsentDialogShowing() const { return consentShowing; }

    // --- the video now showing, as the user sees it (the overlay's buttons; tests)
    bool IsShowing() const { return showing.has_value(); }
    // Seconds left of the video now showing (0 when none).
    double SecondsLeft() const;
    void ClickShowingAd();
    // Closes the video: before the end it is hidden without a reward.
    void CloseShowingAd();
    // The overlays now showing (null when none, or with the overlay setting off).
    SdkOverlay* VideoOverlay() const { return videoOverlay.Get(); }
    SdkOverlay* ConsentOverlay() const { return consentOverlay.Get(); }
    // Answers the consent dialog now showing (its "OK" button; tests).
    void AnswerConsentDialog();

    AdsScript& Script() { return script; }

    // Main thread, every frame after the core's pump.
    void Pump();

  private:
    struct Showing {
        AdInfo info;
        AdShowOutcome outcome = AdShowOutcome::Watched;
        double start = 0.0;  // unscaled time of OnDisplayed
        bool displayed = false;
        bool clicked = false;
        bool ended = false;  // reward given or closed: hidden is on its way
    };

    void Record(std::string_view name, std::vector<SdkField> fields = {});
    void Hide(bool rewarded);
    void OpenVideoOverlay();
    void CloseVideoOverlay();
    void RefreshVideoOverlay();
    void FinishConsent();
    AdInfo MakeInfo(const std::string& adUnitId, const std::string& placement);

    SdkCore& core;
    std::string sdkKey;
    bool started = false;
    bool initialized = false;
    SdkConfiguration configuration;
    RewardedCallbacks callbacks;
    bool loading = false;
    bool ready = false;
    std::optional<Showing> showing;
    std::function<void(const std::optional<std::string>&)> consentDone;
    bool consentShowing = false;
    AdsScript script;
    double consentDue = 0.0;
    Ref<SdkOverlay> videoOverlay;
    Ref<SdkOverlay> consentOverlay;
};

}  // namespace engine::sdk

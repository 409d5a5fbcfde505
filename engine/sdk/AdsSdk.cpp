/*
 * Simulates a rewarded-video ad SDK with a consent dialog, taking its outcomes from the settings,
 * from scripted queues or from random draws. The expected order is InitializeSdk, LoadRewardedAd,
 * then ShowRewardedAd; the flags initialized, loading and ready and the optional `showing` track
 * how far things are. Answers to these calls are queued through the core instead of being given
 * inside the call, and each call and event is recorded there. Pump has to run regularly, because
 * it ends a video that has played to its end, grants the reward and completes a consent dialog
 * that is due.
 */
#include "engine/sdk/AdsSdk.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/SdkHost.h"
#include "engine/sdk/SdkOverlay.h"

namespace engine::sdk {

namespace {
std::string_view GeographyName(ConsentGeography g) {
    switch (g) {
        case ConsentGeography::InRegion:
            return "in_region";
        case ConsentGeography::Outside:
            return "outside";
        case ConsentGeography::Unknown:
            break;
    }
    return "unknown";
}
}  // namespace

AdsSdk::AdsSdk(SdkCore& core) : core(core) {}

// The overlays' buttons hold callbacks that capture this object, so the overlays must not outlive
// it. Get() gives null for one that is already gone.
AdsSdk::~AdsSdk() {
    // Scene objects are normally gone already (the Engine tears the scenes down first).
    if (SdkOverlay* o = videoOverlay.Get()) Object::DestroyImmediate(o->GetGameObject());
    if (SdkOverlay* o = consentOverlay.Get()) Object::DestroyImmediate(o->GetGameObject());
}

AdsSdk* AdsSdk::Current() {
    SdkHost* host = SdkHost::Current();
    return host ? &host->Ads() : nullptr;
}

void AdsSdk::Record(std::string_view name, std::vector<SdkField> fields) {
    core.RecordCall("ads", name, std::move(fields));
}

// Reads the settings at the moment of the call, so the result is a snapshot that later changes to
// the settings do not touch.
AdInfo AdsSdk::MakeInfo(const std::string& adUnitId, const std::string& placement) {
    AdInfo info;
    info.AdUnitIdentifier = adUnitId;
    info.AdFormat = "REWARDED";
    info.NetworkName = core.Settings().Ads.NetworkName;
    info.Placement = placement;
    info.Revenue = core.Settings().Ads.RevenuePerVideo;
    return info;
}

// The key is recorded as a secret field and the warning tells only its length. A key of the wrong
// shape is still stored; the check only warns.
void AdsSdk::SetSdkKey(const std::string& key) {
    Record("SetSdkKey", {SdkField::Secret("sdkKey", key)});
    if (!IsSdkKeyShape(key))
        Log::Warning("Ads SDK: the SDK key should be 86 letters and digits with one dash (it has " +
                     std::to_string(key.size()) + " characters)");
    sdkKey = key;
}

// `started` is set at once and `initialized` only when the delayed answer runs. In between, loads
// are refused as not initialised and a second InitializeSdk is ignored, its callback included.
void AdsSdk::InitializeSdk(std::function<void(const SdkConfiguration&)> onInitialized) {
    Record("InitializeSdk");
    if (started) {
        Log::Warning("Ads SDK: InitializeSdk called again; ignored");
        return;
    }
    started = true;
    if (sdkKey.empty()) Log::Warning("Ads SDK: starting without an SDK key");
    Log::Info("Ads SDK: starting");
    const AdsSettings& s = core.Settings().Ads;
    if (s.NeverInitialise) return;  // the documented hang, on purpose
    core.Later(
        [this, done = std::move(onInitialized)] {
            // Settings are read again when the delay is over, so a country or geography changed in
            // the meantime counts.
            const AdsSettings& now = core.Settings().Ads;
            initialized = true;
            configuration = {now.CountryCode, now.Geography, true};
            Record("OnSdkInitialized",
                   {SdkField::Text("countryCode", configuration.CountryCode),
                    SdkField::Text("consentGeography", std::string(GeographyName(now.Geography)))});
            Log::Info("Ads SDK: initialised");
            // Comes last, with `initialized` and the configuration already set, so the callback
            // may load an ad right away.
            if (done) done(configuration);
        },
        s.InitDelaySeconds);
}

// Replaces the whole set. Most answers look up `callbacks` when they are delivered, so a request
// already under way answers to the new set.
void AdsSdk::SetRewardedCallbacks(RewardedCallbacks value) {
    Record("SetRewardedCallbacks");
    callbacks = std::move(value);
}

// Wrong state or an unknown unit fails without delay, while a missing fill fails after the normal
// load delay. A request made while a filled one is loading gets no answer of its own, only a log
// line.
void AdsSdk::LoadRewardedAd(const std::string& adUnitId) {
    Record("LoadRewardedAd", {SdkField::Text("adUnitId", adUnitId)});
    const AdsSettings& s = core.Settings().Ads;
    // The error and the unit id are captured by value, because the answer runs after this call has
    // returned.
    auto fail = [this, adUnitId](AdErrorInfo error, double delay) {
        core.Later(
            [this, adUnitId, error] {
                Record("OnRewardedAdLoadFailed",
                       {SdkField::Text("adUnitId", adUnitId), SdkField::Integer("code", error.Code),
                        SdkField::Text("message", error.Message)});
                if (callbacks.OnLoadFailed) callbacks.OnLoadFailed(adUnitId, error);
            },
            delay);
    };
    if (!initialized) return fail({kAdErrorNotInitialised, "the SDK has not been initialised"}, 0.0);
    if (adUnitId != s.RewardedAdUnitId) return fail({kAdErrorUnknownAdUnit, "unknown ad unit"}, 0.0);
    if (loading) {
        Log::Info("Ads SDK: a rewarded video is already loading on this ad unit");
        return;
    }
    // An already loaded video wins and uses up neither a script entry nor a random draw. Next
    // comes the script, and only then chance: with a fill rate of 0.8, a draw of 0.5 fills and 0.9
    // does not.
    bool filled;
    if (ready) {
        filled = true;  // already loaded: answered again
    } else if (!script.loads.empty()) {
        filled = script.loads.front() == AdLoadOutcome::Loaded;
        script.loads.pop_front();
    } else {
        filled = core.Draw() < s.FillRate;
    }
    if (!filled) return fail({kAdErrorNoFill, "No fill"}, s.LoadDelaySeconds);
    loading = true;
    core.Later(
        [this, adUnitId] {
            // The flags change before the callback runs, so the callback already sees the ad as
            // ready and can show it.
            loading = false;
            ready = true;
            AdInfo info = MakeInfo(adUnitId, {});
            Record("OnRewardedAdLoaded", {SdkField::Text("adUnitId", adUnitId)});
            if (callbacks.OnLoaded) callbacks.OnLoaded(adUnitId, info);
        },
        ready ? 0.0 : s.LoadDelaySeconds);
}

// False while another video is showing, even if the next one has already been loaded; it becomes
// ready once the first is hidden.
bool AdsSdk::IsRewardedAdReady(const std::string& adUnitId) const {
    return initialized && ready && !showing && adUnitId == core.Settings().Ads.RewardedAdUnitId;
}

// Picks the outcome up front, then either queues a display failure or sets `showing` and queues
// the display. What follows depends on that outcome, on the overlay's buttons and on Pump.
void AdsSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                            const std::string& customData) {
    Record("ShowRewardedAd", {SdkField::Text("adUnitId", adUnitId), SdkField::Text("placement", placement),
                              SdkField::Text("customData", customData)});
    AdInfo info = MakeInfo(adUnitId, placement);
    // Copies `info` here, so a scripted revenue chosen further down is not part of a display
    // failure's information.
    auto displayFailed = [this, adUnitId, info](AdErrorInfo error) {
        core.Later([this, adUnitId, info, error] {
            Record("OnRewardedAdDisplayFailed",
                   {SdkField::Text("adUnitId", adUnitId), SdkField::Integer("code", error.Code),
                    SdkField::Text("message", error.Message)});
            if (callbacks.OnDisplayFailed) callbacks.OnDisplayFailed(adUnitId, error, info);
        });
    };
    if (!IsRewardedAdReady(adUnitId)) {
        Log::Warning("Ads SDK: ShowRewardedAd with no rewarded video ready");
        return displayFailed({kAdErrorNotReady, "no rewarded video is ready"});
    }
    ready = false;  // this video is used up, whatever happens now
    const AdsSettings& s = core.Settings().Ads;
    // A scripted outcome comes first, then the random failure. With a failure rate of 0 nothing is
    // drawn, which leaves the sequence of random numbers as it was.
    AdShowOutcome outcome = AdShowOutcome::Watched;
    if (!script.shows.empty()) {
        outcome = script.shows.front();
        script.shows.pop_front();
    } else if (s.DisplayFailRate > 0.0 && core.Draw() < s.DisplayFailRate) {
        outcome = AdShowOutcome::DisplayFailed;
    }
    // Stands before the failure check, so a show that fails to display uses up its scripted
    // revenue too.
    if (!script.revenues.empty()) {
        info.Revenue = script.revenues.front();
        script.revenues.pop_front();
    }
    if (outcome == AdShowOutcome::DisplayFailed)
        return displayFailed({kAdErrorDisplay, "the video failed to display"});

    // Set before the display is queued, so a second ShowRewardedAd in between is refused as not
    // ready.
    showing = Showing{info, outcome};
    core.Later([this] {
        if (!showing || showing->displayed) return;
        showing->displayed = true;
        // The playing time counts from the display, not from the ShowRewardedAd call.
        showing->start = core.Now();
        // Copied, because the callbacks below are handed this information and may change the state
        // of `showing`.
        const AdInfo shown = showing->info;
        const std::string unit = shown.AdUnitIdentifier;
        Record("OnRewardedAdDisplayed", {SdkField::Text("adUnitId", unit)});
        if (callbacks.OnDisplayed) callbacks.OnDisplayed(unit, shown);

        // Revenue: a copy of the callback and of the ad information go to the worker, nothing shared.
        auto paid = [this, fn = callbacks.OnRevenuePaid, unit, shown] {
            Record("OnRewardedAdRevenuePaid",
                   {SdkField::Text("adUnitId", unit), SdkField::Text("network", shown.NetworkName),
                    SdkField::Text("format", shown.AdFormat), SdkField::Number("revenue", shown.Revenue)});
            if (fn) fn(unit, shown);
        };
        if (core.Settings().Ads.RevenueOnWorkerThread)
            core.OnWorker(std::move(paid));
        else
            core.Later(std::move(paid));

        if (!showing) return;  // the displayed callback closed it
        // ClickedThenClosedEarly matches both tests, so its click is queued first and its close
        // after that. A plain Watched matches neither and runs until Pump ends it.
        const AdShowOutcome o = showing->outcome;
        if (o == AdShowOutcome::ClickedThenWatched || o == AdShowOutcome::ClickedThenClosedEarly)
            ClickShowingAd();
        if (o == AdShowOutcome::ClosedEarly || o == AdShowOutcome::ClickedThenClosedEarly)
            core.Later([this] { CloseShowingAd(); });
        if (core.Settings().Ads.Overlay) OpenVideoOverlay();
    });
}

// The full duration until the video is displayed, then a countdown that stops at 0: with 30
// seconds, a start at 100 and a clock at 112.5, 17.5 are left.
double AdsSdk::SecondsLeft() const {
    if (!showing) return 0.0;
    if (!showing->displayed) return core.Settings().Ads.ShowDurationSeconds;
    const double left = core.Settings().Ads.ShowDurationSeconds - (core.Now() - showing->start);
    return left > 0.0 ? left : 0.0;
}

void AdsSdk::ClickShowingAd() {
    if (!showing || !showing->displayed || showing->ended) return;
    core.Later([this] {
        // Checked again on delivery, because two clicks may be queued before the first is handled;
        // only one is reported per video.
        if (!showing || showing->clicked) return;
        showing->clicked = true;
        const AdInfo shown = showing->info;
        Record("OnRewardedAdClicked", {SdkField::Text("adUnitId", shown.AdUnitIdentifier)});
        if (callbacks.OnClicked) callbacks.OnClicked(shown.AdUnitIdentifier, shown);
    });
}

// Closes without a reward. Once the video has ended, by watching or by an earlier close, this does
// nothing, so it is hidden only once.
void AdsSdk::CloseShowingAd() {
    if (!showing || !showing->displayed || showing->ended) return;
    Hide(false);
}

// Needs `showing` to be set; both callers check that and that it has not ended. Marking it ended
// first keeps Pump and CloseShowingAd from ending it a second time while the hidden event is still
// queued.
void AdsSdk::Hide(bool rewarded) {
    showing->ended = true;
    const AdInfo shown = showing->info;
    if (rewarded) {
        const AdReward reward{"reward", 1};
        Record("OnRewardedAdReceivedReward",
               {SdkField::Text("adUnitId", shown.AdUnitIdentifier), SdkField::Text("label", reward.Label),
                SdkField::Integer("amount", reward.Amount)});
        if (callbacks.OnReceivedReward) callbacks.OnReceivedReward(shown.AdUnitIdentifier, reward, shown);
    }
    // Hidden strictly after the reward: a frame later.
    core.Later([this, shown] {
        // Cleared before OnHidden is called, so the callback can show another video if one has
        // been loaded.
        showing.reset();
        CloseVideoOverlay();
        Record("OnRewardedAdHidden", {SdkField::Text("adUnitId", shown.AdUnitIdentifier)});
        if (callbacks.OnHidden) callbacks.OnHidden(shown.AdUnitIdentifier, shown);
    });
}

// Does nothing if an overlay is open. Its buttons call the same methods as the scripted clicks and
// closes, so both follow the same rules.
void AdsSdk::OpenVideoOverlay() {
    if (videoOverlay) return;
    SdkOverlay::Content content;
    content.title = "Rewarded video";
    content.primaryLabel = "Click ad";
    content.onPrimary = [this] { ClickShowingAd(); };
    content.secondaryLabel = "Close";
    content.onSecondary = [this] { CloseShowingAd(); };
    videoOverlay = SdkOverlay::Create("RewardedVideoOverlay", std::move(content));
    RefreshVideoOverlay();
}

void AdsSdk::RefreshVideoOverlay() {
    SdkOverlay* o = videoOverlay.Get();
    if (!o || !showing) return;
    if (showing->ended) {
        o->SetLine("Reward granted");
        return;
    }
    // Rounded up, so 4.2 seconds left reads as 5 and 0 appears only when the time is over.
    o->SetLine("Reward in " + std::to_string(static_cast<int>(std::ceil(SecondsLeft()))) + " s");
}

void AdsSdk::CloseVideoOverlay() {
    if (SdkOverlay* o = videoOverlay.Get()) Object::Destroy(o->GetGameObject());
    // The handle is dropped at once, so a new overlay can be opened without waiting for the old
    // object to be destroyed.
    videoOverlay.Reset();
}

void AdsSdk::ShowMediationDebugger() {
    Record("ShowMediationDebugger");
    const AdsSettings& s = core.Settings().Ads;
    // The key goes through MaskSecret first, as this line ends up in the log.
    Log::Info(std::string("Ads SDK mediation debugger: initialised ") + (initialized ? "yes" : "no") +
              ", rewarded ad unit " + s.RewardedAdUnitId + (ready ? " ready" : " not ready") + ", network " +
              s.NetworkName + ", country " + s.CountryCode + ", consent geography " +
              std::string(GeographyName(s.Geography)) + ", SDK key " + MaskSecret(sdkKey));
}

// Completes with an error text when refused and with nullopt when the dialog was finished. A
// dialog ends by AnswerConsentDialog or by Pump once the delay is over, whichever comes first, so
// it completes without an overlay too.
void AdsSdk::ShowConsentFlowForExistingUser(
    std::function<void(const std::optional<std::string>&)> onComplete) {
    Record("ShowConsentFlowForExistingUser");
    // Keeps its own copy of onComplete, which is why the original can still be moved into
    // consentDone below.
    auto refuse = [this, onComplete](std::string error) {
        Log::Warning("Ads SDK: consent flow not shown: " + error);
        core.Later([this, onComplete, error] {
            Record("OnConsentFlowCompleted", {SdkField::Text("error", error)});
            if (onComplete) onComplete(error);
        });
    };
    if (consentShowing) return refuse("a consent dialog is already showing");
    if (!initialized) return refuse("the SDK has not been initialised");
    // Uses the geography handed out at initialisation, not the current setting.
    if (configuration.ConsentFlowUserGeography != ConsentGeography::InRegion)
        return refuse("the user is not in the consent region");
    consentShowing = true;
    consentDone = std::move(onComplete);
    consentDue = core.Now() + core.Settings().Ads.ConsentDelaySeconds;
    if (core.Settings().Ads.Overlay) {
        SdkOverlay::Content content;
        content.title = "Privacy choices";
        content.primaryLabel = "OK";
        content.onPrimary = [this] { AnswerConsentDialog(); };
        consentOverlay = SdkOverlay::Create("ConsentOverlay", std::move(content));
        if (SdkOverlay* o = consentOverlay.Get()) o->SetLine("Nothing is shared by this build");
    }
}

void AdsSdk::AnswerConsentDialog() {
    if (consentShowing) FinishConsent();
}

// Clears consentShowing first, so the answer button and the timer cannot both complete the same
// dialog.
void AdsSdk::FinishConsent() {
    consentShowing = false;
    if (SdkOverlay* o = consentOverlay.Get()) Object::Destroy(o->GetGameObject());
    consentOverlay.Reset();
    core.Later([this, done = std::move(consentDone)] {
        Record("OnConsentFlowCompleted");
        if (done) done(std::nullopt);
    });
    // A moved-from std::function has no specified content, so it is emptied explicitly.
    consentDone = nullptr;
}

// With a duration of 30 and a start at 100, the first call at 130 or later grants the reward; the
// `ended` test keeps the next call from granting it again. The overlay is refreshed last, so its
// text already shows a video that ended in this call.
void AdsSdk::Pump() {
    if (consentShowing && core.Now() >= consentDue) FinishConsent();
    if (showing && showing->displayed && !showing->ended &&
        core.Now() - showing->start >= core.Settings().Ads.ShowDurationSeconds)
        Hide(true);
    RefreshVideoOverlay();
}

}  // namespace engine::sdk

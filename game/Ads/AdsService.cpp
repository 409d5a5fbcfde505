/*
 * Carries a rewarded video from request to payout as a small state machine driven by the SDK's
 * callbacks. A request signal stores its action and opens the request; the clicked and reward
 * events only set flags, and the hidden event reads them to choose between payout and failure.
 * Every ending, whether hidden, paid out or failed to display, loads the next video, and a failed
 * load retries after a growing delay. Initialize has to run before request signals can arrive, and
 * the rewarded callbacks are registered only after the SDK has reported ready, just before the
 * first load.
 */
#include "game/Ads/AdsService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/sdk/SdkHost.h"
#include "engine/tween/Tween.h"
#include "game/Boot/Dispatcher.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Statistics/AdjustService.h"
#include "game/Statistics/Signals/RewardedAds/StatisticsRewardedAdsSignals.h"
#include "game/Statistics/Signals/TrackAdjustEventSignal.h"

namespace Ads {

namespace {

using engine::sdk::AdErrorInfo;
using engine::sdk::AdInfo;
using engine::sdk::AdReward;
using namespace Statistics::Signals::RewardedAds;
using Statistics::AdsResult;

constexpr const char* Separator = "++++++++++++++++++++++++++++";
constexpr int MaxRetryExponent = 6;
constexpr int FifthVideo = 5;
constexpr int FifteenthVideo = 15;
constexpr std::int64_t FullDaySeconds = 86399;  // more than this since the first launch
constexpr int AdImpression2Level = 9;           // above this

// Looked up on each use rather than cached, so callers must handle null when no SDK is installed.
engine::sdk::AdsSdk* Sdk() {
    return engine::sdk::AdsSdk::Current();
}

// Without a host the defaults stand in, so the constructor and later reads get a complete settings
// object.
engine::sdk::SdkSettings CurrentSettings() {
    if (auto* host = engine::sdk::SdkHost::Current()) return host->Settings();
    return engine::sdk::SdkSettings::Defaults();
}

// Both payout events, "purchase" and "ad_impression_2", take their parameters from here, so a
// change alters both. The revenue stays a number, and the country is empty when there is no SDK to
// ask.
std::vector<engine::sdk::AnalyticsParameter> PayoutParameters(const AdInfo& adInfo,
                                                              const std::string& country) {
    return {{"adUnitIdentifier", adInfo.AdUnitIdentifier},
            {"currency", std::string("USD")},
            {"networkName", adInfo.NetworkName},
            {"value", adInfo.Revenue},
            {"location", country}};
}

}  // namespace

AdsService::AdsService() : life(std::make_shared<Life>(Life{this})) {
    const engine::sdk::SdkSettings settings = CurrentSettings();
    rewardedAdUnitId = settings.Ads.RewardedAdUnitId;
    sdkKey = settings.Ads.SdkKey;
    appToken = settings.Attribution.AppToken;
}

// Expiry of the weak token alone would not cover a callback that has already locked it, because
// that lock keeps Life alive. Clearing self makes such a holder see null and do nothing.
AdsService::~AdsService() {
    life->self = nullptr;
}

// A missing data model is tolerated: CanSendAdImpression2Event then answers false. A missing bus
// leaves both request handlers unsubscribed.
void AdsService::Initialize() {
    GameDataModel = Services::GameDataModel.get();
    SignalBus = Services::SignalBus.get();
    if (!SignalBus) {
        engine::Log::Error("AdsService: no signal bus; advertisement requests go unanswered");
        return;
    }
    subscriptions.Add(&AdsService::OnShowRewarded);
    subscriptions.Add(&AdsService::OnShowInterstitial);
}

void AdsService::Setup(std::function<void()> action, engine::Ref<engine::Object> owner) {
    // The flag is set at the first call, not at the SDK's report. A second Setup made while the
    // SDK is still starting therefore runs its action at once, without waiting.
    if (inited) {
        if (action) action();
        return;
    }
    inited = true;
    engine::sdk::AdsSdk* ads = Sdk();
    if (!ads) {
        // Without the SDK the game still has to set up its scene; requests then find no video.
        engine::Log::Error("AdsService: no advertising SDK; going on without videos");
        sdkReady = true;
        if (action) action();
        return;
    }
    engine::Log::Info("AdsService: starting the advertising SDK");
    // Stored before InitializeSdk, so a report that came during that call would already find it.
    // Braced initialisers are evaluated left to right, so IsAlive is read before owner is moved
    // from. hasOwner lets RunPendingStart tell "no owner was given", where the action runs, from
    // "the owner has died since", where it is skipped.
    pendingStart = PendingStart{std::move(action), owner.IsAlive(), std::move(owner)};
    startTimeoutSeconds = CurrentSettings().Ads.StartTimeoutSeconds;
    ads->SetSdkKey(sdkKey);
    ads->InitializeSdk([weak = std::weak_ptr<Life>(life)](const engine::sdk::SdkConfiguration&) {
        auto token = weak.lock();
        if (token && token->self) token->self->OnSdkInitialized();
    });
    // On unscaled time: the loading screen may sit under a paused game.
    engine::Tween::DelayedCall(
        static_cast<float>(startTimeoutSeconds),
        [weak = std::weak_ptr<Life>(life)] {
            auto token = weak.lock();
            if (token && token->self) token->self->OnStartTimedOut();
        },
        true);
}

// The order matters: callbacks are registered and the first load is requested before the kept
// action runs, so whatever that action triggers meets a prepared service. After a time-out the
// kept action has already run, and RunPendingStart finds nothing to do.
void AdsService::OnSdkInitialized() {
    if (sdkReady) {
        // A second report would start attribution and register the callbacks again.
        engine::Log::Warning("AdsService: the advertising SDK reported initialised again; ignored");
        return;
    }
    sdkReady = true;
    engine::Log::Info("AdsService: advertising SDK initialised");
    StartAttribution();
    InitAds();
    RunPendingStart();
}

// The timer is not cancelled when the SDK reports, so it must check for itself whether it still
// matters. sdkReady stays false here, which is what lets a late report pass the guard in
// OnSdkInitialized.
void AdsService::OnStartTimedOut() {
    if (sdkReady || !pendingStart) return;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", startTimeoutSeconds);
    engine::Log::Warning(std::string("AdsService: the advertising SDK has not reported ready after ") +
                         seconds + " s; going on without ads until it does");
    RunPendingStart();
}

void AdsService::RunPendingStart() {
    if (!pendingStart) return;
    // Moved out and reset before the action runs, so a nested or later call finds nothing pending
    // and the action cannot run twice.
    const PendingStart start = std::move(*pendingStart);
    pendingStart.reset();
    if (!start.action) return;
    if (start.hasOwner && !start.owner) {
        engine::Log::Info("AdsService: the set-up's owner is gone; its continuation is skipped");
        return;
    }
    start.action();
}

void AdsService::StartAttribution() {
    engine::sdk::AttributionSdk* attribution = engine::sdk::AttributionSdk::Current();
    if (!attribution) {
        engine::Log::Error("AdsService: no attribution SDK to start");
        return;
    }
    engine::sdk::AttributionConfig config;
    config.AppToken = appToken;
    config.Environment = engine::sdk::AttributionEnvironment::Production;
    config.AllowSuppressLogLevel = true;
    config.SendInBackground = true;
    // The session callbacks capture nothing and look the service up when they fire, so they do not
    // depend on the lifetime of this object.
    config.OnSessionSuccess = [] {
        if (auto* service = Services::AdjustService.get()) service->AdjustInited(true);
    };
    config.OnSessionFailure = [] {
        if (auto* service = Services::AdjustService.get()) service->AdjustInited(false);
    };
    attribution->Start(std::move(config));
}

void AdsService::InitAds() {
    engine::sdk::AdsSdk* ads = Sdk();
    if (!ads) return;
    const engine::sdk::SdkSettings settings = CurrentSettings();
    // Filled in completely before it is shared, then handed on as pointer to const, so the worker
    // thread can read it without a lock.
    auto context = std::make_shared<RevenueContext>();
    context->mediationPlatformName = settings.Ads.MediationPlatformName;
    context->adRevenueSource = settings.Attribution.AdRevenueSource;
    // Without a host both pointers stay null, and the revenue report skips those two destinations.
    if (auto* host = engine::sdk::SdkHost::Current()) {
        context->attribution = &host->Attribution();
        context->social = &host->Social();
    }
    revenueContext = context;

    const std::weak_ptr<Life> weak = life;
    // Each callback finds the service through the weak token; one that comes after it is gone does nothing.
    auto bind = [weak](auto method) {
        // The generic parameter pack lets one wrapper fit callbacks with different argument lists;
        // the stored member pointer fixes which handler receives them.
        return [weak, method](const auto&... args) {
            auto token = weak.lock();
            if (token && token->self) (token->self->*method)(args...);
        };
    };
    engine::sdk::RewardedCallbacks callbacks;
    callbacks.OnLoaded = bind(&AdsService::OnRewardedAdLoadedEvent);
    callbacks.OnLoadFailed = bind(&AdsService::OnRewardedAdLoadFailedEvent);
    callbacks.OnDisplayed = bind(&AdsService::OnRewardedAdDisplayedEvent);
    callbacks.OnDisplayFailed = bind(&AdsService::OnRewardedAdFailedToDisplayEvent);
    callbacks.OnClicked = bind(&AdsService::OnRewardedAdClickedEvent);
    // Not made with bind: this callback runs on the SDK's worker thread, so it owns a share of the
    // context and calls a static method instead of reaching into the service.
    callbacks.OnRevenuePaid = [context = std::shared_ptr<const RevenueContext>(context)](
                                  const std::string& adUnitId, const AdInfo& adInfo) {
        OnRewardedAdRevenuePaidEvent(*context, adUnitId, adInfo);
    };
    callbacks.OnHidden = bind(&AdsService::OnRewardedAdHiddenEvent);
    callbacks.OnReceivedReward = bind(&AdsService::OnRewardedAdReceivedRewardEvent);
    // Registered before the first load so that its result, loaded or failed, reaches the handlers.
    ads->SetRewardedCallbacks(std::move(callbacks));
    LoadRewarded();
#ifndef NDEBUG
    ads->ShowMediationDebugger();
#endif
}

void AdsService::LoadRewarded() {
    if (engine::sdk::AdsSdk* ads = Sdk()) ads->LoadRewardedAd(rewardedAdUnitId);
}

// The delay doubles with each failure in a row: 1 gives 2 s, 2 gives 4 s, 6 gives 64 s, and the
// clamp holds 7 and above at 64 s. The clamp also keeps the shift within the range of int.
float AdsService::RetryDelaySeconds(int failuresInARow) {
    const int exponent = std::clamp(failuresInARow, 0, MaxRetryExponent);
    return static_cast<float>(1 << exponent);
}

bool AdsService::HasRewardedVideo() const {
    engine::sdk::AdsSdk* ads = Sdk();
    return ads && ads->IsRewardedAdReady(rewardedAdUnitId);
}

// requestOpen stays false, so when this video ends AnswerSuccess and AnswerFail call nobody. A
// paid-out one still counts in rewardedShowCount.
void AdsService::ShowVideoAds() {
    if (!HasRewardedVideo() || requestOpen) {
        engine::Log::Info("Video ads not ready!");
        return;
    }
    // HasRewardedVideo is true only with an SDK present, so the pointer is not null here.
    Sdk()->ShowRewardedAd(rewardedAdUnitId);
}

bool AdsService::CanSendAdImpression2Event() const {
    if (!GameDataModel) return false;
    // The first launch comes from saved data and may be anything; a difference out of range is far past.
    std::int64_t sinceFirstLaunch = 0;
    // Example: with firstLaunch at INT64_MIN, subtracting it from today's time overflows; the
    // result is pinned to INT64_MAX and passes the day test instead of wrapping to a negative
    // number.
    if (__builtin_sub_overflow(engine::Clock::UnixSeconds(), GameDataModel->firstLaunch, &sinceFirstLaunch))
        sinceFirstLaunch = GameDataModel->firstLaunch < 0 ? INT64_MAX : INT64_MIN;
    // Both comparisons are strict: level 9 fails and 10 passes; 86399 seconds fails and 86400, a
    // full day, passes.
    return GameDataModel->level > AdImpression2Level && sinceFirstLaunch > FullDaySeconds;
}

void AdsService::OnShowRewarded(const ShowRewardedAdsSignal* signal) {
    if (!signal) return;
    const VideoAds::RewardedAdsAction& request = signal->Action();
    // A request while another one's video shows fails at once, so the earlier one keeps its answer.
    if (HasRewardedVideo() && !requestOpen) {
        // The action and the open flag are set before the show call, because FireStatistics reads
        // the placement from the action and the display callbacks answer only an open request.
        _rewardedAdsAction = request;
        requestOpen = true;
        FireStatistics<StatisticsRewardedAdsAvailable>(AdsResult::success);
        Sdk()->ShowRewardedAd(rewardedAdUnitId);
        return;
    }
    // Say which it was: no video to show, or one already showing for an earlier request.
    if (requestOpen)
        engine::Log::Info("Rewarded video busy: an earlier request's video is still open");
    else
        engine::Log::Info("IsRewardedAdReady: false");
    // Both values are copied before the callback runs, so nothing is read from the request
    // afterwards.
    const auto fail = request.onVideoAdsFail();
    const auto placement = request.placement();
    fail();
    // Fired directly and not through FireStatistics, which would report the placement of the
    // stored action; that one may belong to the earlier request whose video is still open.
    if (SignalBus) SignalBus->Fire(StatisticsRewardedAdsAvailable(placement, AdsResult::not_available));
}

// Answered inside the signal handler, so the caller continues before its Fire returns.
void AdsService::OnShowInterstitial(const ShowInterstitialAdsSignal* signal) {
    if (signal) signal->Action().onInterstitialComplete()();
}

// A successful load ends the run of failures, so the next failure waits 2 s again.
void AdsService::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {
    rewardedRetryAttempt = 0;
}

// The counter is raised before the delay is computed, so the first retry comes after 2 s, not 1 s.
void AdsService::OnRewardedAdLoadFailedEvent(const std::string&, const AdErrorInfo&) {
    ++rewardedRetryAttempt;
    // On unscaled time: a paused game keeps reloading.
    engine::Tween::DelayedCall(
        RetryDelaySeconds(rewardedRetryAttempt),
        [weak = std::weak_ptr<Life>(life)] {
            auto token = weak.lock();
            if (token && token->self) token->self->LoadRewarded();
        },
        true);
}

void AdsService::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {
    FireStatistics<StatisticsRewardedAdsStarted>(AdsResult::start);
}

// No hidden event is relied on here: the request is answered and the next video is loaded on the
// spot.
void AdsService::OnRewardedAdFailedToDisplayEvent(const std::string&, const AdErrorInfo&, const AdInfo&) {
    AnswerFail();
    FireStatistics<StatisticsRewardedAdsStarted>(AdsResult::fail);
    LoadRewarded();
}

void AdsService::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {
    rewardedClicked = true;
}

// Only records the reward. The request is answered when the video closes, so the game's callback
// does not run while the video is still on screen.
void AdsService::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&, const AdInfo&) {
    engine::Log::Info(Separator);
    engine::Log::Info("OnRewardedAdReceivedRewardEvent");
    engine::Log::Info("Video watched, get reward!");
    rewardedComplete = true;
}

void AdsService::OnRewardedAdHiddenEvent(const std::string&, const AdInfo& adInfo) {
    engine::Log::Info(Separator);
    engine::Log::Info("OnRewardedAdHiddenEvent");
    engine::Log::Info("OnRewardedAdHiddenEvent");
    // A click is tested first, so a video that was both clicked and watched is reported as
    // clicked. Either flag alone leads to the payout.
    if (rewardedClicked) {
        engine::Log::Info("rewardedClicked");
        PaidOut(adInfo, AdsResult::clicked);
    } else if (rewardedComplete) {
        engine::Log::Info("rewardedComplete");
        PaidOut(adInfo, AdsResult::watched);
    } else {
        AnswerFail();
        FireStatistics<StatisticsRewardedAdsWatched>(AdsResult::canceled);
        rewardedClicked = false;
        rewardedComplete = false;
        LoadRewarded();
    }
}

// Answers the request first, then reports, and clears the flags last so that the next video starts
// from a clean state before it is loaded.
void AdsService::PaidOut(const AdInfo& adInfo, AdsResult result) {
    ++rewardedShowCount;
    AnswerSuccess();
    FireStatistics<StatisticsRewardedAdsWatched>(result);

    engine::sdk::AdsSdk* ads = Sdk();
    const std::string country = ads ? ads->GetSdkConfiguration().CountryCode : std::string();
    if (auto* analytics = engine::sdk::AnalyticsSdk::Current()) {
        analytics->LogEvent("purchase", PayoutParameters(adInfo, country));
        if (CanSendAdImpression2Event())
            analytics->LogEvent("ad_impression_2", PayoutParameters(adInfo, country));
    }
    // The stored action outlives its answer, so the placement is still available here; it is empty
    // if no request was ever made.
    const std::string placement =
        _rewardedAdsAction ? std::string(ToString(_rewardedAdsAction->placement())) : std::string();
    engine::Log::Info("additionalParameters AD_UNIT: " + adInfo.AdUnitIdentifier +
                      ", AD_TYPE: rewarded, PLACEMENT: " + placement + ", COUNTRY: " + country +
                      ", af_quantity: 1, logAdRevenue monetizationNetwork: " + adInfo.NetworkName +
                      ", eventRevenue: adInfo.Revenue, revenueCurrency: USD");

    if (SignalBus) {
        if (rewardedShowCount == FifthVideo) SignalBus->Fire(TrackAdjustEventSignal(Token("rewarded5")));
        // The count restarts at 15, so a long run repeats the cycle: videos 5 and 20 send
        // "rewarded5", videos 15 and 30 send "rewarded15".
        if (rewardedShowCount == FifteenthVideo) {
            SignalBus->Fire(TrackAdjustEventSignal(Token("rewarded15")));
            rewardedShowCount = 0;
        }
    }
    rewardedClicked = false;
    rewardedComplete = false;
    LoadRewarded();
}

// The open flag is cleared before the callback, so a new request made inside it is not refused as
// busy. The action itself is kept for the statistics that follow.
void AdsService::AnswerSuccess() {
    if (!requestOpen || !_rewardedAdsAction) return;
    requestOpen = false;
    const auto success = _rewardedAdsAction->onVideoAdsSuccess();  // a copy: the callback may ask again
    success();
}

void AdsService::AnswerFail() {
    if (!requestOpen || !_rewardedAdsAction) return;
    requestOpen = false;
    const auto fail = _rewardedAdsAction->onVideoAdsFail();
    fail();
}

// The template can be defined in this source file because it is private and its uses are here.
// TSignal must be constructible from a placement and a result.
template <class TSignal>
void AdsService::FireStatistics(AdsResult result) {
    // A video shown without any request has no placement to report.
    if (SignalBus && _rewardedAdsAction) SignalBus->Fire(TSignal(_rewardedAdsAction->placement(), result));
}

std::string AdsService::Token(const char* name) const {
    return CurrentSettings().Attribution.EventToken(name);
}

void AdsService::OnRewardedAdRevenuePaidEvent(const RevenueContext& context, const std::string& adUnitId,
                                              const AdInfo& adInfo) {
    const double value = adInfo.Revenue;
    // Invoke's work may run after this callback has returned, so the lambdas capture copies and
    // not the caller's references. The data model is looked up inside, when the work runs. One NaN
    // added to a total of 12.5 would leave it NaN for every later addition; zero is accepted.
    Dispatcher::Instance().Invoke([value] {
        // A broken report must not poison the stored totals for good.
        if (!std::isfinite(value) || value < 0.0) {
            engine::Log::Warning("AdsService: ad revenue " + std::to_string(value) +
                                 " skipped in the totals");
            return;
        }
        if (auto* model = Services::GameDataModel.get()) {
            model->AddRevenue(value);
            model->AddVideoAdRevenue(value);
        }
    });
    engine::Log::Info(Separator);
    engine::Log::Info("OnRewardedAdRevenuePaidEvent");
    Dispatcher::Instance().Invoke([value, platform = context.mediationPlatformName, adInfo] {
        if (auto* analytics = engine::sdk::AnalyticsSdk::Current()) {
            analytics->LogEvent("ad_impression", {{"ad_platform", platform},
                                                  {"ad_source", adInfo.NetworkName},
                                                  {"ad_unit_name", adInfo.AdUnitIdentifier},
                                                  {"ad_format", adInfo.AdFormat},
                                                  {"value", value},
                                                  {"currency", std::string("USD")}});
        }
        engine::Log::Info(Separator);
        engine::Log::Info("AnalyticsSdk.LogEvent ad_impression");
    });
    (void)adUnitId;
    // Sent straight from the calling thread, using only the context and the callback's arguments.
    if (context.attribution) {
        engine::sdk::AdRevenueRecord record;
        record.Source = context.adRevenueSource;
        record.Revenue = value;
        record.Currency = "USD";
        record.Network = adInfo.NetworkName;
        record.AdUnit = adInfo.AdUnitIdentifier;
        record.Placement = adInfo.Placement;
        context.attribution->TrackAdRevenue(record);
    }
    if (context.social)
        context.social->LogAppEvent("AdImpression", static_cast<float>(value), {{"fb_currency", "USD"}});
}

}  // namespace Ads

#pragma once
// The game's one contact with the advertising SDK. It starts the SDK once per run, at the first Setup;
// only when the SDK reports that it is initialised does it start attribution, prepare rewarded videos and
// run the continuation of that Setup. It answers the two advertisement requests:
//   - a rewarded request ends in exactly one of its callbacks, on the main thread: at once when no video
//     is ready (or one is already showing), else when the video closes or fails to display;
//   - an interstitial request completes before its signal's fire returns; nothing is shown.
// Around each video it fires the rewarded statistics signals, reports paid-out videos to analytics and
// fires an attribution token at the 5th and 15th paid-out video of a run.
//
// SDK callbacks and delayed reloads hold a weak token of the service, so a late one after the service is
// gone does nothing. The revenue report comes on the SDK's worker thread: there it only logs, sends the
// outside reports and hands the rest to the Dispatcher.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Object.h"
#include "game/Ads/InterstitialAds/ShowInterstitialAdsSignal.h"
#include "game/Ads/RewardedAds/ShowRewardedAdsSignal.h"
#include "game/Boot/SignalBus.h"
#include "game/Statistics/AdsResult.h"

namespace DataModel {
class GameDataModel;
}
namespace engine::sdk {
struct AdInfo;
struct AdErrorInfo;
struct AdReward;
struct SdkConfiguration;
class AdsSdk;
class AttributionSdk;
class SocialSdk;
}  // namespace engine::sdk

namespace Ads {

class AdsService {
  public:
    // What the revenue report needs on the worker thread; fixed once the videos are prepared.
    struct RevenueContext {
        std::string mediationPlatformName;  // analytics "ad_platform"
        std::string adRevenueSource;        // the attribution SDK's id of the mediation platform
        engine::sdk::AttributionSdk* attribution = nullptr;
        engine::sdk::SocialSdk* social = nullptr;
    };

    AdsService();
    ~AdsService();
    AdsService(const AdsService&) = delete;
    AdsService& operator=(const AdsService&) = delete;

    void Initialize();

    // The first call of a run starts the SDK and keeps `action` for its initialised report; every later
    // call runs `action` at once. With an `owner`, the kept action is skipped if the owner is gone by then.
    // An SDK that has not reported within the start time limit (Ads.StartTimeoutSeconds) is given up
    // with one warning: the kept action runs, requests find no video, and a report that comes later
    // still starts attribution and prepares the videos.
    void Setup(std::function<void()> action, engine::Ref<engine::Object> owner = nullptr);

    bool HasRewardedVideo() const;
    bool IsRewardedVideoReady() const { return HasRewardedVideo(); }
    // No banner exists in this game; the entries are there for their callers.
    void ShowBanner() {}
    void HideBanner() {}
    // Shows a ready video without a request.
    void ShowVideoAds();

    // Level 10 or more, and a full day since the first launch.
    bool CanSendAdImpression2Event() const;

    // --- the SDK's rewarded callbacks (main thread, except the revenue report)
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const engine::sdk::AdInfo& adInfo);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const engine::sdk::AdErrorInfo& error);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const engine::sdk::AdInfo& adInfo);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const engine::sdk::AdInfo& adInfo);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const engine::sdk::AdInfo& adInfo);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const engine::sdk::AdErrorInfo& error,
                                          const engine::sdk::AdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const engine::sdk::AdReward& reward,
                                         const engine::sdk::AdInfo& adInfo);
    // Any thread. Touches nothing of the service: the bookkeeping and the analytics event go to the
    // Dispatcher; the attribution record and the social event go out from here.
    static void OnRewardedAdRevenuePaidEvent(const RevenueContext& context, const std::string& adUnitId,
                                             const engine::sdk::AdInfo& adInfo);

    // Read-outs.
    bool Inited() const { return inited; }
    int RewardedRetryAttempt() const { return rewardedRetryAttempt; }
    int RewardedShowCount() const { return rewardedShowCount; }
    // A rewarded request is waiting for its video to end.
    bool HasOpenRequest() const { return requestOpen; }
    const std::string& RewardedAdUnitId() const { return rewardedAdUnitId; }
    // Seconds until the next reload after the load failures so far in a row.
    static float RetryDelaySeconds(int failuresInARow);

  private:
    struct Life {
        AdsService* self;
    };

    void OnShowRewarded(const ShowRewardedAdsSignal* signal);
    void OnShowInterstitial(const ShowInterstitialAdsSignal* signal);
    void OnSdkInitialized();
    void OnStartTimedOut();
    // Runs the first Setup's action once, whichever comes first: the SDK's report or the time limit.
    void RunPendingStart();
    void StartAttribution();
    void InitAds();
    void LoadRewarded();
    void PaidOut(const engine::sdk::AdInfo& adInfo, Statistics::AdsResult result);
    // The open request's callbacks; each request is answered once.
    void AnswerSuccess();
    void AnswerFail();
    template <class TSignal>
    void FireStatistics(Statistics::AdsResult result);
    std::string Token(const char* name) const;

    std::string rewardedAdUnitId;
    int rewardedRetryAttempt = 0;
    bool rewardedClicked = false;
    bool rewardedComplete = false;
    int rewardedShowCount = 0;
    bool inited = false;
    std::optional<VideoAds::RewardedAdsAction> _rewardedAdsAction;
    ::SignalBus* SignalBus = nullptr;
    ::SignalBus::Subscriptions<AdsService> subscriptions{this};
    DataModel::GameDataModel* GameDataModel = nullptr;

    // The first Setup's action until the SDK reports or the time limit passes.
    struct PendingStart {
        std::function<void()> action;
        bool hasOwner = false;
        engine::Ref<engine::Object> owner;
    };
    std::optional<PendingStart> pendingStart;
    double startTimeoutSeconds = 0.0;

    bool requestOpen = false;  // _rewardedAdsAction still waits for its callback
    bool sdkReady = false;     // the initialised report has come
    std::string sdkKey;
    std::string appToken;
    std::shared_ptr<const RevenueContext> revenueContext;
    std::shared_ptr<Life> life;
};

}  // namespace Ads

/*
 * Boots the game with fast, predictable advertising settings and turns what the service does into
 * values a test can compare. The settings go in before the boot, and the three statistics
 * recorders subscribe after it. A test then normally calls StartSdk, WaitForVideo and Request in
 * that order, and moves time on itself, since nothing advances between engine steps. Answers
 * arrive as counts shared with the request's callbacks, statistics collect in stats, and outgoing
 * SDK calls are read back from the recorder.
 */
#pragma once
// A booted game whose advertising SDK stand-in answers quickly: videos load in 0.2 s and last 1 s, revenue
// on the main thread unless a test asks for the worker. Requests and statistics are recorded.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/sdk/SdkHost.h"
#include "game/Ads/AdsService.h"
#include "game/Ads/RewardedAds/ShowRewardedAdsSignal.h"
#include "game/Statistics/Signals/RewardedAds/StatisticsRewardedAdsSignals.h"
#include "tests/game/Boot/BootFixture.h"

class AdsFixture : public testing_game::BootedGame {
  protected:
    // Counts instead of flags, so a callback that runs twice shows up as 2 and cannot pass for a
    // single answer.
    struct Answers {
        int success = 0;
        int fail = 0;
    };

    void SetUp() override {
        auto settings = Host().Settings();
        settings.Ads.InitDelaySeconds = 0.5;
        settings.Ads.LoadDelaySeconds = 0.2;
        settings.Ads.ShowDurationSeconds = 1.0;
        settings.Ads.FillRate = 1.0;
        settings.Ads.DisplayFailRate = 0.0;
        settings.Ads.RevenueOnWorkerThread = RevenueOnWorker();
        settings.Ads.Overlay = false;
        // settings is a copy, so the changes above take effect only when it is handed back here.
        Host().Core().SetSettings(settings);
        Boot();
        using namespace Statistics::Signals::RewardedAds;
        // The order of these three calls fixes the kind numbers in stats: 0, 1 and 2. They follow
        // Boot, so statistics fired while booting are not recorded.
        Record<StatisticsRewardedAdsAvailable>();
        Record<StatisticsRewardedAdsStarted>();
        Record<StatisticsRewardedAdsWatched>();
    }
    // SetUp reads this before booting. A derived fixture overrides it to choose the thread, with
    // no need to repeat the rest of the setup.
    virtual bool RevenueOnWorker() const { return false; }

    engine::sdk::SdkHost& Host() { return engine.GetEngine().GetSdk(); }
    engine::sdk::SdkRecorder& Recorder() { return Host().Recorder(); }
    engine::sdk::AdsScript& Script() { return Host().Ads().Script(); }
    Ads::AdsService& Ads() { return *Services::AdsService; }
    void SetLoadDelay(double seconds) {
        auto settings = Host().Settings();
        settings.Ads.LoadDelaySeconds = seconds;
        Host().Core().SetSettings(settings);
    }

    // Setup, and the SDK's report.
    void StartSdk() {
        Ads().Setup({});
        // 0.6 s passes the 0.5 s start delay but not the 0.2 s load after it, so a video is
        // normally not ready yet and tests still call WaitForVideo.
        engine.Advance(0.6);
    }
    bool WaitForVideo() {
        // Stops at the first frame with a video, or after 600 frames, about 10 s at 60 frames a
        // second. The return value reads the state again, so a timeout gives false.
        for (int i = 0; i < 600 && !Ads().HasRewardedVideo(); ++i) engine.Step();
        return Ads().HasRewardedVideo();
    }
    // Both callbacks hold the shared counts, so a late answer still has somewhere to write after
    // the test has dropped its pointer. A refused request can be answered inside Fire, so the
    // counts may already be set on return.
    std::shared_ptr<Answers> Request(
        Ads::RewardedAdsPlacement placement = Ads::RewardedAdsPlacement::add_coins) {
        auto answers = std::make_shared<Answers>();
        Bus().Fire(Ads::ShowRewardedAdsSignal(Ads::VideoAds::RewardedAdsAction(
            placement, [answers] { ++answers->success; }, [answers] { ++answers->fail; })));
        return answers;
    }
    std::vector<engine::sdk::SdkCall> EventCalls(const std::string& name) {
        std::vector<engine::sdk::SdkCall> out;
        for (auto& call : Recorder().Calls("analytics", "LogEvent"))
            if (call.Text("name") == name) out.push_back(call);
        return out;
    }
    std::size_t Events(const std::string& name) { return EventCalls(name).size(); }
    std::vector<Statistics::AdsResult> StatResults() const {
        std::vector<Statistics::AdsResult> out;
        for (const auto& s : stats) out.push_back(s.second);
        return out;
    }

    // Statistics fired: the record kind (0 available, 1 started, 2 watched) and its result.
    std::vector<std::pair<int, Statistics::AdsResult>> stats;

  private:
    template <class TSignal>
    void Record() {
        // Taken before the increment and captured by value, so each subscription keeps its own
        // number while the counter moves on.
        const int kind = static_cast<int>(kinds++);
        Bus().Subscribe<TSignal>(
            &kinds + kind, std::function<void(const TSignal*)>(
                               [this, kind](const TSignal* s) { stats.emplace_back(kind, s->result()); }));
    }
    std::size_t kinds = 0;
};

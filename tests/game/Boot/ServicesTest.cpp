/*
 * Boots the game's services in a headless engine and checks what a boot leaves behind: the static
 * service fields, the stored consent value, the bound commands and a dispatcher drained by the
 * frame loop. Most cases boot by loading the scene through the fixture, so the services come up as
 * a component of it. Two others construct Services directly and call InitSocialSdk alone, to
 * control whether the SDK is absent, starting or already up.
 */
#include "game/Boot/Services.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/SdkHost.h"
#include "game/Boot/Dispatcher.h"
#include "game/CoreGame/Commands/BuyTime/BuyTimeCommand.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Statistics/AdjustService.h"
#include "tests/game/Boot/BootFixture.h"

namespace {

using namespace testing_game;
using CoreGame::Commands::BuyTime::BuyTimeSignal;

// Prefs key that each boot sets to the text "true". The reload test changes it in between to see
// it written again.
constexpr const char* Consent = "IABTCF_EnableAdvertiserConsentMode";

class ServicesBoot : public BootedGame {};

TEST_F(ServicesBoot, FirstBootCreatesEveryServiceAndQueuesTheNewPlayerToken) {
    // Opened before the boot, because the message is logged while the scene loads.
    engine::ScopedLogCapture log;
    Boot();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Services initialized!"));
    EXPECT_EQ(Store().GetString(Consent), "true");
    ASSERT_TRUE(Services::instance);
    EXPECT_TRUE(Services::SignalBus && Services::GameMeta && Services::AdjustService &&
                Services::GameDataModel && Services::StickersDataModel && Services::RatingDataModel &&
                Services::StarsChestModel && Services::GameSettings && Services::NotificationService &&
                Services::HapticService && Services::RemoteConfigService && Services::RoomsDataModel &&
                Services::AdsService && Services::AppMetricsService);
    // The raw static pointer and the owning field must name the same bus, since code may reach it
    // through either.
    EXPECT_EQ(SignalBus::instance, Services::SignalBus.get());
    // The attribution service existed before the progress model fired the new-player token.
    const auto& token = Services::GameDataModel->eventNames.at(DataModel::GameDataModel::NewPlayerEvent);
    EXPECT_EQ(Services::AdjustService->Queue(), std::vector<std::string>{token});
    EXPECT_EQ(token.size(), 6u);
    // The boot starts the engine's social SDK.
    EXPECT_EQ(engine.GetEngine().GetSdk().Recorder().Calls("social", "Init").size(), 1u);
}

TEST_F(ServicesBoot, ReloadingTheFirstSceneKeepsTheFirstServices) {
    Boot();
    // These addresses are kept for comparison only: equal ones after the reload mean the objects
    // were kept, not rebuilt.
    auto* bus = Services::SignalBus.get();
    auto* model = Services::GameDataModel.get();
    Services* first = Services::instance.Get();
    // With "false" stored here, the "true" found later can only come from the second boot.
    Store().SetString(Consent, "false");

    engine::ScopedLogCapture log;
    engine.LoadSceneNow("GameScene");
    engine.Step(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Services initialized!"));
    EXPECT_EQ(Store().GetString(Consent), "true");
    EXPECT_EQ(Services::instance.Get(), first);
    EXPECT_EQ(Services::SignalBus.get(), bus);
    EXPECT_EQ(Services::GameDataModel.get(), model);
    EXPECT_EQ(engine.Scenes().FindObjectsOfType<Services>().size(), 1u);
    // The copy's scene object stays; only its component went.
    int bootObjects = 0;
    // Counted by object name, since the component search above says nothing about an object that
    // lost its component.
    for (auto* object : engine.Scenes().ActiveScene().AllObjects())
        bootObjects += object->GetName() == "Services" ? 1 : 0;
    EXPECT_EQ(bootObjects, 1);

    // Each command is bound once: one purchase per fire.
    Services::GameDataModel->AddCoins(2 * Services::GameMeta->CostOfTime);
    // The balance is now 150 plus two prices, enough to pay twice. A command bound twice would
    // therefore fire two signals and leave 150, while a single binding leaves 150 plus one price.
    int* added = Count<Cube::Signals::AddTimeSignal>();
    Bus().Fire(BuyTimeSignal{});
    EXPECT_EQ(*added, 1);
    EXPECT_EQ(Services::GameDataModel->coins, 150 + Services::GameMeta->CostOfTime);
}

TEST_F(ServicesBoot, BoundCommandRunsInsideTheFireBeforeLaterSubscribers) {
    Boot();
    // Start coins of 150 plus exactly one price, so paying brings the balance back to 150.
    Services::GameDataModel->AddCoins(Services::GameMeta->CostOfTime);
    // Minus one stands for a watcher that never ran.
    int coinsSeen = -1;
    int watcher = 0;
    Bus().Subscribe<BuyTimeSignal>(
        &watcher, std::function<void()>([&] { coinsSeen = Services::GameDataModel->coins; }));
    Bus().Fire(BuyTimeSignal{});
    EXPECT_EQ(coinsSeen, 150);  // the command had already paid when the later subscriber ran
}

TEST_F(ServicesBoot, DrainsTheDispatcherEveryFrameEvenWhenPaused) {
    Boot();
    std::atomic<int> ran{0};
    // Joined before the first step, so the action is surely queued and a single frame has to run
    // it.
    std::thread([&] { Dispatcher::Instance().Invoke([&] { ++ran; }); }).join();
    engine.GetEngine().GetTime().SetTimeScale(0.0f);
    engine.Step();
    EXPECT_EQ(ran.load(), 1);
    engine.Step();
    EXPECT_EQ(ran.load(), 1);
}

TEST_F(ServicesBoot, SocialSdkActivationIsReportedOnceEitherWay) {
    engine::sdk::SdkHost& sdk = engine.GetEngine().GetSdk();
    auto calls = [&](const char* name) { return sdk.Recorder().Calls("social", name).size(); };
    const double initDelay = sdk.Settings().Social.InitDelaySeconds;

    // Not yet initialised: activation comes with the completion, a frame or more later.
    Services first(TestMeta());
    first.InitSocialSdk();
    EXPECT_EQ(calls("ActivateApp"), 0u);
    // The extra tenth of a second carries the time past the configured delay instead of landing
    // right on it.
    engine.Advance(initDelay + 0.1);
    ASSERT_TRUE(sdk.Social().IsInitialized());
    EXPECT_EQ(calls("ActivateApp"), 1u);

    // Already initialised: reported at once, with no second initialisation.
    Services second(TestMeta());
    second.InitSocialSdk();
    EXPECT_EQ(calls("ActivateApp"), 2u);
    // Waits the full delay again, so a late second activation would have had time to appear.
    engine.Advance(initDelay + 0.1);
    EXPECT_EQ(calls("ActivateApp"), 2u);
    EXPECT_EQ(calls("Init"), 1u);
}

TEST_F(ServicesBoot, WithoutASocialSdkTheBootWarnsAndGoesOn) {
    engine::sdk::SdkHost* installed = engine::sdk::SdkHost::Current();
    // The current host is a global, so the installed one is kept aside and put back once
    // InitSocialSdk has run against null.
    engine::sdk::SdkHost::SetCurrent(nullptr);
    engine::ScopedLogCapture log;
    Services boot(TestMeta());
    boot.InitSocialSdk();
    engine::sdk::SdkHost::SetCurrent(installed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no social SDK"));
}

TEST_F(ServicesBoot, MissingConfigurationIsAnErrorAndBootRunsOnDefaults) {
    engine::ScopedLogCapture log;
    Boot(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no GameMeta"));
    ASSERT_TRUE(Services::GameMeta);
    // 100 is the default of GameMeta itself, as TestMeta would give 150. The balance checked next
    // shows that the model was built from the same defaults.
    EXPECT_EQ(Services::GameMeta->StartCoins, 100);
    EXPECT_EQ(Services::GameDataModel->coins, 100);
}

}  // namespace

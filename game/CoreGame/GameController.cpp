/*
 * Runs the puzzle scene's life cycle: Awake takes the services and subscribes to the signals,
 * Start waits for the advertising set-up, and ContinueStart sets up the first level. Restarts,
 * retries and the start signal go through SetupLevel too, whose coroutine resets the level's
 * state, settles normal or bonus, has the pieces built and then announces the level.
 * _nextLevelRequest carries the wanted kind of level into that coroutine, so it is set before the
 * call. setupSerial lets a newer set-up replace one that is still waiting.
 */
#include "game/CoreGame/GameController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/services/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Ads/AdsService.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CheckerGr/CheckerGr.h"
#include "game/CoreGame/GameControllerSteps.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/CoreGame/TopBar/TopBar.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/TimesUp/TimesUpPopup.h"
#include "game/RemoteConfigSrvs/RemoteConfigService.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"
#include "game/Tutorial/CoreTutorialController.h"

namespace Cube {

using namespace GameControllerSteps;

const char* GameController::ToString(NextLevelRequest request) {
    switch (request) {
        case NextLevelRequest::NormalOrFirstLaunch:
            return "NormalOrFirstLaunch";
        case NextLevelRequest::FromNormalWin:
            return "FromNormalWin";
        case NextLevelRequest::FromBonusWin:
            return "FromBonusWin";
        case NextLevelRequest::RestartCurrent:
            return "RestartCurrent";
    }
    // Reached only by a value outside the enum, since each named request returns above.
    return "NormalOrFirstLaunch";
}

GameController::GameController() = default;
GameController::~GameController() = default;

void GameController::Awake() {
    // Raw pointers copied out of Services: they do not keep the services alive, which is why
    // OnDestroy compares them with Services before it relies on them.
    SignalBus = Services::SignalBus.get();
    GameMeta = Services::GameMeta;
    GameDataModel = Services::GameDataModel.get();
    AdsService = Services::AdsService.get();
    GameSettings = Services::GameSettings.get();
    RemoteConfigService = Services::RemoteConfigService.get();
    StickersDataModel = Services::StickersDataModel.get();
    // Leaving here means that no signal is subscribed and the collect button gets no listener.
    if (!SignalBus || !GameDataModel || !GameMeta) {
        engine::Log::Error("[GC] The services are not booted; the puzzle scene can not run");
        return;
    }
    subscriptions.Add<Signals::RestartGameSignal>(&GameController::OnRestartGameSignal);
    subscriptions.Add<Signals::RestartGameFromMenuSignal>(&GameController::OnRestartGameFromMenuSignal);
    subscriptions.Add<Signals::StartGameSignal>(&GameController::OnStartGame);
    subscriptions.Add<Signals::ChangePauseSignal>(&GameController::OnPauseChanged);
    subscriptions.Add<Signals::TimeIsOverSignal>(&GameController::OnTimeIsOver);
    subscriptions.Add<Signals::AddTimeSignal>(&GameController::OnAddTime);
    subscriptions.Add<Signals::HintSignal>(&GameController::OnHintSignal);
    subscriptions.Add<Signals::CubeSelectedSignal>(&GameController::OnCubeSelected);
    subscriptions.Add<Signals::CubeKilledSignal>(&GameController::OnCubeKilled);
    subscriptions.Add<TutorialEndedSignal>(&GameController::OnTutorialEnded);
    subscriptions.Add<TutorialStartedSignal>(&GameController::OnTutorialStarted);
    // The listener holds a Ref instead of a bare this, so a click that arrives after the
    // controller is gone does nothing. The returned id is kept for OnDestroy to remove it.
    if (StickerCollectButton)
        collectListener =
            StickerCollectButton->OnClick().AddListener([self = engine::Ref<GameController>(this)] {
                if (self) self->OnCollectStickerPressed();
            });
    SetCollectOverlayVisible(false);
    // Global gravity off: the engine has no rigid bodies, so there is nothing to switch.
}

void GameController::Start() {
    // Without a bus Awake has already given up, so no level is set up.
    if (!SignalBus) return;
    if (GameDataModel->level == 1) {
        if (CheckerGr)
            CheckerGr->StartListening();
        else
            engine::Log::Warning("[GC] No device-motion check in the scene; level 1 reports a still device");
    }
    // Advertising is optional: without it the start goes on at once instead of waiting for a
    // callback that would never come.
    if (!AdsService) {
        engine::Log::Error("[GC] No advertising service; starting without it");
        ContinueStart();
        return;
    }
    // The continuation may come frames later, when this scene is already gone.
    AdsService->Setup([self = engine::Ref<GameController>(this)] {
        if (self) self->ContinueStart();
    });
}

void GameController::OnDestroy() {
    // A pause of this scene ends with it: the time scale outlives the scene, and the next one would start
    // with its timer and the shape's turning frozen.
    if (isPause) {
        isPause = false;
        engine::Time::SetTimeScale(1.0f);
    }
    // A sticker still on its way when the scene goes (Home pressed mid-flight) is the player's all the same,
    // unless the services have gone before the scene (the program's end).
    const bool servicesLive = Services::StickersDataModel.get() == StickersDataModel &&
                              Services::GameDataModel.get() == GameDataModel && GameDataModel;
    // servicesLive holds only while Services still owns the very objects Awake copied; otherwise
    // the stored pointers would dangle and the prize could not be written.
    if (_stickerAnimationInProgress && servicesLive) {
        engine::Log::Warning("[GC] The scene ends during the sticker flight; its prize is applied now");
        TryApplySelectedStickerPrizeOnce();
    }
    // The id is zero until Awake has added the listener, so a controller that stopped early
    // removes nothing.
    if (StickerCollectButton && collectListener)
        StickerCollectButton->OnClick().RemoveListener(collectListener);
    subscriptions.Clear();
}

void GameController::ContinueStart() {
    if (auto* analytics = engine::sdk::AnalyticsSdk::Current()) {
        using engine::sdk::ConsentStatus;
        using engine::sdk::ConsentType;
        analytics->SetConsent({{ConsentType::AdPersonalization, ConsentStatus::Granted},
                               {ConsentType::AdStorage, ConsentStatus::Granted},
                               {ConsentType::AnalyticsStorage, ConsentStatus::Granted},
                               {ConsentType::AdUserData, ConsentStatus::Granted}});
    }
    engine::Log::Info("+++++");
    engine::Log::Info("=====");
    engine::Log::Info("+++++");
    // The banner belongs to the ads stand-in, which has none to show.
    if (TutorialController)
        TutorialController->SetupTutorial();
    else
        engine::Log::Warning("[GC] No tutorial in the scene; levels 1 and 5 run without their lessons");
    engine::Log::Info(
        "[GC] ContinueStart: initial setup – setting nextLevelRequest=NormalOrFirstLaunch and calling "
        "SetupLevel()");
    // Set before SetupLevel, because the coroutine reads the request before its first wait.
    _nextLevelRequest = NextLevelRequest::NormalOrFirstLaunch;
    SetupLevel();
    // SetupLevel returns at its first wait, so this can fire while the pieces are still being
    // built.
    SignalBus->Fire(Sounds::Signals::PlaySoundSignal("bg"));
}

void GameController::SetupLevel() {
    if (!SignalBus) return;
    // The latest set-up is the one whose serial equals setupSerial. If set-up 1 is waiting when a
    // second call comes, setupSerial becomes 2; set-up 1 then resumes, finds 1 != 2 and stops.
    RunSetupLevel(++setupSerial);
}

// The part before co_await runs inside the SetupLevel call; the rest runs once CreateCube is done.
// In between, signals and button presses can arrive and even start another set-up.
engine::Task<void> GameController::RunSetupLevel(uint64_t serial) {
    const int level = GameDataModel->level;
    engine::Log::Info(std::string("[GC] SetupLevel: START – request=") + ToString(_nextLevelRequest) +
                      ", currentLevel=" + std::to_string(level) +
                      ", bonusActiveBefore=" + Bool(_bonusActive) +
                      ", lastCompletedNormalLevel=" + std::to_string(_lastCompletedNormalLevel));
    // settingUp makes OnRetryPressed ignore presses, and the cleared levelReady makes IsPlaying
    // false until the new level stands.
    settingUp = true;
    levelReady = false;
    levelWon = false;
    StopFlights();
    if (LoadFailurePanel) LoadFailurePanel->SetActive(false);
    SignalBus->Fire(StartLoadingSignal{});
    // A set-up during a flight (other than the flight's own end) stops it, so it can not start a level of
    // its own later; its prize is paid all the same.
    EndStickerFlightEarly("a level is set up meanwhile");
    // The flight's stage and flags are reset only after EndStickerFlightEarly, so a flight being
    // cut short is still described by its own state while it is wound up.
    SetCollectOverlayVisible(false);
    _stickerFlyStage = StickerFlyStage::None;
    _collectConfirmed = false;
    _stickerFlyCoroutine = {};
    _stickerPrizeAppliedForCurrentFly = false;
    // Called for each set-up, so a restart or a retry after a failed load counts here as well.
    GameDataModel->AddPlayedGame();
    Clear();
    if (TopBar) TopBar->Setup();
    // Level 1 hides the album button even when stickers are unlocked.
    if (AlbumButton) AlbumButton->SetActive(GameDataModel->StickersUnlocked && GameDataModel->level != 1);

    // Must come before the lines below, which dress the scene according to _bonusActive.
    ApplyNextLevelRequest();
    // The request is used up here. Otherwise a later StartGame, which sets none of its own, would
    // repeat an old win or restart.
    _nextLevelRequest = NextLevelRequest::NormalOrFirstLaunch;

    if (TopBar) TopBar->GetGameObject()->SetActive(!_bonusActive);
    // A normal level always shows the background object; a bonus level shows it only when GameMeta
    // names a bonus background.
    if (Bg) Bg->GetGameObject()->SetActive(!_bonusActive || !GameMeta->BonusLevelBackground.empty());
    if (BonusLevelText)
        BonusLevelText->SetActive(_bonusActive && engine::Application::GetSystemLanguage() ==
                                                      engine::SystemLanguage::English);

    const bool built = co_await CreateCube(serial);
    // Tested before settingUp is cleared, because by now that flag belongs to the newer set-up,
    // which may still be building.
    if (serial != setupSerial) co_return;  // a newer set-up runs; it finishes the job
    settingUp = false;
    // levelReady stays false and no start signal is fired, so IsPlaying is false until a later
    // set-up succeeds.
    if (!built) co_return;  // the failure message is up, with its Retry

    if (_bonusActive) ChooseAndDisplayBonusSticker();
    engine::Log::Info("[GC] SetupLevel: After CreateCube – currentLevel=" +
                      std::to_string(GameDataModel->level) + ", bonusActive=" + Bool(_bonusActive));
    if (_bonusActive) {
        // Clear does not touch this counter, so without the reset the kills of an earlier bonus
        // level would carry over.
        _bonusManualKills = 0;
        engine::Log::Info(
            "[GC] SetupLevel: Bonus mode detected after CreateCube → reset _bonusManualKills to 0");
    }
    CheckShowRate();
    SignalBus->Fire(StatisticsLevelStartSignal(GameDataModel->level));
    SignalBus->Fire<Signals::CoreGameStartedSignal>();
    if (CurrentLevel) CurrentLevel->SetText("Level " + std::to_string(GameDataModel->level));
    // A reverse hint left pending by the previous level would otherwise change the first tap of
    // this one.
    board.ReverseCube = false;
    SignalBus->Fire(TutorialTrigger(CoreTutorialTrigger::LevelStarted));
    // Set before LoadingCompleteSignal, so a receiver that asks IsPlaying already gets true.
    levelReady = true;
    SignalBus->Fire(LoadingCompleteSignal{});
    if (!_bonusActive) CheckRatingUnlocked();
    UpdateAlbumButtonBadge();
    engine::Log::Info("[GC] SetupLevel: END – Level setup and signals complete");
}

void GameController::ShowLoadFailure(const std::string& what) {
    engine::Log::Error("[GC] Level " + std::to_string(GameDataModel->level) +
                       " could not be set up: " + what);
    // The overlay goes away so the message can be read; Retry sets the same level up again.
    SignalBus->Fire(LoadingCompleteSignal{});
    if (LoadFailureText)
        LoadFailureText->SetText("Level " + std::to_string(GameDataModel->level) + " could not be loaded.\n" +
                                 what);
    if (LoadFailurePanel) LoadFailurePanel->SetActive(true);
}

void GameController::OnRetryPressed() {
    // A second press during the running set-up would only start the same level over again.
    if (settingUp) return;
    engine::Log::Info("[GC] Retry: setting nextLevelRequest=RestartCurrent");
    _nextLevelRequest = NextLevelRequest::RestartCurrent;
    SetupLevel();
}

// Sets no request of its own: it uses the one left pending, for example by a win, or
// NormalOrFirstLaunch when there is none.
void GameController::StartGame() {
    engine::Log::Info(std::string("Start game! (request=") + ToString(_nextLevelRequest) + ", bonusActive=" +
                      Bool(_bonusActive) + ", level=" + std::to_string(GameDataModel->level) + ")");
    SetupLevel();
}

void GameController::Restart() {
    engine::Log::Info("Restart game!");
    // Fired before SetupLevel, whose Clear zeroes continueCount and countKilledCubes and which
    // also sets up the top bar anew; afterwards the figures of the abandoned try would be lost.
    SignalBus->Fire(StatisticsLevelFinishSignal(GameDataModel->level, LevelResult::lose,
                                                TopBar ? TopBar->AllTime() : 0, continueCount,
                                                GameDataModel->IsRandomLevel(), GetProgress()));
    engine::Log::Info("[GC] Restart: level=" + std::to_string(GameDataModel->level) +
                      ", bonusActive=" + Bool(_bonusActive) + ", setting nextLevelRequest=RestartCurrent");
    _nextLevelRequest = NextLevelRequest::RestartCurrent;
    SetupLevel();
}

// Differs from Restart in the result it reports: leaving through the menu counts as restart, not
// as lose. The same order applies, statistics first and set-up second.
void GameController::RestartFromMenu() {
    engine::Log::Info("Restart game from menu!");
    SignalBus->Fire(StatisticsLevelFinishSignal(GameDataModel->level, LevelResult::restart,
                                                TopBar ? TopBar->AllTime() : 0, continueCount,
                                                GameDataModel->IsRandomLevel(), GetProgress()));
    engine::Log::Info("[GC] RestartFromMenu: level=" + std::to_string(GameDataModel->level) +
                      ", bonusActive=" + Bool(_bonusActive) + ", setting nextLevelRequest=RestartCurrent");
    _nextLevelRequest = NextLevelRequest::RestartCurrent;
    SetupLevel();
}

// Resets the per-try counters and starts the rank timer from now. Bonus state and the flight's
// flags are not covered; RunSetupLevel resets those separately.
void GameController::Clear() {
    countKilledCubes = 0;
    reachedRankLastTime = NowSeconds();
    continueCount = 0;
}

void GameController::OnRestartGameSignal() {
    Restart();
}
void GameController::OnRestartGameFromMenuSignal() {
    RestartFromMenu();
}
void GameController::OnStartGame() {
    StartGame();
}

void GameController::OnPauseChanged(const Signals::ChangePauseSignal* signal) {
    if (!signal) return;
    // The signal carries the wanted state and is not a toggle, so a repeated pause or resume
    // changes nothing.
    isPause = signal->value();
    // The scale is global: at 0 everything that runs on scaled time stands still, including the
    // shape's turning.
    engine::Time::SetTimeScale(isPause ? 0.0f : 1.0f);
}

void GameController::OnTimeIsOver() {
    // Only the popup is shown; the level is neither ended nor reported here. Without a popup
    // manager the signal has no effect.
    if (auto* popups = Popups::PopupsManager::Instance.Get()) popups->Show<Popups::TimesUp::TimesUpPopup>();
}
void GameController::OnAddTime() {
    // Counts one continue per signal, however much time it adds. The sum goes out with the level's
    // finish statistics and starts at zero again with the next set-up.
    ++continueCount;
}
void GameController::OnTutorialEnded() {
    tutorialIsRunning = false;
}
void GameController::OnTutorialStarted() {
    tutorialIsRunning = true;
}

}  // namespace Cube

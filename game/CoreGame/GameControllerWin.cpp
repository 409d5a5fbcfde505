// The controller's end of a piece and of the level: the kill count, the win, the rank-reached and
// rating checks, and the progress the statistics report.

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsTransaction.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/GameController.h"
#include "game/CoreGame/GameControllerSteps.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/CoreGame/TopBar/TopBar.h"
#include "game/CoreGame/WinRule.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/RateUs/RateUsPopup.h"
#include "game/Popups/Rating/RatingUnlockedPopup.h"
#include "game/Popups/Rating/ReachedRankPopup.h"
#include "game/Popups/StickersGetting/StickersGettingPopup.h"
#include "game/Popups/Victory/VictoryPopup.h"
#include "game/RemoteConfigSrvs/RemoteConfigService.h"

namespace Cube {

using namespace GameControllerSteps;

float GameController::GetProgress() const {
    // A restart before the first build (or after a failed one) has no shape to measure against.
    return WinRule::Progress(board.allCubes.size(), shapeData ? shapeData->voxels.size() : 0);
}

void GameController::CheckShowRate() {
    if (GameDataModel->rated) return;
    const int level = GameDataModel->level;
    // Due on level 4 and on multiples of ten, such as 10 and 20. The level is remembered even when
    // no popup manager exists, so a repeated check on the same level does nothing.
    if ((level == 4 || level % 10 == 0) && level != lastLevelRatePopupShowing) {
        if (auto* popups = Popups::PopupsManager::Instance.Get()) popups->Show<Popups::RateUs::RateUsPopup>();
        lastLevelRatePopupShowing = level;
    }
}

void GameController::CheckRatingUnlocked() {
    // Equality, unlike the >= in RatingUnlocked: the announcement belongs to the unlocking level
    // alone, while the feature stays open on later ones.
    if (GameDataModel->level == GameMeta->UnlockRatingLevel && GameDataModel->PurchasesAndRatingUnlocked)
        if (auto* manager = Popups::PopupsManager::Instance.Get())
            manager->Show<Popups::Rating::RatingUnlockedPopup>();
}

void GameController::OnCubeKilled() {
    SignalBus->Fire(Signals::AddStarSignal(1));
    SignalBus->Fire<Signals::IncrementStarSignal>();
    ++countKilledCubes;
    if (CheckWin()) return;
    // A flight landing after a normal win still counts; the rank popup then opens over the victory. A bonus
    // level stays one after its win, when its flags are already cleared for the sticker flight.
    const bool bonusLevel =
        _bonusActive || _stickerAnimationInProgress || _nextLevelRequest == NextLevelRequest::FromBonusWin;
    if (RatingUnlocked() && !bonusLevel &&
        WinRule::RankCheckDue(countKilledCubes, GameMeta->CubesForRatingUp) && CheckReachedRankTimeOut())
        if (auto* manager = Popups::PopupsManager::Instance.Get())
            manager->Show<Popups::Rating::ReachedRankPopup>();
}

bool GameController::CheckWin() {
    if (!board.allCubes.empty() || levelWon || _stickerAnimationInProgress || !levelReady) return false;
    // No win while the sticker box is open (the won flag stands in for the open victory popup).
    if (const auto* popups = Popups::PopupsManager::Instance.Get())
        if (popups->IsShowed<Popups::StickersGettingPopup>()) return false;
    const int level = GameDataModel->level;
    engine::Log::Info(std::string("[GC] CheckWin: allCubes=0, bonusActive=") + Bool(_bonusActive) +
                      ", level=" + std::to_string(level));
    if (level == 1) ReportDeviceMotion();
    SignalBus->Fire(StatisticsLevelFinishSignal(level, LevelResult::win, TopBar ? TopBar->AllTime() : 0,
                                                continueCount, GameDataModel->IsRandomLevel(),
                                                GetProgress()));
    levelWon = true;
    if (_bonusActive) {
        // The next bonus level and this one's sticker are saved together; the flight then shows a sticker the
        // player owns already, so a crash during it loses nothing.
        engine::PrefsTransaction bonusWin;
        GameDataModel->IncrementCurrentSpecialLevelIdx();
        engine::Log::Info("[GC] CheckWin: BONUS WIN – animating sticker to album");
        _bonusActive = false;
        _autoClearingBonus = false;
        _ignoreBlockersDuringAutoClear = false;
        _bonusManualKills = 0;
        board.ReverseCube = false;
        _stickerAnimationInProgress = true;
        _stickerPrizeAppliedForCurrentFly = false;
        _nextLevelRequest = NextLevelRequest::FromBonusWin;
        TryApplySelectedStickerPrizeOnce();
        StartStickerFlight();
        return true;
    }
    _nextLevelRequest = NextLevelRequest::FromNormalWin;
    _lastCompletedNormalLevel = level;
    engine::Log::Info("[GC] CheckWin: NORMAL WIN – lastCompletedNormalLevel=" + std::to_string(level) +
                      ", nextRequest=FromNormalWin");
    auto* popups = Popups::PopupsManager::Instance.Get();
    // The raised level (fired by the popup's Show) and the level's coins (its Setup) are saved together.
    engine::PrefsTransaction payout;
    // A refused or missing popup is no win screen: say so rather than set up what is not there.
    if (auto* victory = popups ? popups->Show<::Popups::VictoryPopup>() : nullptr)
        victory->Setup(TopBar ? TopBar->GetStars() : 0);
    else
        engine::Log::Error("[GC] The victory popup could not open; the level stays won with no way on");
    return true;
}

// Needs both the level and the data model's flag; reaching the level is not enough by itself.
bool GameController::RatingUnlocked() const {
    return GameDataModel->level >= GameMeta->UnlockRatingLevel && GameDataModel->PurchasesAndRatingUnlocked;
}

bool GameController::CheckReachedRankTimeOut() {
    // Without a config service the delay is 0. The last popup time is only read here, so asking
    // does not restart the wait.
    const int delay = RemoteConfigService ? RemoteConfigService->GetIntValue("reached_rank_delay") : 0;
    const std::string line(32, '=');
    engine::Log::Info(line);
    engine::Log::Info(line);
    engine::Log::Info(std::to_string(delay));
    engine::Log::Info(line);
    engine::Log::Info(line);
    return WinRule::ReachedRankTimeOut(NowSeconds(), reachedRankLastTime, delay);
}

}  // namespace Cube

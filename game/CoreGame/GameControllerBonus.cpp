// The controller's bonus levels: the choice between a normal and a bonus level at each set-up, the
// sticker a bonus level carries and shows, the prize paid once per flight, the collect press, and the
// album button with its badge (an album opened mid-flight ends the flight first).

#include <memory>
#include <string>

#include "engine/assets/AssetManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/GameController.h"
#include "game/CoreGame/GameControllerSteps.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Levels/GameLevel.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/DataModel/SaturatingMath.h"
#include "game/DataModel/Stickers/GameSession.h"
#include "game/DataModel/Stickers/StickersDataModel.h"
#include "game/Popups/Album/StickersAlbumPopup.h"
#include "game/Popups/PopupsManager.h"

namespace Cube {

using namespace GameControllerSteps;

// Turns the stored request into _bonusActive, which LevelToBuild and CreateCube then read to pick
// the level and its background. The request itself is left as it was, and only a normal win can
// switch the flag on.
void GameController::ApplyNextLevelRequest() {
    switch (_nextLevelRequest) {
        case NextLevelRequest::FromNormalWin:
            engine::Log::Info("[GC] SetupLevel: Handling request=FromNormalWin → checking for bonus");
            if (ShouldStartBonusLevel()) {
                _bonusManualKills = 0;
                _bonusActive = true;
                // Remembers which normal level this bonus belongs to, so that
                // ShouldStartBonusLevel refuses a second bonus for it. With 7 stored here, another
                // request for level 7 gives a normal level, while a win of level 8 passes that
                // test.
                _bonusPlayedForLevel = _lastCompletedNormalLevel;
                engine::Log::Info("[GC] SetupLevel: BONUS will start for normal level " +
                                  std::to_string(_lastCompletedNormalLevel) +
                                  " (BonusLevelNumber=" + std::to_string(BonusLevelNumber) + ")");
            } else {
                _bonusActive = false;
                engine::Log::Info("[GC] SetupLevel: No bonus for this normal win → starting normal level");
            }
            break;
        case NextLevelRequest::FromBonusWin:
            engine::Log::Info("[GC] SetupLevel: Handling request=FromBonusWin → forcing normal level");
            _bonusActive = false;
            break;
        // The flag stays as it is, so a restarted bonus level is built as a bonus level again and
        // a normal one as a normal one.
        case NextLevelRequest::RestartCurrent:
            engine::Log::Info(
                std::string("[GC] SetupLevel: Handling request=RestartCurrent → keeping bonusActive=") +
                Bool(_bonusActive));
            break;
        default:
            engine::Log::Info(
                "[GC] SetupLevel: Handling request=NormalOrFirstLaunch/default → starting normal level");
            _bonusActive = false;
            break;
    }
    engine::Log::Info(std::string("[GC] SetupLevel: After switch – bonusActive=") + Bool(_bonusActive) +
                      ", nextLevelRequest(before reset)=" + ToString(_nextLevelRequest));
}

// Decides without changing any state; ApplyNextLevelRequest records the start. The list of bonus
// levels is tested here so that an empty one leads to a normal level instead of the null that
// LevelToBuild would return.
bool GameController::ShouldStartBonusLevel() {
    engine::Log::Info(
        "[GC] ShouldStartBonusLevel: lastCompletedNormalLevel=" + std::to_string(_lastCompletedNormalLevel) +
        ", bonusPlayedForLevel=" + std::to_string(_bonusPlayedForLevel));
    if (_lastCompletedNormalLevel < 0) {
        engine::Log::Info("[GC] ShouldStartBonusLevel: lastCompletedNormalLevel < 0 → returning false");
        return false;
    }
    if (GameMeta->SpecialGameLevels.empty()) {
        engine::Log::Warning("[GC] ShouldStartBonusLevel: no bonus levels are configured → returning false");
        return false;
    }
    // A completed level of 0 is refused here, as the test above stops only negative numbers. The
    // current level must not be 5 either: CreateCube picks the hand-made container by that number
    // without looking at _bonusActive, so a bonus level would get those pieces.
    const bool result = _lastCompletedNormalLevel != 0 && GameDataModel->StickersUnlocked &&
                        GameDataModel->level != 5 && _lastCompletedNormalLevel != _bonusPlayedForLevel;
    engine::Log::Info("[GC] ShouldStartBonusLevel: lvl=" + std::to_string(_lastCompletedNormalLevel) +
                      ", willStartBonus=" + Bool(result));
    return result;
}

// Gives the caller an object of its own. For a bonus level it is made from the list's entry, and
// null means that the list is empty, which CreateCube reports as a load failure.
std::unique_ptr<IGameLevel> GameController::LevelToBuild() const {
    if (!_bonusActive) return GameDataModel->GetCurrentLevelData();
    const auto& special = GameMeta->SpecialGameLevels;
    if (special.empty()) return nullptr;
    // A stored index outside the list (a shorter list after an update, a damaged store) wraps into it.
    const int index =
        DataModel::WrapIndex(GameDataModel->CurrentSpecialLevelIdx, static_cast<int>(special.size()));
    return std::make_unique<GameLevel>(special[static_cast<std::size_t>(index)]);
}

// Can be called with no banner. The handle is emptied as well, and the routines of the flight test
// it to notice that the sticker is gone.
void GameController::DestroyStickerBanner() {
    if (_stickerBanner) engine::Object::DestroyImmediate(_stickerBanner.Get());
    _stickerBanner = {};
}

// Draws one sticker and puts its picture under the shape. The draw is kept in
// _selectedStickersData, the same list that TryApplySelectedStickerPrizeOnce pays out, so the
// sticker shown is the sticker won. Everything from the previous bonus level is cleared first, so
// an early return leaves no old picture, pose or prize behind.
void GameController::ChooseAndDisplayBonusSticker() {
    DestroyStickerBanner();
    _stickerInitialWorldRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    _hasStickerInitialWorldRotation = false;
    _stickerInitialWorldScale = glm::vec3(1.0f);
    _hasStickerInitialWorldScale = false;
    _selectedStickersData.clear();
    if (!StickersDataModel) {
        engine::Log::Error("[GC] No sticker collection; the bonus level plays without a sticker");
        return;
    }
    // The prize is settled at set-up, not at the win. An empty draw leaves neither a banner nor
    // anything to pay.
    _selectedStickersData = StickersDataModel->GetStickersPrize(1, DataModel::StickerSource::BonusCube);
    if (_selectedStickersData.empty()) return;
    if (!Figurine) {
        // The prize stays drawn and is paid at the win, as for a sticker without a picture.
        engine::Log::Error("[GC] The scene has no Figurine; the bonus sticker is not shown");
        return;
    }
    const DataModel::StickerData& data = _selectedStickersData.front().StickerData;
    engine::GameObject* banner = nullptr;
    // The prefab is tried first. An empty path, an unregistered prefab or a failed copy all leave
    // banner null, and the icon below takes over.
    if (!data.PrefabPath.empty()) {
        const std::string path = engine::Resources::ToResourcesPath(data.PrefabPath);
        if (!path.empty() && engine::Prefabs::Has(path))
            banner = engine::Prefabs::Instantiate(path, Figurine.Get());
        if (banner)
            banner->SetName("StickerBanner3D");
        else
            engine::Log::Warning("[GC] Failed to load sticker prefab: " + path + ". Falling back to sprite.");
    }
    if (!banner) {
        const std::string path = engine::Resources::ToResourcesPath(data.IconPath);
        std::shared_ptr<engine::Sprite> sprite =
            path.empty() ? nullptr : engine::Resources::Load<engine::Sprite>(path);
        if (!sprite) {
            // Without a picture the draw still stands: the flight finds no banner, pays the prize
            // directly and goes on to the next level.
            engine::Log::Warning("[GC] Failed to load sticker sprite: " + path);
            return;
        }
        banner = engine::GameObject::Create("StickerBanner2D", Figurine.Get());
        banner->AddComponent<engine::SpriteRenderer>()->SetSprite(std::move(sprite));
    }
    _stickerBanner = engine::Ref<engine::GameObject>(banner);
    // A card made to show over a popup would show through the pieces in front of it.
    SetStickerBannerSortingLayer(engine::kSortingLayerDefault);
    engine::Transform* t = banner->GetTransform();
    t->SetLocalPosition(glm::vec3(0.0f));
    t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t->SetLocalScale(glm::vec3(1.0f));
    // Under the shape it turns with it.
    if (Container) t->SetParent(Container.Get(), true);
    // Records the pose before the player turns the shape. The flight starts from this rotation and
    // scale, not from the turned ones, so the sticker faces the same way at the win however the
    // container stands by then.
    _stickerInitialWorldRotation = t->Rotation();
    _hasStickerInitialWorldRotation = true;
    _stickerInitialWorldScale = t->LossyScale();
    _hasStickerInitialWorldScale = true;
}

void GameController::SetStickerBannerSortingLayer(int layer) {
    if (!_stickerBanner) return;
    for (engine::Renderer* renderer : _stickerBanner->GetComponentsInChildren<engine::Renderer>(true))
        renderer->SetSortingLayer(layer);
}

// Called on arrival, on interruption and on the flight's fall-backs; whichever comes first pays,
// and the flag makes the later calls do nothing. Without a collection the flag stays false, as
// nothing was paid.
void GameController::TryApplySelectedStickerPrizeOnce() {
    if (_stickerPrizeAppliedForCurrentFly || _selectedStickersData.empty()) return;
    if (!StickersDataModel) {
        engine::Log::Error("[GC] No sticker collection; the sticker prize can not be applied");
        return;
    }
    StickersDataModel->ApplyStickersPrize(_selectedStickersData);
    _stickerPrizeAppliedForCurrentFly = true;
    engine::Log::Info("[GC] Sticker prize applied to album");
}

void GameController::OnCollectStickerPressed() {
    ConfirmCollectOnce();
}

// Takes a press only while the flight waits at the centre, so one made during a move is dropped
// and can't shorten the wait that follows. WaitForCollectInputOrTimeout polls the flag set here.
void GameController::ConfirmCollectOnce() {
    if (_stickerFlyStage == StickerFlyStage::WaitingForCollect && !_collectConfirmed)
        _collectConfirmed = true;
}

// Cuts a running flight short but still pays its prize, then puts the stage, overlay, badge and
// banner into their end state. It returns false when no flight was running. It doesn't fire
// StartGameSignal, so going on to the next level is up to the caller.
bool GameController::InterruptStickerFlyAnimation() {
    if (!_stickerAnimationInProgress) return false;
    // Stopped before anything else, because a flight that ran on would reach FinishStickerFlight
    // and fire StartGameSignal a second time after OnShowAlbumPopup has fired it.
    if (_stickerFlyCoroutine.State().lock()) _stickerFlyCoroutine.Stop();
    _stickerFlyCoroutine = {};
    TryApplySelectedStickerPrizeOnce();
    SetCollectOverlayVisible(false);
    _collectConfirmed = false;
    _stickerFlyStage = StickerFlyStage::None;
    _stickerAnimationInProgress = false;
    if (AlbumButtonBadge) AlbumButtonBadge->SetActive(true);
    // A move routine that is still running isn't stopped by the call above; it ends when it finds
    // this handle empty on its next frame.
    DestroyStickerBanner();
    return true;
}

// Unlike OnShowAlbumPopup, this starts no next level after the interruption; that stays with the
// caller.
void GameController::EndStickerFlightEarly(const char* why) {
    if (!_stickerAnimationInProgress) return;
    engine::Log::Warning(std::string("[GC] The sticker flight ends early: ") + why);
    InterruptStickerFlyAnimation();
}

// The interruption comes first so that the prize is already in the collection when the album
// shows. It also stops the flight from firing StartGameSignal, so the signal is fired here in its
// place, before the popup opens.
void GameController::OnShowAlbumPopup() {
    if (InterruptStickerFlyAnimation()) {
        engine::Log::Info("[GC] Sticker fly interrupted by album open: continuing to next level");
        SignalBus->Fire<Signals::StartGameSignal>();
    }
    auto* popups = Popups::PopupsManager::Instance.Get();
    if (!popups || !popups->Show<Popups::StickersAlbumPopup>())
        engine::Log::Error("[GC] The sticker album could not open");
}

// Without a session the badge is hidden, just as when there are no new stickers.
void GameController::UpdateAlbumButtonBadge() {
    if (!AlbumButtonBadge) return;
    const DataModel::GameSession* session = GameDataModel->GameSession.get();
    AlbumButtonBadge->SetActive(session && session->HasNewStickers());
}

void GameController::SetCollectOverlayVisible(bool visible) {
    if (StickerCollectOverlay) StickerCollectOverlay->SetActive(visible);
}

}  // namespace Cube

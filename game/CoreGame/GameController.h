#pragma once
// The component that runs the puzzle scene "GameScene": it waits for the advertising set-up, sets each level
// up from its shape and seed, applies the tap rule and the reverse hint to the pieces, counts the pieces
// that leave and ends the level when the last one has flown out; a bonus level's end flies its sticker
// into the album. One lives in the scene's data and dies with the scene; all its state starts again with a
// new scene load.
//
// Its files, by concern: GameController.cpp (life cycle and set-up), GameControllerPieces.cpp (building
// the pieces), GameControllerTaps.cpp (taps and the reverse hint), GameControllerWin.cpp (kills, the win
// and the checks after them), GameControllerBonus.cpp (normal or bonus level, the bonus sticker, its
// prize and the album button), GameControllerStickerFlight.cpp (the sticker's flight into the album) and
// GameControllerBonusAutoFinish.cpp (two bonus routines nothing starts).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/routine/Routine.h"
#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/PuzzleBoard.h"
#include "game/DataModel/ShapeData/LevelShapeData.h"
#include "game/DataModel/Stickers/StickersDataModel.h"

class GameMeta;
class PinchZoom;
class RemoteConfigService;
namespace DefaultNamespace {
class CheckerGr;
}
class IGameLevel;
namespace engine {
class Camera;
class GameObject;
class Transform;
class SpriteRenderer;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine
namespace DataModel {
class GameDataModel;
class GameSettings;
}  // namespace DataModel
namespace Ads {
class AdsService;
}
namespace Tutorial {
class CoreTutorialController;
}
namespace CoreGame::Cube {
class CubeObject;
}
namespace Cube::Signals {
class CubeSelectedSignal;
class ChangePauseSignal;
}  // namespace Cube::Signals

namespace Cube {

class TopBar;
class BgRotator;

class GameController final : public engine::Component {
  public:
    using CubeObject = CoreGame::Cube::CubeObject;

    enum class NextLevelRequest {
        NormalOrFirstLaunch = 0,
        FromNormalWin = 1,
        FromBonusWin = 2,
        RestartCurrent = 3
    };
    static const char* ToString(NextLevelRequest request);

    enum class StickerFlyStage { None = 0, ToCenter = 1, WaitingForCollect = 2, ToAlbum = 3 };

    static constexpr int BonusLevelNumber = 65;
    static constexpr int BonusManualKillTarget = 10;
    // The shape container's turn at every level's start.
    static constexpr glm::vec3 ShapeStartEuler{-12.0f, 45.0f, -12.0f};

    GameController();
    ~GameController() override;

    // Scene references (set by the scene data; the optional ones may stay empty).
    engine::Ref<engine::Transform> Container;  // parent of the level's pieces
    engine::Ref<::Cube::TopBar> TopBar;
    engine::Ref<::Cube::BgRotator> BgRotator;  // the background drag area turning the shape
    engine::Ref<::PinchZoom> PinchZoom;
    engine::Ref<engine::SpriteRenderer> Bg;
    engine::Ref<engine::ui::Text> CurrentLevel;
    engine::Ref<engine::ui::Text> ComboTitle;  // the combo bar's caption, over the background like the title
    engine::Ref<engine::GameObject> AlbumButton;
    engine::Ref<engine::GameObject> AlbumButtonBadge;
    engine::Ref<engine::GameObject> BonusLevelText;
    engine::Ref<engine::GameObject> StickerCollectOverlay;
    engine::Ref<engine::ui::Button> StickerCollectButton;
    engine::Ref<engine::Transform> Figurine;  // where a bonus level's sticker first stands
    // Effects at the sticker's flight start and its arrival at the centre; empty: none.
    std::string StickerFlyStartVfxPrefab;
    std::string StickerCenterBounceVfxPrefab;
    engine::Ref<engine::GameObject> LoadFailurePanel;  // the message with its Retry button
    engine::Ref<engine::ui::Text> LoadFailureText;
    engine::Ref<::DefaultNamespace::CheckerGr> CheckerGr;              // the device-motion check of level 1
    engine::Ref<Tutorial::CoreTutorialController> TutorialController;  // the lessons of levels 1 and 5
    // Prepared objects, by name: the three piece templates and the hand-made containers of levels 1 and 5.
    std::string CubeSample = "CubeSample";
    std::string CubeSample_1x2 = "CubeSample_1x2";
    std::string CubeSample_2x1 = "CubeSample_2x1";
    std::string FirstLevelContainerPrefab = "FirstLevelContainer";
    std::string HintTutorialContainerPrefab = "HintTutorialContainer";

    // The sticker flight's editor values.
    bool UseCollectButton = true;
    bool AllowTapAnywhere = true;
    float CenterAnimDuration = 0.75f;
    float CenterHoldMinTime = 0.25f;
    float AutoContinueTimeout = 3.0f;
    glm::vec2 CenterScreenOffset{0.0f, 120.0f};
    float CenterDepthMultiplier = 0.42f;
    float CenterScaleMultiplier = 1.15f;
    glm::vec3 CenterTiltEuler{-18.0f, 0.0f, 0.0f};
    float CurveHeight = 120.0f;
    bool EnableCenterBounce = true;
    float CenterBounceDuration = 0.24f;
    float CenterBounceBackDepthMultiplier = 1.14f;
    float CenterBounceCloseDepthMultiplier = 0.82f;
    float CenterBounceBackScaleMultiplier = 0.86f;
    float CenterBounceCloseScaleMultiplier = 1.14f;
    float ToAlbumAnimDuration = 1.0f;
    float ToAlbumSpinDegrees = 720.0f;
    glm::vec3 BonusStickerPresentationEulerOffset{0.0f, 0.0f, 0.0f};

    // Level set-up: starts the asynchronous set-up and returns at its first wait.
    void SetupLevel();
    void StartGame();
    void Restart();
    void RestartFromMenu();
    // The Retry of the load-failure message: the same level, the same kind, again.
    void OnRetryPressed();

    float GetProgress() const;
    void Clear();
    void CheckShowRate();
    void CheckRatingUnlocked();
    void UpdateAlbumButtonBadge();
    void SetCollectOverlayVisible(bool visible);
    void OnShowDeveloperPopup() {}

    // The tap rule and the reverse hint.
    void OnCubeSelected(const Signals::CubeSelectedSignal* signal);
    void OnHintSignal();
    void HintCubes();
    void CompleteReverseHint();

    // Kills and the win.
    void OnCubeKilled();
    bool CheckWin();
    // Level 1's win: the device-motion check stops and its result goes to attribution.
    void ReportDeviceMotion();
    bool RatingUnlocked() const;
    bool CheckReachedRankTimeOut();

    // Bonus levels and the sticker flight.
    bool ShouldStartBonusLevel();
    void ChooseAndDisplayBonusSticker();
    engine::Routine AnimateStickerToAlbumAndFinish();
    // One screen-space move of the sticker; points are screen pixels with the depth as z.
    engine::Routine AnimateStickerScreenSpace(engine::Camera* camera, glm::vec3 startScreenPos,
                                              glm::vec3 targetScreenPos, glm::vec3 startScale,
                                              glm::vec3 targetScale, glm::quat startRotation,
                                              glm::quat targetRotation, float duration, float arcHeight,
                                              float spinDegrees, std::optional<glm::vec3> spinWorldAxis = {});
    engine::Routine PlayCenterBounce(engine::Camera* camera, glm::vec3 centerScreenPos, glm::vec3 centerScale,
                                     glm::quat centerRotation);
    engine::Routine WaitForCollectInputOrTimeout();
    engine::Routine SpringBounceAlbumButton();
    void OnCollectStickerPressed();
    void ConfirmCollectOnce();
    void TryApplySelectedStickerPrizeOnce();
    bool InterruptStickerFlyAnimation();
    // The album button's press.
    void OnShowAlbumPopup();
    glm::vec3 GetAlbumButtonScreenPosition(const engine::Camera* mainCamera) const;
    void SpawnOptionalStickerVfx(const std::string& prefab, glm::vec3 position, glm::quat rotation);
    static float GetVfxLifetimeSeconds(const engine::GameObject* vfxInstance);
    // Complete routines that nothing in the game starts.
    engine::Routine AutoTapRemainingCubesAndFinishBonus();
    engine::Routine LoadRealLevelAfterBonus();

    bool BonusActive() const { return _bonusActive; }
    int BonusPlayedForLevel() const { return _bonusPlayedForLevel; }
    int LastCompletedNormalLevel() const { return _lastCompletedNormalLevel; }
    StickerFlyStage FlyStage() const { return _stickerFlyStage; }
    bool StickerAnimationInProgress() const { return _stickerAnimationInProgress; }
    bool CollectConfirmed() const { return _collectConfirmed; }
    engine::GameObject* StickerBanner() const { return _stickerBanner.Get(); }
    const std::vector<DataModel::StickersDataModel::StickerTempData>& SelectedStickers() const {
        return _selectedStickersData;
    }

    // The level as it stands (tests and the autoplay bot read it like a player looks at the board;
    // Board().Preview(cube) tells what a tap on a piece would do, without tapping it).
    const PuzzleBoard<CubeObject>& Board() const { return board; }
    const DataModel::LevelShapeData* ShapeData() const { return shapeData.get(); }
    bool ReverseCube() const { return board.ReverseCube; }
    bool IsSettingUp() const { return settingUp; }
    // A level stands and is being played: set up, not won, no load failure showing.
    bool IsPlaying() const { return levelReady && !levelWon; }
    bool LevelWon() const { return levelWon; }
    NextLevelRequest PendingRequest() const { return _nextLevelRequest; }
    // Shows the background picture `sprite` (a name in content/sprites/Backgrounds) and gives the texts
    // drawn over it the colour listed for it; every level set-up calls it with the level's picture.
    void ShowBackground(const std::string& sprite);

    bool isPause = false;
    bool tutorialIsRunning = false;
    int countKilledCubes = 0;
    int continueCount = 0;
    int64_t reachedRankLastTime = 0;
    int lastLevelRatePopupShowing = 0;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ContinueStart();
    engine::Task<void> RunSetupLevel(uint64_t serial);
    // Builds the level; false (logged) when the shape could not be loaded or a newer set-up took over.
    engine::Task<bool> CreateCube(uint64_t serial);
    // The pieces of the shape, in the container, on the board.
    void BuildPieces(const DataModel::LevelShapeData& shape, int32_t seed);
    bool BuildHandMade(const std::string& prefab, const DataModel::LevelShapeData& shape, bool allCells);
    void ClearContainer();
    // Flights of the level being replaced end here, so they report nothing to the next one.
    void StopFlights();
    void ShowLoadFailure(const std::string& what);
    // Normal or bonus level for this set-up, from the pending request.
    void ApplyNextLevelRequest();
    // This set-up's level: the special level on a bonus level, else the player's.
    std::unique_ptr<IGameLevel> LevelToBuild() const;
    // The start of the bonus win's flight.
    void StartStickerFlight();
    // A flight that a set-up or the scene's end cuts short still pays its prize and leaves no sticker.
    void EndStickerFlightEarly(const char* why);
    void DestroyStickerBanner();
    // Every renderer of the sticker onto `layer`: the scene's while it stands among the pieces, above the UI
    // while it flies over the heads-up display.
    void SetStickerBannerSortingLayer(int layer);
    // The sticker's fall-back paths: the prize at once, then the next level.
    void FinishStickerFlight(bool arrived);

    void OnRestartGameSignal();
    void OnRestartGameFromMenuSignal();
    void OnStartGame();
    void OnPauseChanged(const Signals::ChangePauseSignal* signal);
    void OnTimeIsOver();
    void OnAddTime();
    void OnTutorialEnded();
    void OnTutorialStarted();

    // Services.
    ::SignalBus* SignalBus = nullptr;
    ::SignalBus::Subscriptions<GameController> subscriptions{this};
    std::shared_ptr<const ::GameMeta> GameMeta;
    DataModel::GameDataModel* GameDataModel = nullptr;
    Ads::AdsService* AdsService = nullptr;
    DataModel::GameSettings* GameSettings = nullptr;
    ::RemoteConfigService* RemoteConfigService = nullptr;
    DataModel::StickersDataModel* StickersDataModel = nullptr;

    NextLevelRequest _nextLevelRequest = NextLevelRequest::NormalOrFirstLaunch;
    bool _bonusActive = false;
    int _bonusPlayedForLevel = -1;
    int _lastCompletedNormalLevel = -1;
    int _bonusManualKills = 0;
    bool _autoClearingBonus = false;
    bool _ignoreBlockersDuringAutoClear = false;
    bool _stickerAnimationInProgress = false;
    std::vector<DataModel::StickersDataModel::StickerTempData> _selectedStickersData;
    engine::Ref<engine::GameObject> _stickerBanner;
    glm::quat _stickerInitialWorldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _hasStickerInitialWorldRotation = false;
    glm::vec3 _stickerInitialWorldScale{1.0f, 1.0f, 1.0f};
    bool _hasStickerInitialWorldScale = false;
    StickerFlyStage _stickerFlyStage = StickerFlyStage::None;
    bool _collectConfirmed = false;
    engine::RoutineHandle _stickerFlyCoroutine;
    bool _stickerPrizeAppliedForCurrentFly = false;

    PuzzleBoard<CubeObject> board;
    std::shared_ptr<DataModel::LevelShapeData> shapeData;
    std::vector<engine::Ref<CubeObject>> flyingCubes;

    std::uint64_t collectListener = 0;  // the collect button's click, removed with the controller
    uint64_t setupSerial = 0;           // a set-up that resumes after a newer one started gives up
    bool settingUp = false;
    bool levelReady = false;
    bool levelWon = false;  // stands in for the open victory popup until that popup exists
};

}  // namespace Cube

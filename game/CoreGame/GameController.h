#pragma once
// The component that runs the puzzle scene "GameScene": it waits for the advertising set-up, sets each level
// up from its shape and seed, applies the tap rule and the reverse hint to the pieces, counts the pieces
// that leave and ends the level when the last one has flown out. One lives in the scene's data and dies
// with the scene; all its state starts again with a new scene load.
//
// Its files, by concern: GameController.cpp (life cycle and set-up), GameControllerPieces.cpp (building
// the pieces), GameControllerTaps.cpp (taps and the reverse hint), GameControllerWin.cpp (kills, the win
// and the checks after them), GameControllerBonus.cpp (normal or bonus level).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/PuzzleBoard.h"
#include "game/DataModel/ShapeData/LevelShapeData.h"

class GameMeta;
class PinchZoom;
class RemoteConfigService;
namespace DefaultNamespace {
class CheckerGr;
}
namespace engine {
class GameObject;
class Transform;
class SpriteRenderer;
namespace ui {
class Text;
}
}  // namespace engine
namespace DataModel {
class GameDataModel;
class StickersDataModel;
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

    static constexpr int BonusLevelNumber = 65;
    static constexpr int BonusManualKillTarget = 10;

    GameController();
    ~GameController() override;

    // Scene references (set by the scene data; the optional ones may stay empty).
    engine::Ref<engine::Transform> Container;  // parent of the level's pieces
    engine::Ref<::Cube::TopBar> TopBar;
    engine::Ref<::Cube::BgRotator> BgRotator;  // the background drag area turning the shape
    engine::Ref<::PinchZoom> PinchZoom;
    engine::Ref<engine::SpriteRenderer> Bg;
    engine::Ref<engine::ui::Text> CurrentLevel;
    engine::Ref<engine::GameObject> AlbumButton;
    engine::Ref<engine::GameObject> AlbumButtonBadge;
    engine::Ref<engine::GameObject> BonusLevelText;
    engine::Ref<engine::GameObject> StickerCollectOverlay;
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

    PuzzleBoard<CubeObject> board;
    std::shared_ptr<DataModel::LevelShapeData> shapeData;
    std::vector<engine::Ref<CubeObject>> flyingCubes;

    uint64_t setupSerial = 0;  // a set-up that resumes after a newer one started gives up
    bool settingUp = false;
    bool levelReady = false;
    bool levelWon = false;  // stands in for the open victory popup until that popup exists
};

}  // namespace Cube

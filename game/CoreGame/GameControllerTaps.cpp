// The controller's taps: the move rule applied to a tapped piece, and the reverse hint.

#include <string>

#include "engine/core/Log.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/GameController.h"
#include "game/CoreGame/GameControllerSteps.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/DataModel/Commands/AddHintByAds/AddHintByAdsCommand.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"

namespace Cube {

using namespace GameControllerSteps;

// Turns the reverse hint on, or off again if it is already on. Neither costs a hint: the count
// goes down in CompleteReverseHint, once a tap has turned a piece. With a count of zero or less,
// the press fires the ad signal instead and the mode stays as it was.
void GameController::OnHintSignal() {
    if (tutorialIsRunning) return;
    if (GameDataModel->hints <= 0) {
        SignalBus->Fire(DataModel::Commands::AddHintByAds::AddHintByAdsSignal{});
        return;
    }
    SignalBus->Fire(TutorialTrigger(CoreTutorialTrigger::HintSelected));
    HintCubes();
}

void GameController::OnCubeSelected(const Signals::CubeSelectedSignal* signal) {
    CubeObject* cube = signal ? signal->cube().Get() : nullptr;
    if (!cube || isPause) return;
    // A level being replaced takes no taps: its flights would end in the next one.
    if (settingUp || !levelReady) return;
    SignalBus->Fire(Sounds::Signals::PlaySoundSignal("pick"));
    bool accepted = false;
    TapOutcome outcome = TapOutcome::Shook;
    // TakeOut ignores blockers and reports only whether the piece was on the board, so the outcome
    // is set by hand to Left and the piece joins the flying ones below.
    if (_autoClearingBonus && _ignoreBlockersDuringAutoClear) {
        accepted = board.TakeOut(*cube);
        outcome = TapOutcome::Left;
    } else {
        outcome = board.Tap(*cube, &accepted);
    }
    // A refused piece has already left the board; going on would enter it among the flying pieces
    // a second time.
    if (!accepted) return;
    if (outcome == TapOutcome::Reversed) {
        CompleteReverseHint();
    } else if (outcome == TapOutcome::Left) {
        // Handles whose piece is gone are dropped at each departure, so the list does not keep
        // growing through the level.
        std::erase_if(flyingCubes, [](const engine::Ref<CubeObject>& c) { return !c; });
        flyingCubes.emplace_back(cube);
    }
}

void GameController::HintCubes() {
    board.HintCubes();
}

void GameController::CompleteReverseHint() {
    GameDataModel->UseHint();
    board.EndReverseHint();
}

}  // namespace Cube

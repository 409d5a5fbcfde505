// The controller's two bonus routines that nothing in the game starts: tapping every piece left until
// the bonus level is won, and going back to a normal level after a bonus level.

#include <algorithm>
#include <vector>

#include "engine/scene/Object.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/GameController.h"
#include "game/CoreGame/GameControllerSteps.h"
#include "game/CoreGame/Signals/CubeSignals.h"

namespace Cube {

engine::Routine GameController::AutoTapRemainingCubesAndFinishBonus() {
    board.ReverseCube = false;
    _autoClearingBonus = true;
    _ignoreBlockersDuringAutoClear = true;
    int safety = 5000;
    while (!board.allCubes.empty()) {
        if (safety-- <= 0) {
            _autoClearingBonus = false;
            _ignoreBlockersDuringAutoClear = false;
            co_return;
        }
        // Weak handles: a piece may be gone by the time its turn comes, a frame later.
        std::vector<engine::Ref<CubeObject>> pass(board.allCubes.begin(), board.allCubes.end());
        int tapped = 0;
        for (const engine::Ref<CubeObject>& cube : pass) {
            if (!cube) continue;
            const bool listed =
                std::find(board.allCubes.begin(), board.allCubes.end(), cube.Get()) != board.allCubes.end();
            if (!listed || cube->Killed() || cube->Locked() || cube->TutorLocked()) continue;
            SignalBus->Fire(Signals::CubeSelectedSignal(cube));
            ++tapped;
            co_await engine::NextFrame();
        }
        if (tapped == 0) co_await engine::NextFrame();
    }
    _autoClearingBonus = false;
    _ignoreBlockersDuringAutoClear = false;
    if (!_stickerAnimationInProgress) CheckWin();
}

engine::Routine GameController::LoadRealLevelAfterBonus() {
    co_await engine::NextFrame();
    _bonusActive = false;
    SetupLevel();
}

}  // namespace Cube

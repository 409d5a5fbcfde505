// The controller's choice between a normal and a bonus level at each set-up. Bonus levels come with the
// sticker flight; until then every request sets up a normal level, and this is where the bonus goes.

#include <string>

#include "engine/core/Log.h"
#include "game/CoreGame/GameController.h"
#include "game/CoreGame/GameControllerSteps.h"

namespace Cube {

using namespace GameControllerSteps;

void GameController::ApplyNextLevelRequest() {
    switch (_nextLevelRequest) {
        case NextLevelRequest::FromNormalWin:
            engine::Log::Info("[GC] SetupLevel: Handling request=FromNormalWin → checking for bonus");
            // Bonus levels come with the sticker flight; until then a normal win goes on to a normal level.
            _bonusActive = false;
            engine::Log::Info("[GC] SetupLevel: No bonus for this normal win → starting normal level");
            break;
        case NextLevelRequest::FromBonusWin:
            engine::Log::Info("[GC] SetupLevel: Handling request=FromBonusWin → forcing normal level");
            _bonusActive = false;
            break;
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

}  // namespace Cube

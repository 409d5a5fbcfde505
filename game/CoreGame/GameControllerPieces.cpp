// STAND-IN for the controller's work on the pieces (building a level's pieces, the tap rule's moves, the
// reverse hint on the pieces, ending old flights) until the cube piece exists: every level set-up ends in
// the load-failure message. The real file replaces this one with the piece.

#include "engine/core/Log.h"
#include "game/CoreGame/GameController.h"

namespace Cube {

engine::Task<bool> GameController::CreateCube(uint64_t serial) {
    if (serial == setupSerial) ShowLoadFailure("The cube pieces are not built yet.");
    co_return false;
}

void GameController::BuildPieces(const DataModel::LevelShapeData&, int32_t) {}
bool GameController::BuildHandMade(const std::string&, const DataModel::LevelShapeData&, bool) {
    return false;
}
void GameController::ClearContainer() {
    board = PuzzleBoard<CubeObject>();
}
void GameController::StopFlights() {
    flyingCubes.clear();
}
void GameController::OnCubeSelected(const Signals::CubeSelectedSignal*) {}
void GameController::HintCubes() {}
void GameController::CompleteReverseHint() {}

}  // namespace Cube

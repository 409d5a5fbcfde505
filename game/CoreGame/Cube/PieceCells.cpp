/*
 * Logs the cell that push_back refuses once a piece already holds Capacity cells.
 */
#include "game/CoreGame/Cube/PieceCells.h"

#include <string>

#include "engine/core/Log.h"

namespace CoreGame::Cube {

void PieceCells::Overflow() {
    engine::Log::Error("A piece holds at most " + std::to_string(Capacity) + " cells; the cell is left out");
}

}  // namespace CoreGame::Cube

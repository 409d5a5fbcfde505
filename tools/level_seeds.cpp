// Picks level seeds by the hints their levels need, with the game's own generation and the test solver.
// tools/make_levels.py runs it; it is a build target (level_seeds) so that it always matches the game.
//
// It reads requests from standard input, one a line, and answers each with one line:
//   pick SHAPE_FILE HINTS FROM  ->  "SEED PIECES HINTS": the first seed from FROM on whose level needs
//                                   exactly HINTS reverse hints
//   count SHAPE_FILE SEED       ->  "SEED PIECES HINTS" for that seed
// HINTS is -1 when the solver cannot clear the level; a failed request answers "error: ..." and the tool
// goes on with the next one.

#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "game/CoreGame/Cube/Generation/LevelGeneration.h"
#include "tests/game/CoreGame/Cube/Generation/BoardSolver.h"

using CoreGame::Cube::Generation::CubeBoard;
using CoreGame::Cube::Generation::LevelGeneration;

namespace {

// Sparse shapes can go a long way without the wanted kind of level; past this the request fails.
constexpr int SearchSpan = 200000;

std::unique_ptr<DataModel::LevelShapeData> LoadShape(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read " + path;
        return nullptr;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::string fault;
    auto shape = DataModel::LevelShapeData::ParseFile(text.str(), path, &fault);
    if (!shape) error = path + ": " + fault;
    return shape;
}

struct Count {
    int pieces = 0;
    int hints = -1;  // -1: the solver cannot clear it
};

Count CountHints(const CubeBoard& board) {
    Count c;
    c.pieces = static_cast<int>(board.allCubes.size());
    if (testing_support::ClearsWithoutHints(board)) {
        c.hints = 0;
        return c;
    }
    const testing_support::SolveResult solved = testing_support::Solve(board);
    if (solved.cleared) c.hints = solved.hints;
    return c;
}

// Exactly `hints`: the greedy's count is only an upper bound above one, so two must also refuse one.
bool NeedsExactly(const CubeBoard& board, int hints, Count& count) {
    if (hints == 0) {
        if (!testing_support::ClearsWithoutHints(board)) return false;
        count = {static_cast<int>(board.allCubes.size()), 0};
        return true;
    }
    count = CountHints(board);
    if (count.hints != hints) return false;
    return hints == 1 || !testing_support::ClearsWithOneHint(board);
}

std::string Answer(const std::string& line) {
    std::istringstream in(line);
    std::string verb, path;
    long long a = 0, b = 0;
    if (!(in >> verb >> path >> a)) return "error: expected 'pick SHAPE HINTS FROM' or 'count SHAPE SEED'";
    std::string error;
    const auto shape = LoadShape(path, error);
    if (!shape) return "error: " + error;
    if (verb == "count") {
        if (a < INT32_MIN || a > INT32_MAX) return "error: seed out of range";
        const Count c = CountHints(LevelGeneration::Generate(*shape, static_cast<int32_t>(a)));
        return std::to_string(a) + " " + std::to_string(c.pieces) + " " + std::to_string(c.hints);
    }
    if (verb != "pick" || !(in >> b)) return "error: expected 'pick SHAPE HINTS FROM'";
    if (a < 0 || a > 2) return "error: HINTS must be 0, 1 or 2";
    if (b < 0 || b > INT32_MAX - SearchSpan) return "error: FROM out of range";
    for (long long seed = b; seed < b + SearchSpan; ++seed) {
        Count c;
        if (NeedsExactly(LevelGeneration::Generate(*shape, static_cast<int32_t>(seed)), static_cast<int>(a),
                         c))
            return std::to_string(seed) + " " + std::to_string(c.pieces) + " " + std::to_string(c.hints);
    }
    return "error: no seed from " + std::to_string(b) + " on needs " + std::to_string(a) + " hints";
}

}  // namespace

int main() {
    // Generation logs a line per level; only the answers go out.
    engine::Log::SetConsoleEnabled(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.empty()) continue;
        std::cout << Answer(line) << std::endl;
    }
    return 0;
}

#include "game/CoreGame/Cube/Generation/LevelGeneration.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "game/CoreGame/Cube/Generation/FindConnectableCubes.h"

namespace CoreGame::Cube::Generation {

namespace {

using D = CubeDirectionType;

// Scans lines along `axis` from index 0 up; once `seen` has appeared in a line, each later `turned` becomes
// `seen`. `outer` and `inner` name the other two axes in visiting order.
void FixLines(CubeBoard& board, int axis, int outer, int inner, D seen, D turned) {
    const int size[3] = {board.Width(), board.Height(), board.Depth()};
    const std::size_t stride[3] = {static_cast<std::size_t>(board.Height()) * board.Depth(),
                                   static_cast<std::size_t>(board.Depth()), 1};
    for (int o = 0; o < size[outer]; ++o)
        for (int i = 0; i < size[inner]; ++i) {
            bool opposing = false;
            std::size_t flat = o * stride[outer] + i * stride[inner];
            for (int a = 0; a < size[axis]; ++a, flat += stride[axis]) {
                const int index = board.AtIndex(flat);
                if (index == CubeBoard::Empty) continue;
                // Without branches: the arrows are random, so tests on them are mispredicted often.
                D& type = board.pieces[static_cast<std::size_t>(index)].Type;
                opposing |= type == seen;
                type = opposing && type == turned ? seen : type;
            }
        }
}

// Makes one brick per pair: the leading cube's voxel and direction, both cells, appended to the live list;
// the two cubes leave it.
void BuildBricks(CubeBoard& board, const std::vector<CubePair>& pairs, CubeShapeType shape) {
    for (const auto& [first, second] : pairs) {
        BoardPiece& a = board.pieces[static_cast<std::size_t>(first)];
        BoardPiece& b = board.pieces[static_cast<std::size_t>(second)];
        a.Alive = false;
        b.Alive = false;
        const Cell cells[2] = {a.Position[0], b.Position[0]};
        const CubeDirectionType type = a.Type;
        const int voxel = a.VoxelIndex;
        // a and b may move here; only copies of them are used below.
        const int index = static_cast<int>(board.pieces.size());
        BoardPiece& brick = board.pieces.emplace_back();
        brick.ShapeType = shape;
        brick.Type = type;
        brick.VoxelIndex = voxel;
        brick.Position.assign(std::begin(cells), std::end(cells));
        for (const Cell c : cells) board.Set(c, index);
        board.allCubes.push_back(index);
    }
    // Merged cubes leave the list; everything else keeps its order. Written without a branch on Alive,
    // which follows the random picks.
    std::size_t kept = 0;
    for (const int p : board.allCubes) {
        board.allCubes[kept] = p;
        kept += board.pieces[static_cast<std::size_t>(p)].Alive ? 1 : 0;
    }
    board.allCubes.resize(kept);
}

}  // namespace

DataModel::LevelShapeDataDimension LevelGeneration::Enlarged(const DataModel::LevelShapeData& shape) {
    if (shape.dimension.empty()) return {};
    const auto& d = shape.dimension[0];
    return {d.width + 1, d.height + 1, d.depth + 1};
}

CubeBoard LevelGeneration::CreateBoard(const DataModel::LevelShapeData& shape) {
    // The parse has validated a loaded shape; the same checks run here on the board's own grid as it fills,
    // and only a refused shape pays for Validate, which names the fault.
    const auto refuse = [&] {
        std::string fault = shape.Validate();
        if (fault.empty()) fault = "its cells do not fit the grid";
        engine::Log::Error("Level generation: invalid shape: " + fault);
        return CubeBoard();
    };
    if (shape.dimension.empty() || shape.voxels.empty() ||
        shape.voxels.size() > DataModel::LevelShapeData::MaxVoxels)
        return refuse();
    for (const int size : {shape.dimension[0].width, shape.dimension[0].height, shape.dimension[0].depth})
        if (size < 0 || size > DataModel::LevelShapeData::MaxSize) return refuse();

    CubeBoard board(Enlarged(shape));
    board.pieces.reserve(shape.voxels.size() * 3 / 2);
    board.allCubes.reserve(shape.voxels.size());
    for (std::size_t i = 0; i < shape.voxels.size(); ++i) {
        const auto& v = shape.voxels[i];
        const Cell c{v.x, v.y, v.z};
        if (!board.Inside(c) || board.At(c) != CubeBoard::Empty) return refuse();
        const int index = static_cast<int>(board.pieces.size());
        BoardPiece& cube = board.pieces.emplace_back();
        cube.VoxelIndex = static_cast<int>(i);
        cube.Position.push_back(c);
        board.Set(c, index);
        board.allCubes.push_back(index);
    }
    return board;
}

void LevelGeneration::ShakeCubeDirection(CubeBoard& board, DataModel::SeededRandom& random) {
    constexpr int count = static_cast<int>(std::size(Directions));
    // The flat order is the grid order: x, then y, then z innermost.
    for (std::size_t flat = 0; flat < board.CellCount(); ++flat)
        if (const int index = board.AtIndex(flat); index != CubeBoard::Empty)
            board.pieces[static_cast<std::size_t>(index)].Type = Directions[random.Next(0, count)];
}

void LevelGeneration::FixCollisions(CubeBoard& board) {
    FixLines(board, /*axis=*/2, /*outer=*/0, /*inner=*/1, D::BACK, D::FRONT);
    FixLines(board, /*axis=*/1, /*outer=*/0, /*inner=*/2, D::TOP, D::BOTTOM);
    FixLines(board, /*axis=*/0, /*outer=*/2, /*inner=*/1, D::RIGHT, D::LEFT);
}

void LevelGeneration::MergeCubes(CubeBoard& board, DataModel::SeededRandom& random) {
    const auto along = FindConnectableCubes::Find_1x2(board, random);
    engine::Log::Info("Pairs of 1x2: " + std::to_string(along.size()));
    BuildBricks(board, along, CubeShapeType::CUBE_1x2);

    const auto across = FindConnectableCubes::Find_2x1(board, random);
    engine::Log::Info("Pairs of 2x1: " + std::to_string(across.size()));
    BuildBricks(board, across, CubeShapeType::CUBE_2x1);
}

CubeBoard LevelGeneration::Generate(const DataModel::LevelShapeData& shape, int32_t seed) {
    CubeBoard board = CreateBoard(shape);
    engine::Log::Info("Level seed: " + std::to_string(seed));
    DataModel::SeededRandom random(seed);
    ShakeCubeDirection(board, random);
    FixCollisions(board);
    MergeCubes(board, random);
    return board;
}

int32_t LevelGeneration::SelectSeed(const IGameLevel& level, int currentLevel, int softSeedLevels) {
    return currentLevel <= softSeedLevels ? level.GetSoftSeed() : level.GetHardSeed();
}

}  // namespace CoreGame::Cube::Generation

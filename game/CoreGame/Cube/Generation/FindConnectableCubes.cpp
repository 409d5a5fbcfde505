#include "game/CoreGame/Cube/Generation/FindConnectableCubes.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace CoreGame::Cube::Generation {

namespace {

using D = CubeDirectionType;

// The cell right behind a cube, against its arrow.
Cell BehindStep(D type) {
    return -DirectionStep(type);
}

// The steps to the two neighbours across the arrow, in test order. This table decides which bricks a seed
// makes; it is kept as authored, lopsided as it is (LEFT and RIGHT share their neighbours, FRONT and BACK do
// not).
std::pair<Cell, Cell> AcrossSteps(D type) {
    switch (type) {
        case D::TOP:
            return {{1, 0, 0}, {0, 0, -1}};
        case D::BOTTOM:
            return {{-1, 0, 0}, {0, 0, 1}};
        case D::LEFT:
            return {{0, -1, 0}, {0, 0, 1}};
        case D::RIGHT:
            return {{0, -1, 0}, {0, 0, 1}};
        case D::FRONT:
            return {{1, 0, 0}, {0, -1, 0}};
        case D::BACK:
            return {{1, 0, 0}, {0, 1, 0}};
    }
    return {{0, 0, 0}, {0, 0, 0}};
}

// Visits every 1x1 cube in grid order with its cell, flat index, piece index and piece.
template <class Visit>
void ForEachCube(const CubeBoard& board, Visit&& visit) {
    std::size_t flat = 0;
    for (int x = 0; x < board.Width(); ++x)
        for (int y = 0; y < board.Height(); ++y)
            for (int z = 0; z < board.Depth(); ++z, ++flat) {
                const int index = board.AtIndex(flat);
                if (index == CubeBoard::Empty) continue;
                const BoardPiece& piece = board.pieces[static_cast<std::size_t>(index)];
                if (piece.ShapeType == CubeShapeType::CUBE_1x1) visit(Cell{x, y, z}, flat, index, piece);
            }
}

// Grid steps as flat index offsets, one per direction, so a pass adds instead of recomputing the index.
struct FlatSteps {
    explicit FlatSteps(const CubeBoard& board)
        : dy(board.Depth()), dx(static_cast<std::ptrdiff_t>(board.Height()) * board.Depth()) {}
    std::ptrdiff_t Of(Cell step) const { return step.x * dx + step.y * dy + step.z; }
    std::ptrdiff_t dy, dx;
};

// The piece index of the cube at `c` + `step` (flat `neighbour`) when it is a 1x1 cube of the given
// direction, else Empty.
inline int MatchingCube(const CubeBoard& board, Cell c, Cell step, std::ptrdiff_t neighbour, D type) {
    if (!board.Inside(c + step)) return CubeBoard::Empty;
    const int index = board.AtIndex(static_cast<std::size_t>(neighbour));
    if (index == CubeBoard::Empty) return CubeBoard::Empty;
    const BoardPiece& p = board.pieces[static_cast<std::size_t>(index)];
    return p.ShapeType == CubeShapeType::CUBE_1x1 && p.Type == type ? index : CubeBoard::Empty;
}

}  // namespace

std::vector<CubePair> FindConnectableCubes::Candidates_1x2(const CubeBoard& board) {
    std::vector<CubePair> candidates;
    candidates.reserve(board.pieces.size());
    const FlatSteps steps(board);
    ForEachCube(board, [&](Cell c, std::size_t flat, int index, const BoardPiece& piece) {
        const Cell step = BehindStep(piece.Type);
        const std::ptrdiff_t behind = static_cast<std::ptrdiff_t>(flat) + steps.Of(step);
        if (const int partner = MatchingCube(board, c, step, behind, piece.Type); partner != CubeBoard::Empty)
            candidates.emplace_back(index, partner);
    });
    return candidates;
}

std::vector<CubePair> FindConnectableCubes::Candidates_2x1(const CubeBoard& board) {
    std::vector<CubePair> candidates;
    candidates.reserve(board.pieces.size());
    const FlatSteps steps(board);
    ForEachCube(board, [&](Cell c, std::size_t flat, int index, const BoardPiece& piece) {
        const auto [first, second] = AcrossSteps(piece.Type);
        for (const Cell step : {first, second}) {
            const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(flat) + steps.Of(step);
            if (const int neighbour = MatchingCube(board, c, step, n, piece.Type);
                neighbour != CubeBoard::Empty)
                candidates.emplace_back(index, neighbour);
        }
    });
    return candidates;
}

std::vector<CubePair> FindConnectableCubes::Pick(std::vector<CubePair> candidates, std::size_t pieceCount,
                                                 DataModel::SeededRandom& random) {
    // Drawing index i of the remaining list and removing it, keeping the order of the rest, is the same as
    // taking the (i+1)-th candidate not yet taken; a Fenwick tree over "not taken" finds it in log time, so
    // big shapes don't pay for shifting the list on every draw.
    const std::size_t n = candidates.size();
    std::size_t top = 1;
    while (top * 2 <= n) top *= 2;
    // Slots past n hold a count no rank reaches, so the descent needs no bounds test and can go without
    // branches (the draws are random, a branch there is mispredicted half the time).
    std::vector<int> tree(2 * top, std::numeric_limits<int>::max());
    std::fill(tree.begin(), tree.begin() + static_cast<std::ptrdiff_t>(n + 1), 0);
    for (std::size_t i = 1; i <= n; ++i) {
        tree[i] += 1;
        if (const std::size_t parent = i + (i & (~i + 1)); parent <= n) tree[parent] += tree[i];
    }

    std::vector<CubePair> result;
    result.reserve(std::min(n, pieceCount / 2));
    std::vector<char> used(pieceCount, 0);
    for (std::size_t remaining = n; remaining > 0; --remaining) {
        int rank = random.Next(0, static_cast<int>(remaining));  // 0-based among those left
        std::size_t pos = 0;
        for (std::size_t step = top; step > 0; step /= 2) {
            const std::size_t next = pos + step;
            const int count = tree[next];
            const bool right = count <= rank;
            pos = right ? next : pos;
            rank = right ? rank - count : rank;
        }
        const std::size_t taken = pos;  // 0-based index into candidates
        for (std::size_t i = taken + 1; i <= n; i += i & (~i + 1)) --tree[i];

        const CubePair pair = candidates[taken];
        auto& a = used[static_cast<std::size_t>(pair.first)];
        auto& b = used[static_cast<std::size_t>(pair.second)];
        if (a || b) continue;
        a = b = 1;
        result.push_back(pair);
    }
    return result;
}

std::vector<CubePair> FindConnectableCubes::Find_1x2(const CubeBoard& board,
                                                     DataModel::SeededRandom& random) {
    return Pick(Candidates_1x2(board), board.pieces.size(), random);
}

std::vector<CubePair> FindConnectableCubes::Find_2x1(const CubeBoard& board,
                                                     DataModel::SeededRandom& random) {
    return Pick(Candidates_2x1(board), board.pieces.size(), random);
}

}  // namespace CoreGame::Cube::Generation

#include "game/CoreGame/Cube/Generation/FindConnectableCubes.h"

namespace CoreGame::Cube::Generation {

namespace {

using D = CubeDirectionType;

// The cell right behind a cube, against its arrow.
Cell Behind(Cell c, D type) {
    return c - DirectionStep(type);
}

// The two neighbours across the arrow, in test order. This table decides which bricks a seed makes; it is
// kept as authored, lopsided as it is (LEFT and RIGHT share their neighbours, FRONT and BACK do not).
std::pair<Cell, Cell> Across(Cell c, D type) {
    switch (type) {
        case D::TOP:
            return {c + Cell{1, 0, 0}, c + Cell{0, 0, -1}};
        case D::BOTTOM:
            return {c + Cell{-1, 0, 0}, c + Cell{0, 0, 1}};
        case D::LEFT:
            return {c + Cell{0, -1, 0}, c + Cell{0, 0, 1}};
        case D::RIGHT:
            return {c + Cell{0, -1, 0}, c + Cell{0, 0, 1}};
        case D::FRONT:
            return {c + Cell{1, 0, 0}, c + Cell{0, -1, 0}};
        case D::BACK:
            return {c + Cell{1, 0, 0}, c + Cell{0, 1, 0}};
    }
    return {c, c};
}

bool IsCube(const BoardPiece* p) {
    return p && p->ShapeType == CubeShapeType::CUBE_1x1;
}

template <class Visit>
void ForEachCube(const CubeBoard& board, Visit&& visit) {
    for (int x = 0; x < board.Width(); ++x)
        for (int y = 0; y < board.Height(); ++y)
            for (int z = 0; z < board.Depth(); ++z) {
                const Cell c{x, y, z};
                const int index = board.At(c);
                if (index == CubeBoard::Empty) continue;
                const BoardPiece& piece = board.pieces[static_cast<std::size_t>(index)];
                if (piece.ShapeType == CubeShapeType::CUBE_1x1) visit(c, index, piece);
            }
}

}  // namespace

std::vector<CubePair> FindConnectableCubes::Candidates_1x2(const CubeBoard& board) {
    std::vector<CubePair> candidates;
    ForEachCube(board, [&](Cell c, int index, const BoardPiece& piece) {
        const Cell behind = Behind(c, piece.Type);
        const BoardPiece* partner = board.PieceAt(behind);
        if (IsCube(partner) && partner->Type == piece.Type) candidates.emplace_back(index, board.At(behind));
    });
    return candidates;
}

std::vector<CubePair> FindConnectableCubes::Candidates_2x1(const CubeBoard& board) {
    std::vector<CubePair> candidates;
    ForEachCube(board, [&](Cell c, int index, const BoardPiece& piece) {
        const auto [first, second] = Across(c, piece.Type);
        for (const Cell n : {first, second}) {
            const BoardPiece* neighbour = board.PieceAt(n);
            if (IsCube(neighbour) && neighbour->Type == piece.Type)
                candidates.emplace_back(index, board.At(n));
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
    std::vector<int> tree(n + 1, 0);
    for (std::size_t i = 1; i <= n; ++i) {
        tree[i] += 1;
        if (const std::size_t parent = i + (i & (~i + 1)); parent <= n) tree[parent] += tree[i];
    }
    std::size_t top = 1;
    while (top * 2 <= n) top *= 2;

    std::vector<CubePair> result;
    std::vector<char> used(pieceCount, 0);
    for (std::size_t remaining = n; remaining > 0; --remaining) {
        int rank = random.Next(0, static_cast<int>(remaining));  // 0-based among those left
        std::size_t pos = 0;
        for (std::size_t step = top; step > 0; step /= 2)
            if (pos + step <= n && tree[pos + step] <= rank) {
                pos += step;
                rank -= tree[pos];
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

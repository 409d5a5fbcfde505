#include "game/CoreGame/Cube/Generation/FindConnectableCubes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace CoreGame::Cube::Generation {

namespace {

using D = CubeDirectionType;

// The two neighbours across the arrow, in test order, indexed by direction. This table decides which bricks
// a seed makes; it is kept as authored, lopsided as it is (LEFT and RIGHT share their neighbours, FRONT and
// BACK do not).
constexpr Cell AcrossSteps[6][2] = {
    /*TOP*/ {{1, 0, 0}, {0, 0, -1}},   /*BOTTOM*/ {{-1, 0, 0}, {0, 0, 1}},
    /*LEFT*/ {{0, -1, 0}, {0, 0, 1}},
    /*RIGHT*/ {{0, -1, 0}, {0, 0, 1}}, /*FRONT*/ {{1, 0, 0}, {0, -1, 0}},
    /*BACK*/ {{1, 0, 0}, {0, 1, 0}},
};

// The board's 1x1 cubes as one direction byte per cell, with a border of non-cubes around the grid, so the
// searches compare neighbours without bounds tests or piece lookups.
class CubeCodes {
  public:
    static constexpr std::uint8_t None = 0xff;

    explicit CubeCodes(const CubeBoard& board)
        : h(board.Height()),
          d(board.Depth()),
          codes(static_cast<std::size_t>(board.Width() + 2) * (h + 2) * (d + 2), None) {
        std::size_t flat = 0;
        for (int x = 0; x < board.Width(); ++x)
            for (int y = 0; y < h; ++y) {
                std::uint8_t* row = &codes[Padded({x, y, 0})];
                for (int z = 0; z < d; ++z, ++flat) {
                    const int index = board.AtIndex(flat);
                    if (index == CubeBoard::Empty) continue;
                    const BoardPiece& piece = board.pieces[static_cast<std::size_t>(index)];
                    const auto type = static_cast<unsigned>(piece.Type);
                    if (piece.ShapeType == CubeShapeType::CUBE_1x1 && type < 6)
                        row[z] = static_cast<std::uint8_t>(type);
                }
            }
    }

    // Calls visit(flat, code, neighbours) for every cube in grid order; `neighbours` is its padded index.
    template <class Visit>
    void ForEachCube(int width, Visit&& visit) const {
        std::size_t flat = 0;
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < h; ++y) {
                const std::size_t row = Padded({x, y, 0});
                for (int z = 0; z < d; ++z, ++flat)
                    if (const std::uint8_t code = codes[row + static_cast<std::size_t>(z)]; code != None)
                        visit(flat, code, row + static_cast<std::size_t>(z));
            }
    }

    std::uint8_t At(std::size_t padded) const { return codes[padded]; }
    // A step as an offset in the padded grid and in the board's own grid.
    std::ptrdiff_t PaddedStep(Cell s) const {
        return (static_cast<std::ptrdiff_t>(s.x) * (h + 2) + s.y) * (d + 2) + s.z;
    }
    std::ptrdiff_t BoardStep(Cell s) const { return (static_cast<std::ptrdiff_t>(s.x) * h + s.y) * d + s.z; }

  private:
    std::size_t Padded(Cell c) const {
        return (static_cast<std::size_t>(c.x + 1) * (h + 2) + static_cast<std::size_t>(c.y + 1)) * (d + 2) +
               static_cast<std::size_t>(c.z + 1);
    }
    int h, d;
    std::vector<std::uint8_t> codes;
};

std::size_t Offset(std::size_t index, std::ptrdiff_t step) {
    return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(index) + step);
}

}  // namespace

std::vector<CubePair> FindConnectableCubes::Candidates_1x2(const CubeBoard& board) {
    std::vector<CubePair> candidates;
    candidates.reserve(board.pieces.size());
    const CubeCodes codes(board);
    // The partner stands right behind the cube, against its arrow.
    std::ptrdiff_t padded[6], flat[6];
    for (int t = 0; t < 6; ++t) {
        const Cell behind = -DirectionStep(static_cast<D>(t));
        padded[t] = codes.PaddedStep(behind);
        flat[t] = codes.BoardStep(behind);
    }
    codes.ForEachCube(board.Width(), [&](std::size_t cell, std::uint8_t code, std::size_t at) {
        if (codes.At(Offset(at, padded[code])) == code)
            candidates.emplace_back(board.AtIndex(cell), board.AtIndex(Offset(cell, flat[code])));
    });
    return candidates;
}

std::vector<CubePair> FindConnectableCubes::Candidates_2x1(const CubeBoard& board) {
    std::vector<CubePair> candidates;
    candidates.reserve(board.pieces.size());
    const CubeCodes codes(board);
    std::ptrdiff_t padded[6][2], flat[6][2];
    for (int t = 0; t < 6; ++t)
        for (int k = 0; k < 2; ++k) {
            padded[t][k] = codes.PaddedStep(AcrossSteps[t][k]);
            flat[t][k] = codes.BoardStep(AcrossSteps[t][k]);
        }
    codes.ForEachCube(board.Width(), [&](std::size_t cell, std::uint8_t code, std::size_t at) {
        for (int k = 0; k < 2; ++k)
            if (codes.At(Offset(at, padded[code][k])) == code)
                candidates.emplace_back(board.AtIndex(cell), board.AtIndex(Offset(cell, flat[code][k])));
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

    // Sized for every candidate and cut to the pairs kept, so keeping one is a store, not a branch on the
    // random draw.
    std::vector<CubePair> result(n);
    std::size_t kept = 0;
    std::vector<char> used(pieceCount, 0);
    for (std::size_t remaining = n; remaining > 0; --remaining) {
        int rank = random.Next(0, static_cast<int>(remaining));  // 0-based among those left
        // The descent loads both slots the next level may read while this level's comparison resolves, so
        // each level costs a select instead of a load.
        std::size_t pos = 0;
        int count = tree[top];
        for (std::size_t step = top; step > 0; step /= 2) {
            const std::size_t half = step / 2;
            const int stay = tree[pos + half], move = tree[pos + step + half];
            const int right = -static_cast<int>(count <= rank);  // all ones when the rank lies past it
            pos += step & static_cast<std::size_t>(static_cast<std::ptrdiff_t>(right));
            rank -= count & right;
            count = (move & right) | (stay & ~right);
        }
        const std::size_t taken = pos;  // 0-based index into candidates
        for (std::size_t i = taken + 1; i <= n; i += i & (~i + 1)) --tree[i];

        const CubePair pair = candidates[taken];
        if (pair.first < 0 || pair.second < 0 || static_cast<std::size_t>(pair.first) >= pieceCount ||
            static_cast<std::size_t>(pair.second) >= pieceCount) {
            engine::Log::Error("Brick candidate (" + std::to_string(pair.first) + ", " +
                               std::to_string(pair.second) + ") is not among the " +
                               std::to_string(pieceCount) + " pieces; skipped");
            continue;
        }
        char& a = used[static_cast<std::size_t>(pair.first)];
        char& b = used[static_cast<std::size_t>(pair.second)];
        const char take = !(a | b);
        a |= take;
        b |= take;
        result[kept] = pair;
        kept += static_cast<std::size_t>(take);
    }
    result.resize(kept);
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

/*
 * Checks level generation from a voxel shape to a board of merged bricks, and the solver that
 * judges such boards. Helpers build boxes and hand-placed boards and turn a board into text, so
 * whole results can be compared. Generation is a fixed order of passes: cubes are created, arrows
 * are drawn from a seeded generator, facing arrows are turned, then neighbours merge into two-cell
 * bricks. The passes that draw share one generator, so several tests also pin the number of draws,
 * as one more or one fewer would shift what follows for the same seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "BoardSolver.h"
#include "engine/core/Log.h"
#include "game/CoreGame/Cube/Generation/FindConnectableCubes.h"
#include "game/CoreGame/Cube/Generation/LevelGeneration.h"
#include "game/CoreGame/Cube/PiecePlacement.h"
#include "game/DataModel/Levels/GameLevel.h"

using namespace CoreGame::Cube;
using namespace CoreGame::Cube::Generation;
using DataModel::LevelShapeData;
using DataModel::SeededRandom;
using D = CubeDirectionType;

namespace {

// A solid w x h x d box, voxels listed x outer, then y, then z.
LevelShapeData Box(int w, int h, int d) {
    LevelShapeData shape;
    // A shape stores the highest index per axis, not the count: a 2x2x2 box has the dimension 1,
    // 1, 1.
    shape.dimension.push_back({w - 1, h - 1, d - 1});
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            for (int z = 0; z < d; ++z)
                shape.voxels.push_back({static_cast<int>(shape.voxels.size()), x, y, z});
    return shape;
}

std::string CellText(Cell c) {
    // Joined without separators, so (1, 0, 1) reads 101; this is unambiguous only for coordinates
    // from 0 to 9.
    return std::to_string(c.x) + std::to_string(c.y) + std::to_string(c.z);
}

// "RIGHT 1x1 010", "BACK 1x2 101,100": the live pieces in list order.
std::vector<std::string> Describe(const CubeBoard& board) {
    std::vector<std::string> out;
    // `allCubes` holds indices into `pieces` in list order. Merged bricks stand after the
    // remaining single cubes, so the order of the text matters in comparisons.
    for (int p : board.allCubes) {
        const BoardPiece& piece = board.pieces[static_cast<std::size_t>(p)];
        // Skips the first five characters of the shape's name, so CUBE_1x2 becomes 1x2.
        std::string text = std::string(ToString(piece.Type)) + " " + (ToString(piece.ShapeType) + 5) + " ";
        for (std::size_t i = 0; i < piece.Position.size(); ++i)
            text += (i ? "," : "") + CellText(piece.Position[i]);
        out.push_back(text);
    }
    return out;
}

// Runs the passes with our own generator so the number of draws can be checked too.
struct Generated {
    CubeBoard board;
    int draws = 0;
};
Generated Generate(const LevelShapeData& shape, int seed) {
    // The passes have to run in this order on one generator: merging looks at the arrows as the
    // fix left them, and its draws follow the arrow draws.
    Generated run{LevelGeneration::CreateBoard(shape)};
    SeededRandom random(seed);
    LevelGeneration::ShakeCubeDirection(run.board, random);
    LevelGeneration::FixCollisions(run.board);
    LevelGeneration::MergeCubes(run.board, random);
    // Takes one more value as a marker. A second generator with the same seed is run until it
    // gives that value, and the values before it are the draws used: after 11 draws the marker is
    // the 12th.
    const int next = random.Next();
    SeededRandom replay(seed);
    while (replay.Next() != next) ++run.draws;
    return run;
}

// A board of single cubes with the given arrows at the given cells.
CubeBoard Cubes(Cell size, const std::vector<std::pair<Cell, D>>& cubes) {
    LevelShapeData shape;
    shape.dimension.push_back({size.x - 1, size.y - 1, size.z - 1});
    // The voxel order decides the piece order, which is what lets the loop below give the i-th
    // arrow to the i-th cube.
    for (const auto& [c, type] : cubes) shape.voxels.push_back({0, c.x, c.y, c.z});
    CubeBoard board = LevelGeneration::CreateBoard(shape);
    for (std::size_t i = 0; i < cubes.size(); ++i) board.pieces[i].Type = cubes[i].second;
    return board;
}

}  // namespace

// Hand-checked levels: every draw, fix, candidate and pick, and the order of the piece list.
TEST(LevelGeneration, KnownBoards) {
    engine::ScopedLogCapture capture;
    {
        SCOPED_TRACE("2x2x2, seed 0: one fix, a skipped 2x1 candidate that still costs its draw");
        const Generated a = Generate(Box(2, 2, 2), 0);
        // Four single cubes and two bricks of two cells account for the 8 voxels.
        EXPECT_EQ(Describe(a.board),
                  (std::vector<std::string>{"RIGHT 1x1 010", "FRONT 1x1 011", "BOTTOM 1x1 110",
                                            "LEFT 1x1 111", "BACK 1x2 101,100", "RIGHT 2x1 000,001"}));
        // Eight arrows, one 1x2 candidate and two 2x1 candidates make 11 draws, although only one
        // of the last two becomes a brick.
        EXPECT_EQ(a.draws, 11);
        EXPECT_TRUE(capture.Contains("Pairs of 1x2: 1"));
        EXPECT_TRUE(capture.Contains("Pairs of 2x1: 1"));
    }
    {
        SCOPED_TRACE("2x2x2, seed 1: a 4-cycle in the back layer");
        const Generated c = Generate(Box(2, 2, 2), 1);
        EXPECT_EQ(Describe(c.board),
                  (std::vector<std::string>{"BACK 1x1 000", "TOP 1x1 001", "RIGHT 1x1 011", "FRONT 1x1 100",
                                            "LEFT 1x1 101", "BOTTOM 1x1 111", "LEFT 1x2 010,110"}));
        // Eight arrows and one draw for the single brick.
        EXPECT_EQ(c.draws, 9);
    }
    {
        SCOPED_TRACE("3x3x2, seed 42: three 1x2 bricks in pick order, then one 2x1");
        const Generated b = Generate(Box(3, 3, 2), 42);
        const std::vector<std::string> all = Describe(b.board);
        // Four merges take 18 cubes down to 14 pieces: ten singles, then the bricks from index 10
        // on. It must hold before the slice below is taken.
        ASSERT_EQ(all.size(), 14u);
        EXPECT_EQ(std::vector<std::string>(all.begin() + 10, all.end()),
                  (std::vector<std::string>{"BACK 1x2 121,120", "RIGHT 1x2 100,000", "BACK 1x2 021,020",
                                            "BACK 2x1 201,211"}));
        EXPECT_EQ(b.draws, 18 + 3 + 1);
        // Arrows of the grid order, as drawn (no fixes on this board).
        const int drawn[18] = {4, 0, 0, 3, 1, 1, 4, 3, 1, 4, 1, 1, 3, 1, 2, 1, 3, 0};
        // Walks the cells with z fastest, so (x, y, z) has index 6x + 2y + z: (1, 2, 0) is 10.
        // Merging joins cubes with equal arrows, so looking up the piece on a cell still gives the
        // arrow drawn for it.
        int i = 0;
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                for (int z = 0; z < 2; ++z, ++i)
                    EXPECT_EQ(b.board.PieceAt({x, y, z})->Type, LevelGeneration::Directions[drawn[i]]) << i;
    }
}

TEST(LevelGeneration, SameShapeAndSeedGiveTheSameBoardAndFileOrderOnlyOrdersTheCubes) {
    engine::ScopedLogCapture capture;
    const LevelShapeData box = Box(4, 3, 5);
    // Zero and a negative number are valid seeds too.
    for (int seed : {0, 7, 123456, -99}) {
        EXPECT_EQ(Describe(LevelGeneration::Generate(box, seed)),
                  Describe(LevelGeneration::Generate(box, seed)));
    }
    EXPECT_NE(Describe(LevelGeneration::Generate(box, 7)), Describe(LevelGeneration::Generate(box, 8)));

    LevelShapeData reversed = Box(2, 2, 2);
    // Arrows are drawn in grid order, so turning the file order round gives the same arrow to each
    // cell. The four singles come out in reverse, while the two bricks match the seed 0 board
    // above.
    std::reverse(reversed.voxels.begin(), reversed.voxels.end());
    EXPECT_EQ(Describe(LevelGeneration::Generate(reversed, 0)),
              (std::vector<std::string>{"LEFT 1x1 111", "BOTTOM 1x1 110", "FRONT 1x1 011", "RIGHT 1x1 010",
                                        "BACK 1x2 101,100", "RIGHT 2x1 000,001"}));
}

TEST(LevelGeneration, FixCollisionsTurnsLaterOpposingArrowsPerLine) {
    struct Case {
        const char* name;
        Cell size;
        std::vector<std::pair<Cell, D>> cubes;
        std::vector<D> expected;
    };
    // Along a line of rising coordinate, a positive arrow (BACK, TOP or RIGHT) raises a flag, and
    // a later negative one on the same axis is turned. In the z line the first FRONT precedes the
    // BACK and stays, while the two after it become BACK.
    const Case cases[] = {
        {"z line",
         {1, 1, 4},
         {{{0, 0, 0}, D::FRONT}, {{0, 0, 1}, D::BACK}, {{0, 0, 2}, D::FRONT}, {{0, 0, 3}, D::FRONT}},
         {D::FRONT, D::BACK, D::BACK, D::BACK}},
        {"y line",
         {1, 3, 1},
         {{{0, 0, 0}, D::BOTTOM}, {{0, 1, 0}, D::TOP}, {{0, 2, 0}, D::BOTTOM}},
         {D::BOTTOM, D::TOP, D::TOP}},
        {"x line",
         {3, 1, 1},
         {{{0, 0, 0}, D::LEFT}, {{1, 0, 0}, D::RIGHT}, {{2, 0, 0}, D::LEFT}},
         {D::LEFT, D::RIGHT, D::RIGHT}},
        {"a gap keeps the flag",
         {1, 1, 4},
         {{{0, 0, 0}, D::BACK}, {{0, 0, 3}, D::FRONT}},
         {D::BACK, D::BACK}},
        {"lines are separate", {2, 1, 2}, {{{0, 0, 0}, D::BACK}, {{1, 0, 1}, D::FRONT}}, {D::BACK, D::FRONT}},
        {"other axes are left alone",
         {2, 2, 1},
         {{{0, 0, 0}, D::TOP}, {{0, 1, 0}, D::LEFT}, {{1, 0, 0}, D::BOTTOM}},
         {D::TOP, D::LEFT, D::BOTTOM}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CubeBoard board = Cubes(c.size, c.cubes);
        LevelGeneration::FixCollisions(board);
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(board.pieces[i].Type, c.expected[i]) << i;
    }
}

TEST(FindConnectableCubes, ThreeInARowGiveTwoCandidatesAndOneBrick) {
    // Front to back A, B, C, all pointing FRONT: each cube's partner is the one behind it.
    const CubeBoard board =
        Cubes({1, 1, 3}, {{{0, 0, 0}, D::FRONT}, {{0, 0, 1}, D::FRONT}, {{0, 0, 2}, D::FRONT}});
    // The leading cube comes first in a pair. Both pairs contain cube 1, so at most one of them
    // can become a brick.
    const auto candidates = FindConnectableCubes::Candidates_1x2(board);
    EXPECT_EQ(candidates, (std::vector<CubePair>{{0, 1}, {1, 2}}));
    for (int seed = 0; seed < 20; ++seed) {
        SeededRandom random(seed);
        const auto pairs = FindConnectableCubes::Find_1x2(board, random);
        ASSERT_EQ(pairs.size(), 1u);
        // The first draw, 0 or 1, names the winner; the other pair is then refused because cube 1
        // is taken. A fresh generator with the same seed predicts that draw.
        EXPECT_EQ(pairs[0], candidates[static_cast<std::size_t>(SeededRandom(seed).Next(0, 2))]);
    }
    // A single column has no neighbours to the side.
    EXPECT_TRUE(FindConnectableCubes::Candidates_2x1(board).empty());
}

// The pick against the plain list it stands for: draw an index of the remaining list, remove it in place.
TEST(FindConnectableCubes, PickMatchesDrawingFromTheRemainingList) {
    // The fixed seed gives the same 200 rounds of input on each run.
    SeededRandom maker(99);
    for (int round = 0; round < 200; ++round) {
        const int pieces = maker.Next(2, 40);
        // The upper bound is exclusive, so there are 0 to 69 candidates over 2 to 39 pieces. Empty
        // lists, repeated pairs and a piece paired with itself can all occur, and both sides have
        // to treat them alike.
        std::vector<CubePair> candidates(static_cast<std::size_t>(maker.Next(0, 70)));
        for (auto& c : candidates) c = {maker.Next(0, pieces), maker.Next(0, pieces)};

        std::vector<CubePair> list = candidates, expected;
        std::vector<char> used(static_cast<std::size_t>(pieces), 0);
        // One generator per side, both seeded with the round, so that results and the number of
        // draws can be compared.
        SeededRandom a(round);
        while (!list.empty()) {
            const auto at = list.begin() + a.Next(0, static_cast<int>(list.size()));
            // Copied before the erase, which shifts the later pairs into its place.
            const CubePair pair = *at;
            list.erase(at);
            // The draw has already been made and the pair removed, so a refused pair still costs
            // one draw.
            if (used[pair.first] || used[pair.second]) continue;
            used[pair.first] = used[pair.second] = 1;
            expected.push_back(pair);
        }
        SeededRandom b(round);
        ASSERT_EQ(FindConnectableCubes::Pick(candidates, static_cast<std::size_t>(pieces), b), expected)
            << round;
        ASSERT_EQ(a.Next(), b.Next());  // the same number of draws
    }
}

TEST(FindConnectableCubes, PickSkipsAPairNamingAPieceThatIsNotThereButStillDraws) {
    engine::ScopedLogCapture capture;
    // With three pieces the valid indices are 0 to 2, so 5 is too high and -1 too low. The refused
    // (-1, 1) must not mark piece 1 as used, or (1, 2) could be lost.
    const std::vector<CubePair> candidates = {{0, 5}, {-1, 1}, {1, 2}};
    SeededRandom random(3), replay(3);
    EXPECT_EQ(FindConnectableCubes::Pick(candidates, 3, random), (std::vector<CubePair>{{1, 2}}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "(0, 5) is not among the 3 pieces"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "(-1, 1) is not among the 3 pieces"));
    // Three candidates mean three draws, the two refused ones included.
    for (int i = 0; i < 3; ++i) replay.Next();
    EXPECT_EQ(random.Next(), replay.Next());
}

// The neighbours a cube at the centre pairs with across its arrow, with every other neighbour of the same
// arrow present too.
TEST(FindConnectableCubes, AcrossNeighboursFollowTheTable) {
    const std::pair<D, std::vector<Cell>> table[] = {
        {D::TOP, {{2, 1, 1}, {1, 1, 0}}},   {D::BOTTOM, {{0, 1, 1}, {1, 1, 2}}},
        {D::LEFT, {{1, 0, 1}, {1, 1, 2}}},  {D::RIGHT, {{1, 0, 1}, {1, 1, 2}}},
        {D::FRONT, {{2, 1, 1}, {1, 0, 1}}}, {D::BACK, {{2, 1, 1}, {1, 2, 1}}},
    };
    for (const auto& [type, expected] : table) {
        SCOPED_TRACE(ToString(type));
        // The centre goes in first and so becomes piece 0, which the filter on `a` below relies
        // on.
        std::vector<std::pair<Cell, D>> cubes{{{1, 1, 1}, type}};
        for (Cell n :
             {Cell{0, 1, 1}, Cell{2, 1, 1}, Cell{1, 0, 1}, Cell{1, 2, 1}, Cell{1, 1, 0}, Cell{1, 1, 2}})
            cubes.push_back({n, type});
        const CubeBoard board = Cubes({3, 3, 3}, cubes);
        std::vector<Cell> found;
        // The neighbours can pair among themselves as well, so only pairs that start at the centre
        // count.
        for (const auto& [a, b] : FindConnectableCubes::Candidates_2x1(board))
            if (a == 0) found.push_back(board.pieces[static_cast<std::size_t>(b)].Position[0]);
        // The order is compared too: for TOP the neighbour at +x comes before the one at -z.
        // Another order would change which candidate a draw picks.
        EXPECT_EQ(found, expected);
    }
}

// Over many seeds: bricks never share a cube, 1x2 bricks are never re-merged, every voxel is covered once,
// and a brick's cells keep the relation its shape promises.
TEST(LevelGeneration, BricksCoverEveryVoxelOnce) {
    engine::ScopedLogCapture capture;
    const LevelShapeData shape = Box(5, 4, 3);
    for (int seed = 0; seed < 60; ++seed) {
        const CubeBoard board = LevelGeneration::Generate(shape, seed);
        std::set<std::tuple<int, int, int>> covered;
        for (int p : board.allCubes) {
            const BoardPiece& piece = board.pieces[static_cast<std::size_t>(p)];
            ASSERT_TRUE(piece.Alive);
            for (Cell c : piece.Position) {
                // The insert fails when a cell is already covered, so an overlap between two
                // pieces stops the test here.
                ASSERT_TRUE(covered.insert({c.x, c.y, c.z}).second) << seed;
                // The grid and the piece's own cell list must name the same owner.
                ASSERT_EQ(board.At(c), p);
            }
            const auto& v = shape.voxels[static_cast<std::size_t>(piece.VoxelIndex)];
            // A merged brick keeps the voxel of its first cell.
            EXPECT_EQ(piece.Position[0], Cell(v.x, v.y, v.z));
            if (piece.ShapeType == CubeShapeType::CUBE_1x2) {
                // Lead minus back is one step along the arrow, so the first cell is the one in
                // front.
                EXPECT_EQ(piece.Position[0] - piece.Position[1], DirectionStep(piece.Type));
            } else if (piece.ShapeType == CubeShapeType::CUBE_2x1) {
                const Cell d = piece.Position[1] - piece.Position[0];
                const Cell s = DirectionStep(piece.Type);
                EXPECT_EQ(std::abs(d.x) + std::abs(d.y) + std::abs(d.z), 1);
                // The distance of 1 makes the cells neighbours, and a dot product of 0 puts them
                // across the arrow.
                EXPECT_EQ(d.x * s.x + d.y * s.y + d.z * s.z, 0);
            }
        }
        // With overlaps ruled out above, an equal count means that none of the 60 voxels was left
        // without a piece.
        EXPECT_EQ(covered.size(), shape.voxels.size());
    }
}

TEST(LevelGeneration, NoNeighboursKeepOnlyCubesAndLogZeroPairs) {
    engine::ScopedLogCapture capture;
    LevelShapeData single;
    // The highest index is 0 on each axis, which makes a 1x1x1 grid.
    single.dimension.push_back({0, 0, 0});
    single.voxels.push_back({0, 0, 0, 0});
    const CubeBoard board = LevelGeneration::Generate(single, 5);
    EXPECT_EQ(board.allCubes.size(), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "Level seed: 5"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "Pairs of 1x2: 0"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "Pairs of 2x1: 0"));
}

TEST(LevelGeneration, InvalidShapeGivesAnEmptyBoardNotAWildWrite) {
    // Applies one change to a valid 2x2x2 box, so each case has a single fault to report.
    const auto with = [](auto change) {
        LevelShapeData shape = Box(2, 2, 2);
        change(shape);
        return shape;
    };
    const std::pair<LevelShapeData, std::string> cases[] = {
        {with([](LevelShapeData& s) {
             s.voxels.push_back({0, 5, 0, 0});
         }),
         "lies outside"},
        {with([](LevelShapeData& s) {
             s.voxels.push_back({0, 0, -1, 0});
         }),
         "lies outside"},
        {with([](LevelShapeData& s) {
             // The box lists (1, 0, 1) at 1 * 4 + 0 * 2 + 1 = 5, and the added voxel is the ninth,
             // index 8; the message names both.
             s.voxels.push_back({0, 1, 0, 1});
         }),
         "voxels 5 and 8 share the cell"},
        {with([](LevelShapeData& s) { s.voxels.clear(); }), "no voxels"},
        {with([](LevelShapeData& s) { s.dimension.clear(); }), "\"dimension\" is empty"},
        {with([](LevelShapeData& s) { s.dimension[0].depth = LevelShapeData::MaxSize + 1; }), "depth 128"},
        {with([](LevelShapeData& s) { s.dimension[0].width = -1; }), "width -1"},
    };
    for (const auto& [shape, fault] : cases) {
        SCOPED_TRACE(fault);
        engine::ScopedLogCapture capture;
        const CubeBoard board = LevelGeneration::Generate(shape, 1);
        // A refused shape leaves nothing half built: no list, no pieces and a grid of width 0.
        EXPECT_TRUE(board.allCubes.empty());
        EXPECT_TRUE(board.pieces.empty());
        EXPECT_EQ(board.Width(), 0);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                     "Level generation: invalid shape: " + shape.Validate()));
        // The check above accepts whatever text Validate returns; this one makes sure it names the
        // intended fault.
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, fault));
    }
}

// The searches walk the grid by flat index; a step off one face must not land on the next row's cell.
TEST(FindConnectableCubes, NeighboursPastTheGridEdgeAreNotTheNextRowsCells) {
    // With z counted fastest in a 1x2x2 grid, (0, 0, 1) is index 1 and one more is index 2, which
    // is (0, 1, 0) in the next row. The other cases place their two cubes so that a step over a
    // face would meet in the same way.
    const std::pair<Cell, std::vector<std::pair<Cell, D>>> cases[] = {
        {{1, 2, 2}, {{{0, 0, 1}, D::LEFT}, {{0, 1, 0}, D::LEFT}}},    // across: +z off the far face
        {{1, 2, 2}, {{{0, 1, 0}, D::BACK}, {{0, 0, 1}, D::BACK}}},    // behind: -z off the near face
        {{2, 2, 1}, {{{1, 0, 0}, D::FRONT}, {{0, 1, 0}, D::FRONT}}},  // across: -y off the bottom
        {{2, 1, 2}, {{{0, 0, 1}, D::RIGHT}, {{1, 0, 0}, D::RIGHT}}},  // across: +z off the far face
    };
    for (const auto& [size, cubes] : cases) {
        SCOPED_TRACE(ToString(cubes[0].second));
        const CubeBoard board = Cubes(size, cubes);
        EXPECT_TRUE(FindConnectableCubes::Candidates_1x2(board).empty());
        // The arrows in each case are equal, so a wrapped step would produce a pair; both searches
        // have to come back empty.
        EXPECT_TRUE(FindConnectableCubes::Candidates_2x1(board).empty());
    }
}

TEST(LevelGeneration, PieceCellsHoldTwoCellsAndLogAnyMore) {
    engine::ScopedLogCapture capture;
    PieceCells cells = {{1, 2, 3}};
    EXPECT_EQ(cells, (std::vector<Cell>{{1, 2, 3}}));
    cells.push_back({4, 5, 6});
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    // A third cell is logged and dropped, and the two already held stay as they were.
    cells.push_back({7, 8, 9});
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "at most 2 cells"));
    EXPECT_EQ(cells, (std::vector<Cell>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(cells, (PieceCells{{1, 2, 3}, {4, 5, 6}}));
    // Lists of different length are unequal even when one begins with the other; the next check
    // differs in the last coordinate alone.
    EXPECT_FALSE(cells == (PieceCells{{1, 2, 3}}));
    EXPECT_FALSE(cells == (std::vector<Cell>{{1, 2, 3}, {4, 5, 7}}));
    cells.clear();
    EXPECT_TRUE(cells.empty());
}

TEST(LevelGeneration, CellAndBrickPositions) {
    const auto dims = LevelGeneration::Enlarged(Box(4, 4, 4));  // file sizes 3, 3, 3
    EXPECT_EQ(dims.width, 4);
    // Cells are 2.03 apart and the grid is centred on the origin: with four cells the middle is at
    // index 1.5, so cell 0 lies at -1.5 * 2.03 = -3.045.
    const glm::vec3 corner = CoreGame::Cube::CellPosition(dims, {0, 0, 0});
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(corner[axis], -3.045f, 1e-5f);

    // These are full counts. Three cells put index 1 at x = 0, and two cells put y = 0 half a
    // spacing below the middle, at -1.015.
    const DataModel::LevelShapeDataDimension odd{3, 2, 1};
    EXPECT_EQ(CoreGame::Cube::CellPosition(odd, {1, 0, 0}), glm::vec3(0, -1.015f, 0));
    // A 2x1 stands midway between its cells: x is -2.03 and 0, which averages to -1.015, while
    // both cells share y = 1.015.
    BoardPiece across{CubeShapeType::CUBE_2x1, D::TOP, {{0, 1, 0}, {1, 1, 0}}, 0, true};
    EXPECT_NEAR(CoreGame::Cube::PiecePosition(odd, across.ShapeType, across.Position).x, -1.015f, 1e-5f);
    EXPECT_NEAR(CoreGame::Cube::PiecePosition(odd, across.ShapeType, across.Position).y, 1.015f, 1e-5f);
    // A 1x2 stands on its first cell, not on the middle of the brick.
    BoardPiece along{CubeShapeType::CUBE_1x2, D::RIGHT, {{1, 0, 0}, {0, 0, 0}}, 0, true};
    EXPECT_EQ(CoreGame::Cube::PiecePosition(odd, along.ShapeType, along.Position),
              CoreGame::Cube::CellPosition(odd, {1, 0, 0}));
}

TEST(LevelGeneration, SoftSeedOnTheFirstLevelsHardSeedAfter) {
    GameLevel level;
    level.SoftSeed = 11;
    level.HardSeed = 22;
    EXPECT_EQ(LevelGeneration::SelectSeed(level, 1, 5), 11);
    // The limit is inclusive: level 5 still takes the soft seed and level 6 the hard one. A limit
    // of 0 gives level 3 the hard seed.
    EXPECT_EQ(LevelGeneration::SelectSeed(level, 5, 5), 11);
    EXPECT_EQ(LevelGeneration::SelectSeed(level, 6, 5), 22);
    EXPECT_EQ(LevelGeneration::SelectSeed(level, 3, 0), 22);
}

TEST(BoardSolver, KnownBoardsClearOrNeedOneHint) {
    engine::ScopedLogCapture capture;
    EXPECT_EQ(testing_support::Solve(LevelGeneration::Generate(Box(2, 2, 2), 0)).hints, 0);
    EXPECT_TRUE(testing_support::Solve(LevelGeneration::Generate(Box(3, 3, 2), 42)).cleared);
    EXPECT_EQ(testing_support::Solve(LevelGeneration::Generate(Box(3, 3, 2), 42)).hints, 0);

    const auto c = testing_support::Solve(LevelGeneration::Generate(Box(2, 2, 2), 1));
    EXPECT_TRUE(c.cleared);
    // Of the board's seven pieces, two can leave freely.
    EXPECT_EQ(c.stuckWithoutHints, 5);  // the 4-cycle and the brick it blocks
    // One flip opens the cycle, after which the other pieces leave by themselves.
    EXPECT_EQ(c.hints, 1);

    // A 2x1 brick is blocked by either of its lines.
    CubeBoard brick = Cubes({2, 2, 1}, {{{0, 0, 0}, D::TOP}, {{1, 0, 0}, D::TOP}, {{1, 1, 0}, D::RIGHT}});
    SeededRandom random(0);
    LevelGeneration::MergeCubes(brick, random);
    // The new brick stands last in the list, so `back()` finds it. If the merge had not happened,
    // the check below would be testing a single cube.
    ASSERT_EQ(brick.pieces[brick.allCubes.back()].ShapeType, CubeShapeType::CUBE_2x1);
    // The cube at (1, 1, 0) stands above one of the two cells, and that is enough to hold the
    // whole brick.
    EXPECT_FALSE(testing_support::IsFree(brick, brick.allCubes.back()));
}

// The exact one-hint check flips every stuck piece: a board the greedy clears with two hints and no single
// flip clears needs two; boards that need one or none pass.
TEST(BoardSolver, OneHintCheckTellsOneFromTwo) {
    engine::ScopedLogCapture capture;
    const CubeBoard two = LevelGeneration::Generate(Box(3, 3, 3), 204);
    const auto solved = testing_support::Solve(two);
    EXPECT_TRUE(solved.cleared);
    // The greedy count alone is an upper limit, since it tries a limited number of pieces and
    // takes the best first flip; the exact check below rules out one.
    EXPECT_EQ(solved.hints, 2);
    EXPECT_FALSE(testing_support::ClearsWithOneHint(two));
    EXPECT_TRUE(testing_support::ClearsWithOneHint(LevelGeneration::Generate(Box(2, 2, 2), 1)));
    // This board clears without help, so the check answers true before it tries a flip.
    EXPECT_TRUE(testing_support::ClearsWithOneHint(LevelGeneration::Generate(Box(2, 2, 2), 0)));
}

// The hand-made shapes of levels 1 and 5 fit their shape files and play as their lessons need, and a
// generated board becomes scene pieces under the container.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/CoreGame/Cube/CubeInstancing.h"
#include "game/CoreGame/Cube/Generation/LevelGeneration.h"
#include "game/CoreGame/Cube/PiecePlacement.h"
#include "game/CoreGame/PuzzleBoard.h"
#include "game/Tutorial/TutorialCubes.h"
#include "tests/game/CoreGame/Cube/CubeFixture.h"

namespace {

using CoreGame::Cube::DirectionStep;
using CoreGame::Cube::Generation::LevelGeneration;
using testing_game::CubeScene;

// Only the file name changes between callers; the folder is fixed. A file that does not open
// raises nothing here: the stream gives no text and Parse is called with that, so a bad name shows
// up only in the returned pointer. The path goes along as Parse's second argument.
std::unique_ptr<DataModel::LevelShapeData> ReadShape(const std::string& name) {
    const auto path = engine::Paths::StreamingAssetsDir() / "LevelShapes" / name;
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return DataModel::LevelShapeData::Parse(text.str(), path.string());
}

// std::set needs an ordering and glm vectors have no operator<, so cells are stored as tuples,
// which compare x first, then y, then z.
std::tuple<int, int, int> Key(glm::ivec3 c) {
    return {c.x, c.y, c.z};
}

class HandMadeLevel : public CubeScene {
  protected:
    // Puts the prefab under the fixture's container and returns one entry per child, in child
    // order. The tests lean on that order when they use front(), back() or an index. A child
    // without the component keeps its place in the list, so callers can check for null. If nothing
    // was instantiated, the list is empty. A second call in the same test points root at the new
    // object and leaves the earlier one under the container.
    std::vector<CubeObject*> Build(const std::string& prefab) {
        root = engine::Prefabs::Instantiate(prefab, container);
        std::vector<CubeObject*> pieces;
        for (std::size_t i = 0; root && i < root->GetTransform()->ChildCount(); ++i)
            pieces.push_back(root->GetTransform()->GetChild(i)->GetGameObject()->GetComponent<CubeObject>());
        return pieces;
    }
    engine::GameObject* root = nullptr;
};

TEST_F(HandMadeLevel, EachContainerCoversItsShapeFileExactlyWithWellFormedPieces) {
    for (const auto& [prefab, file] : {std::pair{game::kFirstLevelContainer, "tutorial_1.json"},
                                       std::pair{game::kHintTutorialContainer, "tutorial_5.json"}}) {
        SCOPED_TRACE(prefab);
        const auto shape = ReadShape(file);
        ASSERT_TRUE(shape);
        // The pieces must carry the enlarged size, not the bare extent of the voxels, so the
        // dimension checks below compare with this.
        const auto size = LevelGeneration::Enlarged(*shape);
        const std::vector<CubeObject*> pieces = Build(prefab);
        ASSERT_FALSE(pieces.empty());
        // Both sets start afresh for each container. One collects the cells the pieces claim, the
        // other the cells the shape file asks for.
        std::set<std::tuple<int, int, int>> cells, voxels;
        for (const auto& v : shape->voxels) voxels.insert({v.x, v.y, v.z});
        for (CubeObject* cube : pieces) {
            ASSERT_NE(cube, nullptr) << "every child is a piece";
            const auto& p = cube->Position;
            ASSERT_EQ(p.size(), cube->ShapeType() == Shape::CUBE_1x1 ? 1u : 2u);
            // insert() reports false in second when the cell is already there, which catches two
            // pieces overlapping as well as one piece naming the same cell twice.
            for (const Cell& c : p) EXPECT_TRUE(cells.insert(Key(c)).second) << "a cell is used twice";
            EXPECT_EQ(Cell(cube->voxelData.x, cube->voxelData.y, cube->voxelData.z), p[0]);
            EXPECT_EQ(cube->dimension.width, size.width);
            EXPECT_EQ(cube->dimension.depth, size.depth);
            // The second cell of this kind trails the first against the direction of travel. With
            // a step of (0, 1, 0), a first cell at (4, 4, 4) needs its second at (4, 3, 4).
            if (cube->ShapeType() == Shape::CUBE_1x2) {
                EXPECT_EQ(p[1], p[0] - DirectionStep(cube->Type()));
            }
            if (cube->ShapeType() == Shape::CUBE_2x1) {
                // Absolute values keep opposite signs from cancelling: offsets (1, 1, -1) would
                // also add up to 1 without them. A sum of 1 then means the two cells touch along a
                // single axis.
                const glm::ivec3 d = glm::abs(p[1] - p[0]);
                EXPECT_EQ(d.x + d.y + d.z, 1);
                // A zero dot product means the piece lies crosswise to its direction, as (1, 0, 0)
                // does to (0, 1, 0). The casts are there because glm::dot takes floating-point
                // vectors only.
                EXPECT_EQ(glm::dot(glm::vec3(d), glm::vec3(DirectionStep(cube->Type()))), 0.0f) << "across";
            }
            EXPECT_LT(Distance(cube->GetTransform()->LocalPosition(), Place(*cube)), 1e-4f);
        }
        // Equality works both ways: it fails for a voxel no piece covers and for a piece cell
        // outside the shape.
        EXPECT_EQ(cells, voxels);
    }
}

TEST_F(HandMadeLevel, TheFirstLevelIsSingleCubesThatLeaveInListOrderWithOneLeftOver) {
    const std::vector<CubeObject*> pieces = Build(game::kFirstLevelContainer);
    Cube::PuzzleBoard<CubeObject> board(4, 1, 1);
    for (CubeObject* cube : pieces) {
        EXPECT_EQ(cube->ShapeType(), Shape::CUBE_1x1);
        board.Add(cube, false);
    }
    const auto* listed = root->GetComponent<Tutorial::TutorialCubes>();
    ASSERT_NE(listed, nullptr);
    ASSERT_EQ(listed->Cubes.size(), pieces.size() - 1) << "one piece is left for after the drag lesson";
    // Checked before any tap, while the first listed cube still stands in the way. Once the first
    // has left, the check would no longer prove that the order matters.
    EXPECT_FALSE(board.IsFree(*listed->Cubes[1])) << "the order matters: the second waits for the first";
    for (const auto& cube : listed->Cubes) EXPECT_EQ(board.Tap(*cube), Cube::TapOutcome::Left);
    // The piece missing from the list has to be the container's last child, so the prefab's child
    // order is part of what this test fixes.
    EXPECT_EQ(board.Tap(*pieces.back()), Cube::TapOutcome::Left);
    EXPECT_TRUE(board.allCubes.empty());
}

TEST_F(HandMadeLevel, TheFifthLevelsLessonPieceIsBlockedUntilTurnedAndThenAllClears) {
    const std::vector<CubeObject*> pieces = Build(game::kHintTutorialContainer);
    Cube::PuzzleBoard<CubeObject> board(3, 3, 2);
    for (CubeObject* cube : pieces) board.Add(cube, true);
    // The first two children are the centre pair: index 0 is the lesson's piece and index 1 the
    // cube facing it. Reordering the prefab's children breaks this test.
    CubeObject* lesson = pieces.front();
    const auto* listed = root->GetComponent<Tutorial::TutorialCubes>();
    ASSERT_TRUE(listed && !listed->Cubes.empty());
    EXPECT_EQ(listed->Cubes.front().Get(), lesson) << "the lesson's piece is listed first";
    EXPECT_FALSE(board.IsFree(*lesson));
    // Everything but the two centre cubes can leave without the hint.
    for (CubeObject* cube : std::vector<CubeObject*>(pieces.begin() + 2, pieces.end()))
        EXPECT_EQ(board.Tap(*cube), Cube::TapOutcome::Left);
    EXPECT_EQ(board.allCubes.size(), 2u);
    // A shaken piece stays on the board, so this tap leaves the pair in place for the hint steps.
    EXPECT_EQ(board.Tap(*pieces[1]), Cube::TapOutcome::Shook) << "the two face each other";
    board.HintCubes();
    // With the hint armed, the tap turns the piece instead of sending it off. It is still on the
    // board afterwards and needs a second tap, made after EndReverseHint(), to leave.
    EXPECT_EQ(board.Tap(*lesson), Cube::TapOutcome::Reversed);
    board.EndReverseHint();
    EXPECT_EQ(board.Tap(*lesson), Cube::TapOutcome::Left);
    // This cube shook a moment ago; it can leave now only because the lesson's piece is gone from
    // in front of it.
    EXPECT_EQ(board.Tap(*pieces[1]), Cube::TapOutcome::Left);
    EXPECT_TRUE(board.allCubes.empty());
}

class PieceInstancing : public CubeScene {};

TEST_F(PieceInstancing, EveryBoardPieceBecomesAPieceOfItsKindOnItsCell) {
    const auto shape = ReadShape("heart_20.json");
    ASSERT_TRUE(shape);
    const auto board = LevelGeneration::Generate(*shape, 777);
    const auto made = CoreGame::Cube::InstantiatePieces(board, *shape, container);
    ASSERT_EQ(made.size(), board.allCubes.size());
    ASSERT_EQ(container->ChildCount(), made.size());
    std::set<Shape> kinds;
    for (std::size_t i = 0; i < made.size(); ++i) {
        // allCubes holds indices into pieces, not pieces themselves, and made follows the order of
        // allCubes. So made[i] has to be compared through allCubes[i], not with pieces[i].
        const auto& piece = board.pieces[static_cast<std::size_t>(board.allCubes[i])];
        const CubeObject& cube = *made[i];
        EXPECT_EQ(cube.Position, piece.Position);
        EXPECT_EQ(cube.ShapeType(), piece.ShapeType);
        EXPECT_EQ(cube.Type(), piece.Type);
        EXPECT_EQ(Cell(cube.voxelData.x, cube.voxelData.y, cube.voxelData.z), piece.Position[0]);
        // Exact equality is meant here: the expected value comes from PiecePosition with the
        // board's own data, so no tolerance is needed.
        EXPECT_EQ(cube.GetTransform()->LocalPosition(),
                  CoreGame::Cube::PiecePosition(board.Dimension(), piece.ShapeType, piece.Position));
        kinds.insert(cube.ShapeType());
    }
    // Without this the loop could pass on a board of single cubes and prove nothing about the two
    // longer kinds.
    EXPECT_EQ(kinds.size(), 3u) << "a shape this size has all three kinds";
}

TEST_F(PieceInstancing, AMissingPreparedObjectIsLoggedAndItsPiecesLeftOut) {
    const auto shape = ReadShape("heart_20.json");
    const auto board = LevelGeneration::Generate(*shape, 777);
    CoreGame::Cube::PiecePrefabNames names;
    // Only this name is replaced; the other kinds keep their defaults and must still be made.
    names.Cube1x2 = "NoSuchPiece";
    // The capture has to exist before InstantiatePieces runs, or the error would be logged with
    // nobody listening.
    engine::ScopedLogCapture log;
    const auto made = CoreGame::Cube::InstantiatePieces(board, *shape, container, names);
    const auto bricks = std::count_if(board.allCubes.begin(), board.allCubes.end(), [&](int i) {
        return board.pieces[static_cast<std::size_t>(i)].ShapeType == Shape::CUBE_1x2;
    });
    // With no such piece on the board, the size check below would hold even if the missing prefab
    // were ignored.
    ASSERT_GT(bricks, 0);
    // Pieces that fail are dropped from the result, not kept as null entries: 20 pieces with 6 of
    // this kind would give 14. The result then no longer lines up index by index with allCubes.
    EXPECT_EQ(made.size(), board.allCubes.size() - static_cast<std::size_t>(bricks));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchPiece"));
}

}  // namespace

// The drawn pieces close the space between cells: neighbouring cubes meet with no crack through which the
// lit faces behind show as light seams.
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/CoreGame/Cube/PiecePlacement.h"
#include "tests/game/CoreGame/Cube/CubeFixture.h"

namespace {

using testing_game::CubeScene;

class PieceMesh : public CubeScene {};

TEST_F(PieceMesh, EveryPieceKindReachesItsNeighboursCells) {
    const float d = CoreGame::Cube::CubeSpacing;
    struct Case {
        Shape shape;
        std::vector<Cell> cells;
        glm::vec3 cellsSpanned;  // in the model's axes
    };
    for (const Case& c : {Case{Shape::CUBE_1x1, {{4, 4, 4}}, {1, 1, 1}},
                          Case{Shape::CUBE_1x2, {{4, 4, 4}, {4, 4, 5}}, {1, 1, 2}},
                          Case{Shape::CUBE_2x1, {{4, 4, 4}, {4, 5, 4}}, {1, 2, 1}}}) {
        CubeObject* piece = MakePiece(c.shape, Dir::BACK, c.cells);
        auto* filter = piece->CubeView->GetGameObject()->GetComponent<engine::MeshFilter>();
        ASSERT_TRUE(filter && filter->SharedMesh());
        const glm::vec3 size = filter->SharedMesh()->GetBounds().size;
        for (int a = 0; a < 3; ++a) {
            EXPECT_GE(size[a], c.cellsSpanned[a] * d)
                << "shape " << static_cast<int>(c.shape) << " axis " << a;
            EXPECT_LE(size[a], c.cellsSpanned[a] * d * 1.02f) << "no more than a hair over its cells";
        }
    }
}

}  // namespace

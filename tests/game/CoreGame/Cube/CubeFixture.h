#pragma once
// Pieces and shapes from the game's prepared objects on the headless engine, with the services' bus.

#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/Cube/PiecePlacement.h"
#include "game/Scenes/CubePrefabs.h"
#include "tests/game/Boot/BootFixture.h"

namespace testing_game {

class CubeScene : public BootedGame {
  protected:
    using CubeObject = CoreGame::Cube::CubeObject;
    using Dir = CoreGame::Cube::CubeDirectionType;
    using Shape = CoreGame::Cube::CubeShapeType;
    using Cell = CoreGame::Cube::Cell;

    void SetUp() override {
        Boot();
        game::RegisterCubePrefabs();
        container = engine::GameObject::Create("Container")->GetTransform();
    }

    // A piece on `cells` of a grid of `size`, standing on its cell, with the code's default timings.
    CubeObject* MakePiece(Shape shape, Dir type, std::vector<Cell> cells, glm::ivec3 size = {9, 9, 9}) {
        const std::string& prefab = shape == Shape::CUBE_1x2   ? game::kCubeSample1x2
                                    : shape == Shape::CUBE_2x1 ? game::kCubeSample2x1
                                                               : game::kCubeSample;
        auto* cube = engine::Prefabs::Instantiate<CubeObject>(prefab, container);
        cube->FlyDistance = 5.0f;
        cube->KillDuration = 1.0f;
        cube->MovePerCellDuration = 1.0f;
        cube->dimension = {size.x, size.y, size.z};
        cube->Position = cells;
        cube->voxelData = {7, cells[0].x, cells[0].y, cells[0].z};
        cube->SetShapeType(shape);
        cube->SetType(type);
        cube->GetTransform()->SetLocalPosition(Place(*cube));
        return cube;
    }
    glm::vec3 CellAt(Cell c) const { return CoreGame::Cube::CellPosition({9, 9, 9}, c); }
    // Where the placement puts a piece by its cells.
    glm::vec3 Place(const CubeObject& cube) const {
        return CoreGame::Cube::PiecePosition(cube.dimension, cube.ShapeType(), cube.Position);
    }
    // The punch and shake offset of a piece (its view's position).
    static glm::vec3 Offset(const CubeObject& cube) { return cube.Motion->LocalPosition(); }
    static float Distance(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }

    engine::Transform* container = nullptr;
};

}  // namespace testing_game

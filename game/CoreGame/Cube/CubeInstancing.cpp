/*
 * Turns the board's list of live pieces into scene objects in a single pass, finding each kind's
 * prefab the first time a piece needs it. A piece that can't be built is skipped and the pass goes
 * on, so after a skip an index into the result no longer matches the same index in allCubes. For
 * each piece made, the cells and level size are filled in before the direction and the position
 * that depend on them.
 */
#include "game/CoreGame/Cube/CubeInstancing.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/Cube/PiecePlacement.h"

namespace CoreGame::Cube {

std::vector<CubeObject*> InstantiatePieces(const Generation::CubeBoard& board,
                                           const DataModel::LevelShapeData& shape,
                                           engine::Transform* container, const PiecePrefabNames& prefabs) {
    std::vector<CubeObject*> made;
    made.reserve(board.allCubes.size());
    const auto& dimension = board.Dimension();
    // Looked up once: a big shape makes thousands of each.
    const engine::PrefabFactory* factories[3] = {nullptr, nullptr, nullptr};
    // Kept apart from the pointers because a null factory can also mean a failed search; without
    // the flag, each further piece of that kind would search and log again.
    bool looked[3] = {false, false, false};
    for (int index : board.allCubes) {
        if (index < 0 || static_cast<std::size_t>(index) >= board.pieces.size()) {
            engine::Log::Error("Piece index " + std::to_string(index) + " is not on the board; left out");
            continue;
        }
        const auto& piece = board.pieces[static_cast<std::size_t>(index)];
        if (piece.Position.empty()) {
            engine::Log::Error("Piece " + std::to_string(index) + " has no cells; left out");
            continue;
        }
        // The slot in `factories` and `looked`; shapes other than the two bricks share slot 0 with
        // the single cube.
        const int kind = piece.ShapeType == CubeShapeType::CUBE_1x2   ? 1
                         : piece.ShapeType == CubeShapeType::CUBE_2x1 ? 2
                                                                      : 0;
        const std::string& prefab = kind == 1   ? prefabs.Cube1x2
                                    : kind == 2 ? prefabs.Cube2x1
                                                : prefabs.Cube1x1;
        if (!looked[kind]) {
            looked[kind] = true;
            factories[kind] = engine::Prefabs::Find(prefab);
        }
        if (!factories[kind]) continue;  // Find has logged it, once
        CubeObject* cube = engine::Prefabs::Instantiate<CubeObject>(*factories[kind], container, prefab);
        if (!cube) continue;  // Instantiate has logged it
        cube->Position.assign(piece.Position.begin(), piece.Position.end());
        cube->dimension = dimension;
        // An index outside the shape's voxels leaves the prefab's own record in place; either way
        // the coordinates are then taken from the leading cell.
        if (piece.VoxelIndex >= 0 && static_cast<std::size_t>(piece.VoxelIndex) < shape.voxels.size())
            cube->voxelData = shape.voxels[static_cast<std::size_t>(piece.VoxelIndex)];
        cube->voxelData.x = piece.Position[0].x;
        cube->voxelData.y = piece.Position[0].y;
        cube->voxelData.z = piece.Position[0].z;
        // Must follow the cells: a 2x1 brick compares its two cells to decide on a quarter turn of
        // the view.
        cube->SetShapeAndType(piece.ShapeType, piece.Type);
        cube->GetTransform()->SetLocalPosition(PiecePosition(dimension, piece.ShapeType, piece.Position));
        made.push_back(cube);
    }
    return made;
}

}  // namespace CoreGame::Cube

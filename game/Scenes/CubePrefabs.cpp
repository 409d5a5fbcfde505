#include "game/Scenes/CubePrefabs.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/input/Raycaster.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"
#include "game/CoreGame/Cube/BgRotator.h"
#include "game/CoreGame/Cube/CubeMeshes.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/Cube/CubeSurface.h"
#include "game/CoreGame/Cube/CubesContainer.h"
#include "game/CoreGame/Cube/PiecePlacement.h"
#include "game/CoreGame/Cube/ToysRotator.h"
#include "game/Tutorial/TutorialCubes.h"

namespace game {

using CoreGame::Cube::CubeDirectionSettings;
using CoreGame::Cube::CubeDirectionType;
using CoreGame::Cube::CubeObject;
using CoreGame::Cube::CubeShapeType;

namespace {

constexpr float kEdge = 2.0f;
// The drawn cubes reach a hair past their cell (the cells are 2.03 apart): neighbours meet without the
// crack through which the lit faces behind showed as white seams. Taps keep the 2.0 boxes.
constexpr float kDrawnEdge = CoreGame::Cube::CubeSpacing * 1.01f;

// The models point their arrow along +z; these turn it to each direction (Euler degrees, z then x then y).
// The 2x1 model lies along y, and the quarter turns of the piece then cover the other cross axis.
engine::pool::Vector<CubeDirectionSettings> DirectionSettings() {
    return {
        {CubeDirectionType::TOP, {-90.0f, 0.0f, 0.0f}},   {CubeDirectionType::BOTTOM, {90.0f, 0.0f, 0.0f}},
        {CubeDirectionType::LEFT, {0.0f, -90.0f, 0.0f}},  {CubeDirectionType::RIGHT, {0.0f, 90.0f, 0.0f}},
        {CubeDirectionType::FRONT, {0.0f, 180.0f, 0.0f}}, {CubeDirectionType::BACK, {0.0f, 0.0f, 0.0f}}};
}

// Shared by every piece the registry makes: one material, one mesh set per kind.
struct PieceAssets {
    bool ready = false;
    std::shared_ptr<engine::Material> material;
    std::shared_ptr<engine::Mesh> meshes[3];
    engine::pool::Vector<CubeDirectionSettings> directions = DirectionSettings();

    void Prepare() {
        if (ready) return;
        ready = true;
        material = std::make_shared<engine::Material>("Standard");
        material->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        // One layer: the strip of the three face pictures. More layers would be more looks to pick from.
        std::string error;
        const auto file = engine::Paths::ContentDir() / "sprites" / "CubeFaces" / "faces.png";
        auto strip = engine::Texture::LoadFile(file, error);
        if (!strip) {
            engine::Log::Warning("Cube face pictures " + file.string() + " could not be read (" + error +
                                 "); the pieces are drawn plain");
        } else if (auto array = engine::Texture::CreateArray({strip}, error)) {
            material->SetMainTexture(std::move(array));
        } else {
            engine::Log::Warning("Cube face pictures: " + error);
        }
        const float d = CoreGame::Cube::CubeSpacing;
        meshes[0] = CoreGame::Cube::BuildPieceMesh({{0, 0, 0}}, d, kDrawnEdge);
        meshes[1] = CoreGame::Cube::BuildPieceMesh({{0, 0, 0}, {0, 0, -1}}, d, kDrawnEdge);  // reaches back
        // Centred between its cells: half a cell each way along y.
        meshes[2] = CoreGame::Cube::BuildPieceMesh({{0, 0, 0}, {0, 1, 0}}, d, kDrawnEdge, {0.0f, 0.5f, 0.0f});
    }
};

engine::GameObject* MakePiece(const std::shared_ptr<PieceAssets>& assets, int kind, const std::string& name,
                              engine::Transform* parent) {
    assets->Prepare();
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    auto* cube = root->AddComponent<CubeObject>();
    cube->DirectionsSettings = assets->directions;
    cube->FlyDistance = 70.0f;  // far enough to leave the view before it is gone, at any level scale
    cube->KillDuration = 0.8f;
    cube->MovePerCellDuration = 0.15f;

    engine::GameObject* view = engine::GameObject::Create("CubeView", root->GetTransform());
    const float d = CoreGame::Cube::CubeSpacing;
    auto* collider = view->AddComponent<engine::BoxCollider>();
    if (kind == 1) {
        collider->SetCenter({0.0f, 0.0f, -d * 0.5f});
        collider->SetSize({kEdge, kEdge, kEdge + d});
    } else if (kind == 2) {
        collider->SetSize({kEdge, kEdge + d, kEdge});
    } else {
        collider->SetSize({kEdge, kEdge, kEdge});
    }
    engine::GameObject* model = view;
    model->AddComponent<engine::MeshFilter>()->SetSharedMesh(assets->meshes[kind]);
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(assets->material);
    model->AddComponent<CubeSurface>()->Index = 0;
    // Set before the view is linked, so nothing is turned: an unturned view is how BACK looks, and the
    // caller turns it again for the piece's real direction.
    cube->SetShapeAndType(kind == 1   ? CubeShapeType::CUBE_1x2
                          : kind == 2 ? CubeShapeType::CUBE_2x1
                                      : CubeShapeType::CUBE_1x1,
                          CubeDirectionType::BACK);
    cube->renderer = renderer;
    cube->CubeView = view->GetTransform();
    cube->Motion = view->GetTransform();
    return root;
}

struct HandMadePiece {
    CubeShapeType shape;
    CubeDirectionType type;
    std::vector<glm::ivec3> cells;
};

engine::GameObject* MakeContainer(const std::shared_ptr<PieceAssets>& assets, const std::string& name,
                                  engine::Transform* parent, DataModel::LevelShapeDataDimension enlarged,
                                  int fileDepth, float scale, const std::vector<HandMadePiece>& pieces) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    root->GetTransform()->SetLocalEulerAngles({-12.0f, 45.0f, -12.0f});
    root->GetTransform()->SetLocalScale({scale, scale, scale});
    AddShapeRootComponents(root);
    for (const HandMadePiece& p : pieces) {
        const int kind = p.shape == CubeShapeType::CUBE_1x2 ? 1 : p.shape == CubeShapeType::CUBE_2x1 ? 2 : 0;
        engine::GameObject* piece = MakePiece(assets, kind, "Cube", root->GetTransform());
        auto* cube = piece->GetComponent<CubeObject>();
        cube->Position = p.cells;
        cube->dimension = enlarged;
        const glm::ivec3 lead = p.cells.front();
        // The voxel's id as the shape file numbers its cells (x, then y, then z innermost).
        cube->voxelData = {(lead.x * enlarged.height + lead.y) * fileDepth + lead.z, lead.x, lead.y, lead.z};
        cube->SetShapeType(p.shape);
        cube->SetType(p.type);
        piece->GetTransform()->SetLocalPosition(CoreGame::Cube::PiecePosition(enlarged, p.shape, p.cells));
    }
    return root;
}

// Level 1: a row of four single cubes. The lesson taps the first three in order (the second can leave only
// once the first has gone); the last stays for after the drag lesson, so that lesson comes before the win.
std::vector<HandMadePiece> FirstLevelPieces() {
    using D = CubeDirectionType;
    const auto one = CubeShapeType::CUBE_1x1;
    return {{one, D::LEFT, {{0, 0, 0}}},
            {one, D::LEFT, {{1, 0, 0}}},
            {one, D::TOP, {{2, 0, 0}}},
            {one, D::RIGHT, {{3, 0, 0}}}};
}
constexpr std::size_t FirstLevelLessonPieces = 3;
constexpr std::size_t HintLessonPieces = 1;

// The lesson's pieces: the container's first `count` children, in order.
void ListLessonPieces(engine::GameObject* root, std::size_t count) {
    auto* listed = root->AddComponent<Tutorial::TutorialCubes>();
    for (std::size_t i = 0; i < count && i < root->GetTransform()->ChildCount(); ++i)
        listed->Cubes.emplace_back(
            root->GetTransform()->GetChild(i)->GetGameObject()->GetComponent<CubeObject>());
}

// Level 5 (3 x 3 x 2): two centre cubes face each other and can only leave once one is turned round with
// the hint; the lesson cube (first child) is the front one. Everything else leaves outwards.
std::vector<HandMadePiece> HintTutorialPieces() {
    using D = CubeDirectionType;
    const auto one = CubeShapeType::CUBE_1x1;
    std::vector<HandMadePiece> pieces = {{one, D::BACK, {{1, 1, 0}}}, {one, D::FRONT, {{1, 1, 1}}}};
    for (int z = 0; z < 2; ++z) {
        pieces.push_back({one, D::LEFT, {{0, 0, z}}});
        pieces.push_back({one, D::LEFT, {{0, 1, z}}});
        pieces.push_back({one, D::RIGHT, {{2, 0, z}}});
        pieces.push_back({one, D::RIGHT, {{2, 2, z}}});
        pieces.push_back({one, D::TOP, {{1, 2, z}}});
        pieces.push_back({one, D::BOTTOM, {{1, 0, z}}});
    }
    pieces.push_back({CubeShapeType::CUBE_2x1, D::LEFT, {{0, 2, 0}, {0, 2, 1}}});
    pieces.push_back({CubeShapeType::CUBE_1x2, D::FRONT, {{2, 1, 0}, {2, 1, 1}}});
    return pieces;
}

}  // namespace

void RegisterCubePrefabs() {
    auto assets = std::make_shared<PieceAssets>();
    const std::pair<const std::string*, int> kinds[3] = {
        {&kCubeSample, 0}, {&kCubeSample1x2, 1}, {&kCubeSample2x1, 2}};
    for (const auto& [name, kind] : kinds) {
        if (engine::Prefabs::Has(*name)) continue;
        engine::Prefabs::Register(*name, [assets, kind = kind, n = *name](engine::Transform* parent) {
            return MakePiece(assets, kind, n, parent);
        });
    }
    // The grids are the enlarged sizes of tutorial_1.json (3, 0, 0) and tutorial_5.json (2, 2, 1).
    if (!engine::Prefabs::Has(kFirstLevelContainer))
        engine::Prefabs::Register(kFirstLevelContainer, [assets](engine::Transform* parent) {
            engine::GameObject* root =
                MakeContainer(assets, kFirstLevelContainer, parent, {4, 1, 1}, 1, 4.4f, FirstLevelPieces());
            ListLessonPieces(root, FirstLevelLessonPieces);
            return root;
        });
    if (!engine::Prefabs::Has(kHintTutorialContainer))
        engine::Prefabs::Register(kHintTutorialContainer, [assets](engine::Transform* parent) {
            engine::GameObject* root = MakeContainer(assets, kHintTutorialContainer, parent, {3, 3, 2}, 2,
                                                     4.2f, HintTutorialPieces());
            ListLessonPieces(root, HintLessonPieces);
            return root;
        });
}

void AddShapeRootComponents(engine::GameObject* root) {
    if (!root) return;
    if (!root->GetComponent<Cube::CubesContainer>()) root->AddComponent<Cube::CubesContainer>();
    if (!root->GetComponent<Cube::ToysRotator>()) root->AddComponent<Cube::ToysRotator>();
}

Cube::BgRotator* CreateBackgroundDragArea(engine::Transform* parent, engine::GameObject* shapeRoot) {
    engine::GameObject* area = engine::GameObject::Create("BgDragArea", parent);
    area->AddComponent<engine::BackgroundReceiver>();
    auto* rotator = area->AddComponent<Cube::BgRotator>();
    if (shapeRoot) {
        rotator->_rotator = shapeRoot->GetComponent<Cube::ToysRotator>();
        rotator->_sphere = shapeRoot->GetComponent<Cube::CubesContainer>();
    }
    return rotator;
}

}  // namespace game

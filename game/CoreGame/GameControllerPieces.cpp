// The controller's building of the pieces: a level's pieces in the container (generated, or a hand-made
// container), the board they stand on, and the end of the previous level's flights.

#include <exception>
#include <string>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Cube/BgRotator.h"
#include "game/CoreGame/Cube/CubeInstancing.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/Cube/CubesContainer.h"
#include "game/CoreGame/Cube/Generation/LevelGeneration.h"
#include "game/CoreGame/Cube/PiecePlacement.h"
#include "game/CoreGame/Cube/ToysRotator.h"
#include "game/CoreGame/GameController.h"
#include "game/CoreGame/PieceTapAdapter.h"
#include "game/CoreGame/PinchZoom.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/CoreGame/ThemeBackground.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Levels/IGameLevel.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/DataModel/ShapeData/LevelShapeLoader.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"
#include "game/Tutorial/CoreTutorialController.h"

namespace Cube {

using CoreGame::Cube::Generation::LevelGeneration;

// The text colour is looked up by the same sprite name as the picture. Without GameMeta, the
// default of a freshly built TextColorSettings is used. The texts are recoloured even when there
// is no Bg.
void GameController::ShowBackground(const std::string& sprite) {
    if (Bg) ShowThemeBackground(*Bg, sprite, "[GC] ");
    // The texts over the picture take its colour, so they read on dark themes too.
    const glm::vec4 ink = GameMeta ? GameMeta->TextColors.For(sprite) : TextColorSettings{}.DefaultColor;
    for (engine::ui::Text* text : {CurrentLevel.Get(), ComboTitle.Get(), LoadFailureText.Get()})
        if (text) text->SetColor(ink);
}

// Builds the current level and returns true once the board holds at least one piece. The old
// pieces go only after the new shape has loaded, so a failure before that point leaves the
// previous level standing, while a later one leaves the board empty. A false result comes with a
// failure message, except when a newer setup has overtaken this one.
engine::Task<bool> GameController::CreateCube(uint64_t serial) {
    if (Bg) {
        const LevelThemeSettings* theme = GameDataModel->GetLevelTheme();
        std::string sprite = theme ? theme->BgTexturePath : std::string();
        // A bonus level falls back to the theme's picture when no bonus background is set.
        if (_bonusActive && !GameMeta->BonusLevelBackground.empty()) sprite = GameMeta->BonusLevelBackground;
        ShowBackground(sprite);
    }
    std::unique_ptr<IGameLevel> level = LevelToBuild();
    if (!level) {
        ShowLoadFailure(_bonusActive ? "There is no bonus level data for it."
                                     : "There is no level data for it.");
        co_return false;
    }
    const std::string path = level->GetShapePath();
    std::shared_ptr<DataModel::LevelShapeData> shape;
    // A throw is only logged here. It leaves shape null, so it ends in the same failure branch as
    // a load that returns nothing.
    try {
        shape = co_await DataModel::LoadStreamingAssetsLevelShape(path);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[GC] Loading the shape failed: ") + e.what());
    }
    // Another setup can start while the load is suspended and change setupSerial. This check comes
    // before the failure message and before anything is cleared, so an overtaken call neither
    // touches the newer level nor reports an error over it.
    if (serial != setupSerial) co_return false;
    if (!shape || !Container) {
        // The previous level stays as it was under the message.
        ShowLoadFailure(!Container ? "The scene has no shape container."
                                   : "Its shape file \"" + path + "\" could not be read.");
        co_return false;
    }
    shapeData = shape;
    // ClearContainer also resets the board to an empty grid, so the new board has to be assigned
    // after it.
    ClearContainer();
    const auto dimension = LevelGeneration::Enlarged(*shape);
    board = PuzzleBoard<CubeObject>(dimension.width, dimension.height, dimension.depth);

    float scale = level->GetScale();
    // Written as a negated comparison so that NaN is caught too: NaN > 0 is false, which makes the
    // condition true. The isfinite test adds infinity.
    if (!(scale > 0.0f) || !std::isfinite(scale)) {
        engine::Log::Warning("[GC] Level scale " + std::to_string(scale) +
                             " is not a finite positive number; using 1");
        scale = 1.0f;
    }
    Container->SetLocalEulerAngles(ShapeStartEuler);
    Container->SetLocalScale({scale, scale, scale});
    if (auto* rotator = Container->GetGameObject()->GetComponent<ToysRotator>()) rotator->UpdateAngles();
    // Zoom is switched on for every level here; BuildHandMade switches it off again when it swaps
    // the container.
    if (PinchZoom) {
        PinchZoom->targetObject = Container->GetGameObject();
        PinchZoom->SetEnabled(true);
    }

    const int number = GameDataModel->level;
    bool built = false;
    if (number == 1) built = BuildHandMade(FirstLevelContainerPrefab, *shape, false);
    if (number == 5) built = BuildHandMade(HintTutorialContainerPrefab, *shape, true);
    if (!built) BuildPieces(*shape, LevelGeneration::SelectSeed(*level, number, GameMeta->SoftSeedLevels));
    // Catches both ways of ending with nothing: BuildPieces clearing an incomplete set, and a
    // hand-made container in which no child was accepted.
    if (board.allCubes.empty()) {
        ShowLoadFailure("Its pieces could not be made.");
        co_return false;
    }
    if (TutorialController) {
        // Container is read afresh because BuildHandMade may have replaced it.
        auto* pieces = Container->GetGameObject()->GetComponent<CubesContainer>();
        // Each lesson reads the list of its own hand-made shape.
        if (number == 5 && built) TutorialController->SetupCubesContainer(pieces);
        if (number == 1) TutorialController->ShowTutor_1(pieces);
    }
    co_return true;
}

// All or nothing: if 29 of 30 generated pieces are made, the container and the board are emptied,
// and CreateCube sees the empty list and reports the failure.
void GameController::BuildPieces(const DataModel::LevelShapeData& shape, int32_t seed) {
    const auto generated = LevelGeneration::Generate(shape, seed);
    const std::vector<CubeObject*> made = CoreGame::Cube::InstantiatePieces(
        generated, shape, Container.Get(), {CubeSample, CubeSample_1x2, CubeSample_2x1});
    if (made.size() != generated.allCubes.size()) {
        engine::Log::Error("[GC] Only " + std::to_string(made.size()) + " of " +
                           std::to_string(generated.allCubes.size()) + " pieces could be made");
        ClearContainer();  // no level with holes in it
        return;
    }
    for (CubeObject* cube : made) {
        cube->GetGameObject()->AddComponent<PieceTapAdapter>();
        // Add enters the piece at all of its cells by default, so a brick blocks with its whole
        // length.
        board.Add(cube);
    }
}

// False is returned only while the old container is still in place, so the caller can generate
// into it. After the swap the result is true, even if some children are left out.
bool GameController::BuildHandMade(const std::string& prefab, const DataModel::LevelShapeData& shape,
                                   bool allCells) {
    if (!engine::Prefabs::Has(prefab)) {
        engine::Log::Warning("[GC] The hand-made container \"" + prefab +
                             "\" is not there; generating the level");
        return false;
    }
    // Made before the old container goes: when it builds nothing, the level is generated into the old one.
    engine::GameObject* root = engine::Prefabs::Instantiate(prefab, Container->GetParent());
    if (!root) {
        engine::Log::Warning("[GC] The hand-made container \"" + prefab +
                             "\" built nothing; generating the level");
        return false;
    }
    // The board was replaced with an empty one before this call, so it holds no pointers into the
    // container destroyed here. Container, BgRotator and PinchZoom are then pointed at the new
    // root, which keeps its prefab's own angles and scale.
    engine::Object::DestroyImmediate(Container->GetGameObject());
    Container = root->GetTransform();
    if (BgRotator) {
        BgRotator->_rotator = root->GetComponent<ToysRotator>();
        BgRotator->_sphere = root->GetComponent<CubesContainer>();
    }
    if (PinchZoom) {
        PinchZoom->targetObject = root;
        PinchZoom->SetEnabled(false);
    }
    const auto dimension = LevelGeneration::Enlarged(shape);
    for (std::size_t i = 0; i < Container->ChildCount(); ++i) {
        engine::Transform* child = Container->GetChild(i);
        CubeObject* cube = child->GetGameObject()->GetComponent<CubeObject>();
        // A child counts only if it is a piece, has at least one cell, and has every cell in the
        // grid. With a width of 5, x = 5 is already outside. One bad cell rejects the whole brick,
        // since the grid would otherwise ignore that cell silently and register the piece in part.
        bool inside = cube && !cube->Position.empty();
        if (cube)
            for (const Cell& c : cube->Position) inside = inside && board.objectsMatrix.Inside(c);
        if (!inside) {
            engine::Log::Error("[GC] \"" + prefab + "\": child " + std::to_string(i) +
                               " is no piece inside the level's grid; left out");
            continue;
        }
        cube->dimension = dimension;  // a flip of a 1x2 brick places it by the level's size
        if (!cube->GetComponent<PieceTapAdapter>()) cube->GetGameObject()->AddComponent<PieceTapAdapter>();
        // With allCells false only the leading cell is entered: a brick on (2,1,0) and (2,2,0) led
        // by the first blocks others at (2,1,0) alone.
        board.Add(cube, allCells);
        // Its voxel record follows its leading cell, so it stands where its cells say.
        cube->GetTransform()->SetLocalPosition(
            CoreGame::Cube::PiecePosition(dimension, cube->ShapeType(), cube->Position));
    }
    return true;
}

// The board goes first because it holds plain pointers to the pieces destroyed below. It is reset
// even when there is no container.
void GameController::ClearContainer() {
    board = PuzzleBoard<CubeObject>();
    if (!Container) return;
    // Last child first, each gone at once so the container's children are right in this frame.
    while (Container->ChildCount() > 0)
        engine::Object::DestroyImmediate(Container->GetChild(Container->ChildCount() - 1)->GetGameObject());
}

// Pieces in flight have already left the board's list, so they are tracked and destroyed through
// this list of their own. Empty entries are skipped.
void GameController::StopFlights() {
    for (const auto& cube : flyingCubes)
        if (cube) engine::Object::DestroyImmediate(cube->GetGameObject());
    flyingCubes.clear();
}

}  // namespace Cube

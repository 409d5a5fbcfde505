/*
 * Registers a scene that shows one level's board without the puzzle's controller. Registration
 * reads the configuration once; each build of the scene makes the stage and hands its parts to a
 * LevelPreview component. On start that component chooses the level, shows its theme, reads its
 * shape file and fills the container, either from a hand-made prefab or from a generated board.
 * The drag area and zoom are then pointed at the container that is really in use, because the
 * hand-made path replaces it.
 */
#include "game/Scenes/LevelPreview.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/assets/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PhysicsRaycaster.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/Cube/BgRotator.h"
#include "game/CoreGame/Cube/CubeInstancing.h"
#include "game/CoreGame/Cube/CubesContainer.h"
#include "game/CoreGame/Cube/Generation/LevelGeneration.h"
#include "game/CoreGame/Cube/ToysRotator.h"
#include "game/CoreGame/PinchZoom.h"
#include "game/CoreGame/ThemeBackground.h"
#include "game/DataModel/Levels/LevelChoice.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/DataModel/ShapeData/LevelShapeData.h"
#include "game/Scenes/CubePrefabs.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/PuzzleStage.h"

namespace game {

using CoreGame::Cube::Generation::LevelGeneration;

namespace {

// The preview runs without the boot objects: its pieces and rotators then subscribe to a bus of its own.
class PreviewSignalBus : public engine::Component {
  public:
    // Makes a bus only when none exists, so a running one keeps its subscribers; the member ties
    // the bus's life to this component.
    PreviewSignalBus() {
        if (!SignalBus::instance) bus = std::make_unique<SignalBus>();
    }

  private:
    std::unique_ptr<SignalBus> bus;
};

// Returns null after logging when the name leads outside the folder or the file cannot be opened.
std::unique_ptr<DataModel::LevelShapeData> ReadShape(const std::string& name) {
    std::string why;
    const auto path = engine::JoinInside(engine::Paths::StreamingAssetsDir() / "LevelShapes", name, &why);
    if (!path) {
        engine::Log::Error("[Preview] Level shape \"" + name + "\" is not a file inside LevelShapes: " + why);
        return nullptr;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        engine::Log::Error("[Preview] Level shape " + path->string() + " could not be read");
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return DataModel::LevelShapeData::ParseFile(text.str(), path->string());
}

}  // namespace

// Waits for the start because the scene builder assigns the fields only after adding the
// component.
void LevelPreview::Start() {
    Build();
}

// Needs the configuration and the container; background, zoom and drag area may be missing.
// Returns false as soon as a step fails, and the count reset at the top then stays 0.
bool LevelPreview::Build() {
    pieces = 0;
    if (!meta || !Container) return false;
    const auto description = DataModel::ChooseLevel(level, meta->GameLevels, meta->InfinityLevelSettings);
    if (!description) return false;
    if (Bg) {
        const LevelThemeSettings* theme = DataModel::ChooseLevelTheme(level, meta->LevelThemes);
        if (theme && !theme->BgTexturePath.empty())
            Cube::ShowThemeBackground(*Bg, theme->BgTexturePath, "[Preview] ");
    }
    // Read for the hand-made levels too, so they also stop here when their shape cannot be loaded.
    const auto shape = ReadShape(description->GetShapePath());
    if (!shape) return false;

    engine::Transform* container = Container.Get();
    // Levels 1 and 5 fall through to a generated board if their prefab is not registered.
    const std::string handMade = level == 1 ? kFirstLevelContainer : level == 5 ? kHintTutorialContainer : "";
    if (!handMade.empty() && engine::Prefabs::Has(handMade)) {
        // The parent has to be taken first, since the next line destroys the container it is read
        // from.
        engine::Transform* parent = container->GetParent();
        engine::Object::DestroyImmediate(container->GetGameObject());
        engine::GameObject* root = engine::Prefabs::Instantiate(handMade, parent);
        if (!root) return false;
        Container = root->GetTransform();
        // The root's direct children are exactly its pieces: 4 on level 1, 16 on level 5.
        pieces = static_cast<int>(root->GetTransform()->ChildCount());
        if (Zoom) {
            Zoom->targetObject = root;
            Zoom->SetEnabled(false);
        }
    } else {
        const int seed = LevelGeneration::SelectSeed(*description, level, meta->SoftSeedLevels);
        const auto board = LevelGeneration::Generate(*shape, seed);
        pieces = static_cast<int>(CoreGame::Cube::InstantiatePieces(board, *shape, container).size());
        float scale = description->GetScale();
        // Written as a negated comparison so that NaN fails it as well; 0, -2, NaN and infinity
        // all become 1.
        if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
        container->SetLocalEulerAngles({-12.0f, 45.0f, -12.0f});
        container->SetLocalScale({scale, scale, scale});
        if (Zoom) {
            Zoom->targetObject = container->GetGameObject();
            Zoom->SetEnabled(true);
        }
    }
    // Has to follow both branches, once the final container and its angles are set.
    if (auto* rotator = Container->GetGameObject()->GetComponent<Cube::ToysRotator>())
        rotator->UpdateAngles();
    if (BgRotator) {
        // The prefab path destroyed the shape root these were linked to at first, so both are
        // looked up again.
        BgRotator->_rotator = Container->GetGameObject()->GetComponent<Cube::ToysRotator>();
        BgRotator->_sphere = Container->GetGameObject()->GetComponent<Cube::CubesContainer>();
    }
    engine::Log::Info("[Preview] Level " + std::to_string(level) + ": " + std::to_string(pieces) + " pieces");
    return pieces > 0;
}

void RegisterLevelPreviewScene(engine::SceneManager& scenes, int level,
                               const std::filesystem::path& configFolder) {
    auto meta = LoadGameMeta(configFolder);
    scenes.RegisterScene(kLevelPreviewScene, [meta, level](engine::Scene& scene) {
        // Created ahead of the stage, so a bus is there before the stage's components are made.
        scene.CreateGameObject("PreviewSignalBus")->AddComponent<PreviewSignalBus>();
        const PuzzleStage stage = BuildPuzzleStage(scene);
        stage.camera->SetBackgroundColor({0.93f, 0.90f, 0.86f, 1.0f});

        auto* preview = scene.CreateGameObject("LevelPreview")->AddComponent<LevelPreview>();
        preview->level = level;
        preview->meta = meta;
        preview->Container = stage.container->GetTransform();
        preview->Bg = stage.background;
        preview->Zoom = stage.zoom;
        preview->BgRotator = stage.bgRotator;
    });
}

void RegisterLevelPreviewScene(engine::SceneManager& scenes, int level) {
    RegisterLevelPreviewScene(scenes, level, engine::Paths::ContentDir() / "config");
}

}  // namespace game

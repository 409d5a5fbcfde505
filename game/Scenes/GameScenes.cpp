#include "game/Scenes/GameScenes.h"

#include "engine/core/Paths.h"
#include "engine/scene/GameObject.h"
#include "game/Boot/Services.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/DataModel/Meta/GameMetaLoader.h"
#include "game/Scenes/PopupKit.h"
#include "game/Scenes/Popups/GameFlowPopupsBuilder.h"
#include "game/Scenes/Popups/SettingsPopupBuilder.h"
#include "game/Scenes/PuzzleScene.h"
#include "game/Scenes/RoomMaterials.h"
#include "game/Scenes/RoomScene.h"
#include "game/Scenes/RoomTutorialBuilder.h"
#include "game/Scenes/Rooms/ChestPopupBuilder.h"
#include "game/Scenes/SceneOverlays.h"
#include "game/Sounds/EngineSoundSource.h"
#include "game/Sounds/SoundsService.h"

namespace game {

std::shared_ptr<const GameMeta> LoadGameMeta(const std::filesystem::path& configFolder) {
    auto meta = std::make_shared<GameMeta>();
    GameMetaLoader::Load(configFolder, *meta);
    return meta;
}

std::vector<Sounds::Sound> DefaultSoundTable() {
    return {
        {"click", "sounds/click.wav", 0.8f},
        {"pick", "sounds/pick.wav", 0.9f},
        {"add-coins", "sounds/add-coins.wav", 0.7f},
        {"coins", "sounds/coins.wav", 0.7f},
        {"win", "sounds/win.wav", 1.0f},
        {"bg", "", 0.5f},  // the music: loaded only by its loader
    };
}

void BuildBootObjects(engine::Scene& scene, const std::shared_ptr<const GameMeta>& meta) {
    engine::GameObject* boot = scene.CreateGameObject("Services");
    boot->AddComponent<Services>(meta);
    // After Services: the sound player reads the settings and the bus when it is created.
    engine::GameObject* sounds = scene.CreateGameObject("SoundsService");
    sounds->AddComponent<Sounds::SoundsService>(DefaultSoundTable(),
                                                Sounds::EngineSoundSource::FactoryOn(*sounds));
}

void BuildSceneRooms(engine::Scene& scene, const std::vector<Room::MaterialSettings>& roomMaterials) {
    const SceneOverlays overlays = BuildSceneOverlays(scene);
    const PopupKit kit = PopupKit::Load();
    BuildRoomScenePopups(overlays, kit);
    BuildChestPopup(overlays, kit);
    BuildRoomTutorial(BuildRoomScene(scene, kit, roomMaterials));
    BuildSettingsPopup(overlays, kit);
}

void RegisterScenes(engine::SceneManager& scenes, const std::filesystem::path& configFolder) {
    // The configuration is an asset of the whole run: read once, shared by every build of the scene.
    auto meta = LoadGameMeta(configFolder);
    scenes.RegisterScene("GameScene", [meta](engine::Scene& scene) {
        BuildBootObjects(scene, meta);
        BuildPuzzleObjects(scene, BuildSceneOverlays(scene));
    });
    // Always loaded after the first scene, so the boot objects are already there. The room materials are
    // assets of the run too: every visit writes the same ones.
    const auto roomMaterials = CreateRoomMaterials(meta->RoomsSettings);
    scenes.RegisterScene("SceneRooms",
                         [roomMaterials](engine::Scene& scene) { BuildSceneRooms(scene, roomMaterials); });
}

void RegisterScenes(engine::SceneManager& scenes) {
    RegisterScenes(scenes, engine::Paths::ContentDir() / "config");
}

}  // namespace game

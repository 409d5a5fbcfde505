#pragma once
// The scene data of the game: what each scene holds when it is built. The boot objects come first in the
// first scene, so Services has finished loading before any component that reads its fields is created.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/CoreRoom/Settings/MaterialSettings.h"

class GameMeta;
namespace Sounds {
struct Sound;
}

namespace game {

// The configuration the boot object is given: read once from the configuration folder (content/config),
// with every file error and configuration problem logged.
std::shared_ptr<const GameMeta> LoadGameMeta(const std::filesystem::path& configFolder);

// The sound table: the effects in content/sounds and the music row "bg", which stays unloaded.
std::vector<Sounds::Sound> DefaultSoundTable();

// The boot objects at the head of a scene: "Services", then "SoundsService".
void BuildBootObjects(engine::Scene& scene, const std::shared_ptr<const GameMeta>& meta);

// The objects of "SceneRooms" (after the first scene, whose boot objects it uses), drawing its rooms with
// `roomMaterials`.
void BuildSceneRooms(engine::Scene& scene, const std::vector<Room::MaterialSettings>& roomMaterials);

// Registers the game's scenes ("GameScene", "SceneRooms") with the configuration read from `configFolder`.
void RegisterScenes(engine::SceneManager& scenes, const std::filesystem::path& configFolder);
// The same with the content folder's configuration.
void RegisterScenes(engine::SceneManager& scenes);

}  // namespace game

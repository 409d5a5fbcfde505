#pragma once
// The real room scene on the headless engine: the boot objects with a configuration, then "SceneRooms" as
// the game builds it (its room materials made from that configuration), and "GameScene" for the way back.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/Boot/Utils.h"
#include "game/CoreRoom/Rendering/RoomController.h"
#include "game/CoreRoom/RoomSceneController.h"
#include "game/DataModel/GamePrefs.h"
#include "game/Loading/LoadingController.h"
#include "game/Loading/LoadingSignals.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/PuzzleScene.h"
#include "game/Scenes/RoomMaterials.h"
#include "game/Scenes/SceneOverlays.h"
#include "tests/game/Boot/BootFixture.h"

namespace testing_game {

class RoomSceneTest : public BootedGame {
  protected:
    // The authored configuration of the game.
    static std::shared_ptr<const GameMeta> ContentMeta() {
        static const auto meta = game::LoadGameMeta(engine::Paths::ContentDir() / "config");
        return meta;
    }
    // The content's configuration, to change before entering.
    static std::shared_ptr<GameMeta> CopyOfContentMeta() {
        return std::make_shared<GameMeta>(*ContentMeta());
    }

    // Prefs the boot reads: the level, and no rate-us popup in the way.
    void StoreLevel(int level) {
        Store().SetInt(DataModel::GamePrefs::LEVEL, level);
        Store().SetInt(DataModel::GamePrefs::RATED, 1);
    }

    // Boots with `meta` and loads the room scene; `frames` frames run (the set-up needs several).
    void Enter(std::shared_ptr<const GameMeta> meta = ContentMeta(), int frames = 0) {
        materials = game::CreateRoomMaterials(meta->RoomsSettings);
        // The first colouring's lesson is done unless the test is about it.
        if (!withLesson && !Store().HasKey(DataModel::GamePrefs::TUTORIAL_PHASE))
            Store().SetInt(DataModel::GamePrefs::TUTORIAL_PHASE, 1);
        engine.Scenes().RegisterScene("Boot",
                                      [meta](engine::Scene& scene) { game::BuildBootObjects(scene, meta); });
        engine.Scenes().RegisterScene("GameScene", [meta](engine::Scene& scene) {
            game::BuildBootObjects(scene, meta);
            game::BuildPuzzleObjects(scene, game::BuildSceneOverlays(scene));
        });
        engine.Scenes().RegisterScene(
            "SceneRooms", [this](engine::Scene& scene) { game::BuildSceneRooms(scene, materials); });
        engine.LoadSceneNow("Boot");
        loadingCompletes = Count<Cube::Signals::LoadingCompleteSignal>();
        engine.LoadSceneNow("SceneRooms");
        if (frames > 0) engine.Step(frames);
    }
    // Steps until the set-up has uncovered the scene (at most 300 frames) and the overlay has faded.
    [[nodiscard]] bool WaitBuilt() {
        for (int i = 0; i < 300 && *loadingCompletes == 0; ++i) engine.Step(1);
        engine.Advance(1.0);
        return *loadingCompletes > 0;
    }
    [[nodiscard]] bool EnterBuilt(std::shared_ptr<const GameMeta> meta = ContentMeta()) {
        Enter(std::move(meta));
        return WaitBuilt();
    }

    static Room::RoomSceneController* Scene() {
        return engine::SceneManager::Current()->FindObjectOfType<Room::RoomSceneController>();
    }
    static Room::RoomController* RoomOf() {
        return engine::SceneManager::Current()->FindObjectOfType<Room::RoomController>();
    }
    static const std::string& ActiveSceneName() {
        return engine::SceneManager::Current()->ActiveScene().Name();
    }
    static engine::Material* RoomMaterial() {
        auto* room = RoomOf();
        return room && room->CurrentMaterial ? room->CurrentMaterial.get() : nullptr;
    }
    // The rooms model's stored state, before entering: "0;-1;2" colours one object per index.
    static void StoreColors(const std::string& colors) {
        Utils::SetPrefsStringValue(DataModel::GamePrefs::CURRENT_ROOM_COLORS, colors);
    }
    static void StoreRoom(int id) { Utils::SetPrefsIntValue(DataModel::GamePrefs::CURRENT_ROOM, id); }

    std::vector<Room::MaterialSettings> materials;
    int* loadingCompletes = nullptr;
    bool withLesson = false;  // set before Enter: the room lesson runs (its phase is not stored as done)
};

}  // namespace testing_game

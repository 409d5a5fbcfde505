#pragma once
// The real puzzle scene on the headless engine: the boot objects, the overlays and the puzzle's objects
// with its controller, built by the game's own scene data as "GameScene" has them.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "game/CoreGame/GameController.h"
#include "game/Scenes/PuzzleScene.h"
#include "game/Scenes/SceneOverlays.h"
#include "tests/game/Boot/BootFixture.h"

namespace testing_game {

class PuzzleScene : public BootedGame {
  protected:
    // Builds "GameScene" with `meta` and runs `frames` frames (the shape loads a frame or more later).
    void StartScene(std::shared_ptr<const GameMeta> meta, int frames = 5) {
        engine.Scenes().RegisterScene("GameScene", [this, meta](engine::Scene& scene) {
            game::BuildBootObjects(scene, meta);
            controller = game::BuildPuzzleObjects(scene, game::BuildSceneOverlays(scene));
            if (withoutLessons) controller->TutorialController = nullptr;
        });
        engine.LoadSceneNow("GameScene");
        engine.Step(frames);
    }
    // The authored configuration of the game.
    static std::shared_ptr<const GameMeta> ContentMeta() {
        static const auto meta = game::LoadGameMeta(engine::Paths::ContentDir() / "config");
        return meta;
    }
    Cube::GameController& Controller() { return *controller; }

    engine::Ref<Cube::GameController> controller;
    // Set before StartScene: levels 1 and 5 play without their lessons, for tests of other things there.
    bool withoutLessons = false;
};

}  // namespace testing_game

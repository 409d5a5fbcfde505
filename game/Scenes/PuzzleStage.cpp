#include "game/Scenes/PuzzleStage.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PhysicsRaycaster.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/CoreGame/Cube/BgRotator.h"
#include "game/CoreGame/PinchZoom.h"
#include "game/CoreGame/ThemeBackground.h"
#include "game/Scenes/CubePrefabs.h"

namespace game {

PuzzleStage BuildPuzzleStage(engine::Scene& scene) {
    RegisterCubePrefabs();
    PuzzleStage stage;
    // The shape stands at the origin; the camera looks at it along +z from far enough for the largest
    // shape at scale 1. Levels scale their shape up from there to fill the view, so every level scale
    // lies within the zoom's bounds (1 to 5) and a zoom step is the same share of the size everywhere.
    engine::GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->GetTransform()->SetPosition({0.0f, 0.0f, -130.0f});
    stage.camera = cameraObject->AddComponent<engine::Camera>();
    stage.camera->SetMain(true);
    stage.camera->SetFieldOfView(50.0f);
    stage.camera->SetClipPlanes(0.3f, 400.0f);
    cameraObject->AddComponent<engine::PhysicsRaycaster>();

    engine::GameObject* light = scene.CreateGameObject("Directional Light");
    light->GetTransform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    light->AddComponent<engine::Light>();

    // The level theme's picture far behind the shape, filling the view.
    engine::GameObject* background = scene.CreateGameObject("Bg");
    background->GetTransform()->SetPosition({0.0f, 0.0f, 60.0f});
    background->GetTransform()->SetLocalScale({12.0f, 12.0f, 1.0f});
    stage.background = background->AddComponent<engine::SpriteRenderer>();
    background->AddComponent<Cube::BackgroundCover>();

    engine::GameObject* shapeRoot = scene.CreateGameObject("Shape");
    stage.container = scene.CreateGameObject("Container", shapeRoot->GetTransform());
    AddShapeRootComponents(stage.container);
    // A drag on the empty background turns the shape too; the wheel and pinch zoom it.
    stage.bgRotator = CreateBackgroundDragArea(nullptr, stage.container);
    stage.zoom = scene.CreateGameObject("PinchZoom")->AddComponent<PinchZoom>();
    return stage;
}

}  // namespace game

#include "game/Scenes/PuzzleScene.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PhysicsRaycaster.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/CoreGame/Cube/BgRotator.h"
#include "game/CoreGame/GameController.h"
#include "game/CoreGame/PinchZoom.h"
#include "game/CoreGame/TopBar/TopBar.h"
#include "game/Scenes/CubePrefabs.h"

namespace game {

Cube::GameController* BuildPuzzleObjects(engine::Scene& scene) {
    RegisterCubePrefabs();
    // The shape stands at the origin; the camera looks at it along +z from far enough for the largest
    // shapes at their configured scale.
    engine::GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->GetTransform()->SetPosition({0.0f, 0.0f, -40.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetMain(true);
    camera->SetFieldOfView(50.0f);
    camera->SetClipPlanes(0.3f, 200.0f);
    cameraObject->AddComponent<engine::PhysicsRaycaster>();

    engine::GameObject* light = scene.CreateGameObject("Directional Light");
    light->GetTransform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    light->AddComponent<engine::Light>();

    // The level theme's picture far behind the shape, filling the view.
    engine::GameObject* background = scene.CreateGameObject("Bg");
    background->GetTransform()->SetPosition({0.0f, 0.0f, 60.0f});
    background->GetTransform()->SetLocalScale({12.0f, 12.0f, 1.0f});
    auto* bg = background->AddComponent<engine::SpriteRenderer>();

    engine::GameObject* shapeRoot = scene.CreateGameObject("Shape");
    engine::GameObject* container = scene.CreateGameObject("Container", shapeRoot->GetTransform());
    AddShapeRootComponents(container);
    // A drag on the empty background turns the shape too; the wheel and pinch zoom it.
    Cube::BgRotator* bgRotator = CreateBackgroundDragArea(nullptr, container);
    auto* pinchZoom = scene.CreateGameObject("PinchZoom")->AddComponent<PinchZoom>();

    engine::ui::Canvas* hud = engine::ui::CreateCanvas("PuzzleCanvas");
    engine::GameObject* topBarObject = scene.CreateGameObject("TopBar", hud->GetTransform());
    auto* topBar = topBarObject->AddComponent<Cube::TopBar>();
    // The level title at the top; it takes no taps, which belong to the shape.
    engine::ui::Text* levelTitle =
        engine::ui::CreateText("CurrentLevel", hud->GetTransform(), "Level", 48.0f, {600.0f, 80.0f});
    levelTitle->SetRaycastTarget(false);
    auto* titleRect = levelTitle->GetGameObject()->GetComponent<engine::ui::RectTransform>();
    titleRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    titleRect->SetAnchoredPosition({0.0f, -80.0f});

    // Shown only when a level's shape can not be loaded: what went wrong, and Retry.
    engine::ui::RectTransform* failure =
        engine::ui::CreateUIObject("LoadFailure", hud->GetTransform(), {900, 500});
    engine::ui::Text* failureText =
        engine::ui::CreateText("Message", failure->GetTransform(), "", 40.0f, {860.0f, 300.0f});
    engine::ui::Button* retry =
        engine::ui::CreateButton("Retry", failure->GetTransform(), {360, 120}, "Retry");
    retry->GetTransform()->SetLocalPosition({0.0f, -170.0f, 0.0f});

    engine::GameObject* controllerObject = scene.CreateGameObject("GameController");
    auto* controller = controllerObject->AddComponent<Cube::GameController>();
    controller->Container = container->GetTransform();
    controller->TopBar = topBar;
    controller->BgRotator = bgRotator;
    controller->PinchZoom = pinchZoom;
    controller->Bg = bg;
    controller->CurrentLevel = levelTitle;
    controller->LoadFailurePanel = failure->GetGameObject();
    controller->LoadFailureText = failureText;
    retry->OnClick().AddListener([self = engine::Ref<Cube::GameController>(controller)] {
        if (self) self->OnRetryPressed();
    });
    failure->GetGameObject()->SetActive(false);
    return controller;
}

}  // namespace game

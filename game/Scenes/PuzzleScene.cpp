#include "game/Scenes/PuzzleScene.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/CoreGame/Cube/BgRotator.h"
#include "game/CoreGame/GameController.h"
#include "game/CoreGame/PinchZoom.h"
#include "game/CoreGame/TopBar/HintButtonStandIn.h"
#include "game/CoreGame/TopBar/TopBar.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/VictoryPopupStandIn.h"
#include "game/Scenes/PuzzleStage.h"
#include "game/Scenes/SceneOverlays.h"

namespace game {

namespace {

// STAND-IN popups of the puzzle, placed under the popup layer and listed with its manager.
void BuildPuzzlePopups(const SceneOverlays& overlays) {
    if (!overlays.popups || !overlays.popupRoot) return;
    engine::ui::Image* panel =
        engine::ui::CreateImage("VictoryPopup", overlays.popupRoot, {800, 600}, {0.16f, 0.2f, 0.3f, 1.0f});
    auto* victory = panel->GetGameObject()->AddComponent<Popups::VictoryPopupStandIn>();
    engine::ui::Text* title =
        engine::ui::CreateText("Title", panel->GetTransform(), "", 64.0f, {760.0f, 140.0f});
    title->SetRaycastTarget(false);
    title->SetColor({1, 1, 1, 1});  // on the dark panel
    title->GetTransform()->SetLocalPosition({0.0f, 140.0f, 0.0f});
    engine::ui::Button* next =
        engine::ui::CreateButton("NextButton", panel->GetTransform(), {420, 140}, "Next");
    next->GetTransform()->SetLocalPosition({0.0f, -150.0f, 0.0f});
    next->OnClick().AddListener([self = engine::Ref<Popups::VictoryPopupStandIn>(victory)] {
        if (self) self->OnNextLevelPressed();
    });
    victory->Title = title;
    victory->NextButton = next;
    overlays.popups->AddPopup(victory);
}

}  // namespace

Cube::GameController* BuildPuzzleObjects(engine::Scene& scene, const SceneOverlays& overlays) {
    BuildPuzzlePopups(overlays);
    const PuzzleStage stage = BuildPuzzleStage(scene);

    engine::ui::Canvas* hud = engine::ui::CreateCanvas("PuzzleCanvas");
    hud->SetKeepReferenceVisible(true);  // the layout holds in a window of any shape
    engine::GameObject* topBarObject = scene.CreateGameObject("TopBar", hud->GetTransform());
    auto* topBar = topBarObject->AddComponent<Cube::TopBar>();
    // The level title at the top; it takes no taps, which belong to the shape.
    engine::ui::Text* levelTitle =
        engine::ui::CreateText("CurrentLevel", hud->GetTransform(), "Level", 48.0f, {600.0f, 80.0f});
    levelTitle->SetRaycastTarget(false);
    auto* titleRect = levelTitle->GetGameObject()->GetComponent<engine::ui::RectTransform>();
    titleRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    titleRect->SetAnchoredPosition({0.0f, -80.0f});

    // STAND-IN hint button at the bottom right; its label shows the hint count.
    engine::ui::Button* hint = engine::ui::CreateButton("HintButton", hud->GetTransform(), {220, 160}, "");
    auto* hintRect = hint->GetGameObject()->GetComponent<engine::ui::RectTransform>();
    hintRect->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    hintRect->SetAnchoredPosition({-160.0f, 140.0f});
    // No icon yet: a caption says what the button is, the count goes under it.
    engine::ui::Text* hintCaption =
        engine::ui::CreateText("Caption", hint->GetTransform(), "Hint", 40.0f, {200.0f, 60.0f});
    hintCaption->SetRaycastTarget(false);
    hintCaption->GetTransform()->SetLocalPosition({0.0f, 35.0f, 0.0f});
    engine::ui::Text* hintCount =
        engine::ui::CreateText("Count", hint->GetTransform(), "", 44.0f, {200.0f, 60.0f});
    hintCount->SetRaycastTarget(false);
    hintCount->GetTransform()->SetLocalPosition({0.0f, -35.0f, 0.0f});
    auto* hintButton = hint->GetGameObject()->AddComponent<Quillo::HintButtonStandIn>();
    hintButton->Count = hintCount;
    hint->OnClick().AddListener([self = engine::Ref<Quillo::HintButtonStandIn>(hintButton)] {
        if (self) self->OnButtonPressed();
    });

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
    controller->Container = stage.container->GetTransform();
    controller->TopBar = topBar;
    controller->BgRotator = stage.bgRotator;
    controller->PinchZoom = stage.zoom;
    controller->Bg = stage.background;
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

/*
 * Assembles the puzzle by running the builders in a fixed order and linking their results by hand.
 * One PopupKit is loaded and lent to the popup builders and the bonus wiring. The stage and the
 * heads-up display come after the main popups, and the developer popup, failure panel and tutorial
 * follow because they take parts of the display. The controller is created after all of these and
 * receives pointers to what they made.
 */
#include "game/Scenes/PuzzleScene.h"

#include "engine/core/Paths.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/CheckerGr/CheckerGr.h"
#include "game/CoreGame/ComboBar/ComboBar.h"
#include "game/CoreGame/Cube/BgRotator.h"
#include "game/CoreGame/GameController.h"
#include "game/CoreGame/PinchZoom.h"
#include "game/CoreGame/TopBar/HintButton.h"
#include "game/CoreGame/TopBar/TopBar.h"
#include "game/Popups/Victory/VictorySettings.h"
#include "game/Scenes/BonusObjects.h"
#include "game/Scenes/LoadFailurePanel.h"
#include "game/Scenes/PopupKit.h"
#include "game/Scenes/Popups/AlbumPopupBuilder.h"
#include "game/Scenes/Popups/GameFlowPopupsBuilder.h"
#include "game/Scenes/Popups/PausePopupBuilder.h"
#include "game/Scenes/Popups/RatingPopupsBuilder.h"
#include "game/Scenes/Popups/ShopPopupsBuilder.h"
#include "game/Scenes/Popups/SmallPopupsBuilder.h"
#include "game/Scenes/Popups/VictoryPopupBuilder.h"
#include "game/Scenes/PuzzleHud.h"
#include "game/Scenes/PuzzleStage.h"
#include "game/Scenes/PuzzleTutorial.h"
#include "game/Scenes/SceneOverlays.h"
#include "game/Tutorial/CoreTutorialController.h"

namespace game {

Cube::GameController* BuildPuzzleObjects(engine::Scene& scene, const SceneOverlays& overlays) {
    // Scene order is wake order: the popups first, the controller last.
    const PopupKit kit = PopupKit::Load();
    BuildVictoryPopup(
        overlays, kit,
        Popups::Victory::VictorySettings::Load(engine::Paths::ContentDir() / "config" / "VictoryPopup.json"));
    BuildPausePopup(overlays, kit);
    BuildRatingPopups(overlays, kit);
    BuildGameFlowPopups(overlays, kit);
    BuildAlbumPopup(overlays, kit);
    BuildShopPopups(overlays, kit);
    const PuzzleStage stage = BuildPuzzleStage(scene);
    const PuzzleHud hud = BuildPuzzleHud(scene);
    // Must follow BuildPuzzleHud, because it takes the bar's object and the group of the combo bar
    // and hint button. A display without a top bar passes null here.
    BuildDeveloperPopup(overlays, kit, hud.topBar ? hud.topBar->GetGameObject() : nullptr, hud.hintCombo);
    // The display must have a canvas: its transform is used here and again for the bonus objects.
    const LoadFailurePanel failure = BuildLoadFailurePanel(hud.canvas->GetTransform());
    Tutorial::CoreTutorialController* tutorial = BuildPuzzleTutorial(hud);

    auto* checker = scene.CreateGameObject("CheckerGr")->AddComponent<DefaultNamespace::CheckerGr>();

    engine::GameObject* controllerObject = scene.CreateGameObject("GameController");
    auto* controller = controllerObject->AddComponent<Cube::GameController>();
    controller->Container = stage.container->GetTransform();
    controller->TopBar = hud.topBar;
    controller->BgRotator = stage.bgRotator;
    controller->PinchZoom = stage.zoom;
    controller->Bg = stage.background;
    controller->CurrentLevel = hud.levelTitle;
    // The display may come without a combo bar; ComboTitle then keeps its default.
    if (hud.comboBar) controller->ComboTitle = hud.comboBar->Title;
    controller->LoadFailurePanel = failure.panel;
    controller->LoadFailureText = failure.message;
    controller->CheckerGr = checker;
    controller->TutorialController = tutorial;
    // The listener captures a Ref instead of the raw pointer and tests it at each press, so a
    // press does nothing once the controller is gone.
    failure.retry->OnClick().AddListener([self = engine::Ref<Cube::GameController>(controller)] {
        if (self) self->OnRetryPressed();
    });
    // Runs after the assignments above, so the bonus wiring receives a controller whose stage and
    // display links are already set.
    WireBonusObjects(*controller, scene, hud.canvas->GetTransform(), kit);
    return controller;
}

}  // namespace game

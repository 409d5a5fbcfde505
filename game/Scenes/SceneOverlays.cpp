#include "game/Scenes/SceneOverlays.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/Fade/FadeService.h"
#include "game/Loading/LoadingController.h"
#include "game/PendingLoading/PendingLoadingController.h"
#include "game/Popups/PopupsManager.h"

namespace game {

namespace {

namespace ui = engine::ui;

ui::Canvas* MakeCanvas(const char* name, int sortingOrder) {
    ui::Canvas* canvas = ui::CreateCanvas(name);
    canvas->SetSortingOrder(sortingOrder);
    canvas->SetKeepReferenceVisible(true);  // the layout holds in a window of any shape
    return canvas;
}

ui::Image* FullScreenImage(const char* name, engine::Transform* parent, glm::vec4 color) {
    ui::Image* image = ui::CreateImage(name, parent, {100, 100}, color);
    image->GetGameObject()->GetComponent<ui::RectTransform>()->StretchToParent();
    return image;
}

engine::Transform* FullScreenObject(const char* name, engine::Transform* parent) {
    ui::RectTransform* rect = ui::CreateUIObject(name, parent);
    rect->StretchToParent();
    return rect->GetTransform();
}

}  // namespace

SceneOverlays BuildSceneOverlays(engine::Scene&) {
    SceneOverlays out;

    // Objects lifted above the fade layer's dim divider go under its content.
    ui::Canvas* fadeCanvas = MakeCanvas("FadeCanvas", FadeLayerSortingOrder);
    ui::Image* fadeDivider = FullScreenImage("FadeDivider", fadeCanvas->GetTransform(), {0, 0, 0, 0.6f});
    engine::Transform* fadeContent = FullScreenObject("FadeContent", fadeCanvas->GetTransform());
    fadeCanvas->GetGameObject()->AddComponent<Fade::FadeService>()->SetObjects(fadeDivider->GetGameObject(),
                                                                               fadeContent);

    // The popups and their divider share one parent, so sibling order is drawing order.
    ui::Canvas* popupCanvas = MakeCanvas("PopupCanvas", PopupSortingOrder);
    engine::Transform* popupRoot = FullScreenObject("Popups", popupCanvas->GetTransform());
    ui::Image* divider = FullScreenImage("PopupDivider", popupRoot, {0, 0, 0, 0.7f});
    auto* manager = popupRoot->GetGameObject()->AddComponent<Cube::Popups::PopupsManager>();
    manager->SetDivider(divider->GetGameObject());
    out.popups = manager;
    out.popupRoot = popupRoot;

    ui::Canvas* pendingCanvas = MakeCanvas("PendingLoadingCanvas", PendingLoadingSortingOrder);
    ui::Image* indicator = FullScreenImage("PendingLoading", pendingCanvas->GetTransform(), {0, 0, 0, 0.4f});
    ui::Image* spinner = ui::CreateImage("Spinner", indicator->GetTransform(), {120, 120}, {1, 1, 1, 0.9f});
    pendingCanvas->GetGameObject()->AddComponent<PendingLoading::PendingLoadingController>()->SetObjects(
        indicator->GetGameObject(), spinner->GetGameObject());

    // Covers the scene from its first frame; takes every pointer while it shows.
    ui::Canvas* loadingCanvas = MakeCanvas("LoadingCanvas", LoadingSortingOrder);
    ui::Image* overlay =
        FullScreenImage("LoadingOverlay", loadingCanvas->GetTransform(), LoadingOverlayColor);
    ui::Text* loadingText =
        ui::CreateText("LoadingText", overlay->GetTransform(), "Loading...", 64, {600, 120});
    loadingText->SetColor(LoadingTextColor);
    auto* group = overlay->GetGameObject()->AddComponent<ui::CanvasGroup>();
    auto* loading = overlay->GetGameObject()->AddComponent<Cube::LoadingController>();
    loading->SetCanvasGroup(group);
    out.loading = loading;
    return out;
}

}  // namespace game

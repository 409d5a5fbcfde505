/*
 * Builds four full-screen canvases that lie over a scene's own UI. Each builder makes a canvas
 * with its sorting order, stretches its images over it and adds the component that will control
 * them, handing over the objects it needs. BuildSceneOverlays runs the builders and returns
 * pointers for the popup layer and the loading overlay; the fade and waiting components are not in
 * the result. The stacking comes from the sorting orders 90, 100, 200 and 1000, not from the order
 * of the calls.
 */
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

// The 100 x 100 size is only a starting value, as StretchToParent then fits the image to its
// parent.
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

// Objects lifted above the fade layer's dim divider go under its content.
void BuildFadeLayer() {
    ui::Canvas* canvas = MakeCanvas("FadeCanvas", FadeLayerSortingOrder);
    ui::Image* divider = FullScreenImage("FadeDivider", canvas->GetTransform(), {0, 0, 0, 0.6f});
    // Created after the divider, so it is the later sibling and draws on top: objects put under it
    // stay bright while the 0.6 black dims what lies below.
    engine::Transform* content = FullScreenObject("FadeContent", canvas->GetTransform());
    canvas->GetGameObject()->AddComponent<Fade::FadeService>()->SetObjects(divider->GetGameObject(), content);
}

// The popups and their divider share one parent, so sibling order is drawing order.
void BuildPopupLayer(SceneOverlays& out) {
    ui::Canvas* canvas = MakeCanvas("PopupCanvas", PopupSortingOrder);
    out.popupRoot = FullScreenObject("Popups", canvas->GetTransform());
    // Its place among the popups decides what it dims: siblings before it are darkened by the 0.7
    // black, siblings after it are drawn over it.
    ui::Image* divider = FullScreenImage("PopupDivider", out.popupRoot, {0, 0, 0, 0.7f});
    out.popups = out.popupRoot->GetGameObject()->AddComponent<Cube::Popups::PopupsManager>();
    out.popups->SetDivider(divider->GetGameObject());
}

void BuildPendingLoading() {
    ui::Canvas* canvas = MakeCanvas("PendingLoadingCanvas", PendingLoadingSortingOrder);
    ui::Image* indicator = FullScreenImage("PendingLoading", canvas->GetTransform(), {0, 0, 0, 0.4f});
    ui::Image* spinner = ui::CreateImage("Spinner", indicator->GetTransform(), {120, 120}, {1, 1, 1, 0.9f});
    // The controller sits on the canvas's object, not on the indicator, so it stays active when
    // the indicator is switched off. The spinner is the indicator's child and disappears along
    // with it.
    canvas->GetGameObject()->AddComponent<PendingLoading::PendingLoadingController>()->SetObjects(
        indicator->GetGameObject(), spinner->GetGameObject());
}

// Covers the scene from its first frame; takes every pointer while it shows.
Cube::LoadingController* BuildLoadingOverlay() {
    ui::Canvas* canvas = MakeCanvas("LoadingCanvas", LoadingSortingOrder);
    ui::Image* overlay = FullScreenImage("LoadingOverlay", canvas->GetTransform(), LoadingOverlayColor);
    ui::Text* loadingText =
        ui::CreateText("LoadingText", overlay->GetTransform(), "Loading...", 64, {600, 120});
    loadingText->SetColor(LoadingTextColor);
    // The group is on the overlay, which is also the text's parent, so one group covers the
    // background and the words together.
    auto* group = overlay->GetGameObject()->AddComponent<ui::CanvasGroup>();
    auto* loading = overlay->GetGameObject()->AddComponent<Cube::LoadingController>();
    loading->SetCanvasGroup(group);
    return loading;
}

}  // namespace

SceneOverlays BuildSceneOverlays(engine::Scene&) {
    SceneOverlays out;
    BuildFadeLayer();
    BuildPopupLayer(out);
    BuildPendingLoading();
    out.loading = BuildLoadingOverlay();
    return out;
}

}  // namespace game

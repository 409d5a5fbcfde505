/*
 * Builds the two lessons of the core tutorial on one canvas and hands them to the controller that
 * sits on that canvas's object. Each lesson is a root object carrying its own part component,
 * filled with the transforms it works on. Both roots start inactive, so building the tutorial puts
 * neither lesson on screen.
 */
#include "game/Scenes/PuzzleTutorial.h"

#include <string>

#include "engine/assets/AssetManager.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/CoreGame/TopBar/HintButton.h"
#include "game/Scenes/PuzzleHud.h"
#include "game/Scenes/TutorialLayer.h"
#include "game/Scenes/UiLayout.h"
#include "game/Tutorial/CoreTutorialController.h"
#include "game/Tutorial/TutorialDragSurface.h"
#include "game/Tutorial/TutorialFinger.h"

namespace game {

namespace {

constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};

// The name is relative to the Tutorial resources folder: "finger" loads "Tutorial/finger".
std::shared_ptr<engine::Sprite> TutorialSprite(const std::string& name) {
    return engine::Resources::Load<engine::Sprite>("Tutorial/" + name);
}

Tutorial::TutorialPart1* BuildFinger(engine::ui::Canvas& canvas) {
    engine::ui::RectTransform* root = engine::ui::CreateUIObject("Tutorial_1", canvas.GetTransform());
    root->StretchToParent();
    auto* part = root->GetGameObject()->AddComponent<Tutorial::TutorialPart1>();
    // The point over the piece, and the picture it aims from there.
    engine::ui::RectTransform* point = engine::ui::CreateUIObject("Indicator", root->GetTransform(), {0, 0});
    engine::ui::Image* finger = engine::ui::CreateImage("Finger", point->GetTransform(), {128.0f, 160.0f},
                                                        White, TutorialSprite("finger"));
    finger->SetRaycastTarget(false);  // the tap goes to the piece under the fingertip
    auto* rect = finger->GetGameObject()->GetComponent<engine::ui::RectTransform>();
    // On the 128 x 160 picture this pivot lies about 15 units from the left and 16 below the top.
    // Positioning the rect therefore positions the fingertip, not the picture's centre; a new
    // picture needs its own values.
    rect->SetPivot({0.12f, 0.9f});  // the fingertip
    part->Indicator = point;
    part->Finger = rect;
    part->CanvasRect = canvas.GetRectTransform();
    root->GetGameObject()->SetActive(false);
    return part;
}

Tutorial::TutorialPart2* BuildDragSurface(engine::Transform* parent) {
    // Clear but a raycast target: it takes every press while the drag lesson runs.
    engine::ui::Image* surface =
        engine::ui::CreateImage("Tutorial_2", parent, {100.0f, 100.0f}, {1, 1, 1, 0});
    // The 100 x 100 above is only a starting size; stretched, the surface covers its parent, so
    // presses land on it wherever they fall.
    surface->GetGameObject()->GetComponent<engine::ui::RectTransform>()->StretchToParent();
    auto* part = surface->GetGameObject()->AddComponent<Tutorial::TutorialPart2>();
    engine::ui::Image* hint = engine::ui::CreateImage("Indicator", surface->GetTransform(), {320.0f, 96.0f},
                                                      White, TutorialSprite("drag"));
    // Lets a press on the picture through to the surface behind it.
    hint->SetRaycastTarget(false);
    // Anchored to the bottom centre, so the hint keeps its 420 units above the bottom edge
    // whatever the screen's height.
    Place(hint, {0.0f, 420.0f}, {0.5f, 0.0f});
    part->Indicator = hint->GetTransform();
    surface->GetGameObject()->SetActive(false);
    return part;
}

}  // namespace

Tutorial::CoreTutorialController* BuildPuzzleTutorial(const PuzzleHud& hud) {
    const TutorialLayer layer = BuildTutorialLayer("TutorialCanvas");
    auto* tutorial = layer.canvas->GetGameObject()->AddComponent<Tutorial::CoreTutorialController>();
    // The surface is created before the finger, which makes the finger the later sibling, drawn on
    // top.
    tutorial->Tutorial_2 = BuildDragSurface(layer.canvas->GetTransform());
    tutorial->Tutorial_1 = BuildFinger(*layer.canvas);
    WireTutorialLayer(*tutorial, layer);
    tutorial->HintButton = hud.hintButton;
    return tutorial;
}

}  // namespace game

#include "game/Scenes/TutorialLayer.h"

#include "engine/assets/AssetManager.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/Scenes/UiLayout.h"
#include "game/Tutorial/TutorialArrow.h"
#include "game/Tutorial/TutorialBase.h"
#include "game/Tutorial/TutorialTip.h"

namespace game {

namespace {

constexpr glm::vec4 FadeColour{0.02f, 0.03f, 0.08f, 0.0f};
constexpr glm::vec2 ArrowSize{160.0f, 96.0f};

// An arrow root at the pointed object's point, its picture beside it with the tip towards the root; the
// arrow moves the picture so the tip reaches into the object it is shown at.
engine::Transform* CreateArrow(const char* name, engine::Transform* parent, const char* picture, float side) {
    engine::ui::RectTransform* root = engine::ui::CreateUIObject(name, parent, {0.0f, 0.0f});
    engine::ui::Image* image =
        engine::ui::CreateImage("Picture", root->GetTransform(), ArrowSize, {1.0f, 1.0f, 1.0f, 1.0f},
                                engine::Resources::Load<engine::Sprite>(std::string("Tutorial/") + picture));
    image->SetRaycastTarget(false);  // the press belongs to the object it points at
    auto* arrow = root->GetGameObject()->AddComponent<Tutorial::TutorialArrow>();
    arrow->Picture = image->GetGameObject()->GetComponent<engine::ui::RectTransform>();
    arrow->Side = side;
    Place(image, {side * (arrow->Gap + ArrowSize.x * 0.5f), 0.0f});
    root->GetGameObject()->SetActive(false);
    return root->GetTransform();
}

}  // namespace

TutorialLayer BuildTutorialLayer(const char* name, engine::Camera* camera, float planeDistance) {
    TutorialLayer layer;
    if (camera) {
        layer.canvas = engine::ui::CreateCanvas(name, engine::CanvasRenderMode::ScreenSpaceCamera, camera);
        layer.canvas->SetPlaneDistance(planeDistance);
    } else {
        layer.canvas = engine::ui::CreateCanvas(name);
    }
    layer.canvas->SetSortingOrder(TutorialLayerSortingOrder);
    layer.canvas->SetKeepReferenceVisible(
        true);  // the same scale as the scene's UI, so lifts keep their size
    engine::Transform* root = layer.canvas->GetTransform();
    layer.fade = engine::ui::CreateImage("Fade", root, {100.0f, 100.0f}, FadeColour);
    layer.fade->GetGameObject()->GetComponent<engine::ui::RectTransform>()->StretchToParent();
    layer.fade->SetEnabled(false);
    return layer;
}

void WireTutorialLayer(Tutorial::TutorialBase& tutorial, const TutorialLayer& layer) {
    engine::Transform* root = layer.canvas->GetTransform();
    tutorial.Fade = layer.fade;
    engine::ui::RectTransform* tip = engine::ui::CreateUIObject("TutorialTip", root);
    tip->StretchToParent();
    tutorial.TutorialTip = tip->GetGameObject()->AddComponent<Room::Tutorial::TutorialTip>();
    tip->GetGameObject()->SetActive(false);
    // ArrowLeft stands left of the object and points right at it; ArrowRight the other way.
    tutorial.ArrowLeft = CreateArrow("ArrowLeft", root, "arrow_right", -1.0f);
    tutorial.ArrowRight = CreateArrow("ArrowRight", root, "arrow_left", 1.0f);
}

}  // namespace game

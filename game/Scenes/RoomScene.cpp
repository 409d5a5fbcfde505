/*
 * Builds the room screen: a camera with the room picture, a canvas in front of it, and two
 * controllers that share the parts. BuildStage fills the camera that BuildCanvas attaches its
 * canvas to, and the edit interface then takes the canvas's top bar and play button. The room
 * controller is created next and handed to the scene controller, whose methods answer the four
 * main buttons. The returned struct gathers the pieces as they are made, so each step relies on
 * the ones before it.
 */
#include "game/Scenes/RoomScene.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/CoreRoom/Rendering/RoomController.h"
#include "game/CoreRoom/RoomSceneController.h"
#include "game/Scenes/PopupKit.h"
#include "game/Scenes/Rooms/EditPointPrefab.h"
#include "game/Scenes/Rooms/RoomEditUi.h"
#include "game/Scenes/UiLayout.h"

namespace game {

namespace {

namespace ui = engine::ui;
using Room::RoomSceneController;

constexpr glm::vec2 AnchorBottom{0.5f, 0.0f};
// The room pictures are 5.4 x 9.6 world units: the camera shows their height, as the canvas its 1920.
constexpr float RoomHalfHeight = 4.8f;
// The camera stands at z = -10, so the canvas plane lies at z = -5, halfway to the picture. The
// value must stay below 10, or the canvas would fall level with the picture or behind it.
constexpr float CanvasPlaneDistance = 5.0f;  // in front of the room picture, which stands at z = 0
constexpr glm::vec4 Backdrop{0.93f, 0.89f, 0.84f, 1.0f};
constexpr glm::vec2 ButtonSize{420.0f, 160.0f};

// The listener tests its reference at each press, so a press after the component is gone does
// nothing. The handler must belong to exactly the component's class, because T is deduced from
// both arguments.
template <class T>
void OnClick(ui::Button* button, T* component, void (T::*handler)()) {
    button->OnClick().AddListener([self = engine::Ref<T>(component), handler] {
        if (self) (self.Get()->*handler)();
    });
}

// A missing button gives null, which the scene controller's field then holds.
ui::RectTransform* RectOf(ui::Button* button) {
    return button ? button->GetGameObject()->GetComponent<ui::RectTransform>() : nullptr;
}

void BuildStage(engine::Scene& scene, RoomScene& out) {
    engine::GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    out.camera = cameraObject->AddComponent<engine::Camera>();
    out.camera->SetMain(true);
    out.camera->SetOrthographic(true);
    // The orthographic size is half the visible height: 4.8 shows 9.6 world units, which makes one
    // world unit 200 of the canvas's 1920.
    out.camera->SetOrthographicSize(RoomHalfHeight);
    out.camera->SetClipPlanes(0.3f, 100.0f);
    out.camera->SetBackgroundColor(Backdrop);

    engine::GameObject* room = scene.CreateGameObject("MainBg");
    // The renderer gets no sprite here; it is handed to the room controller as MainBg. The
    // background layer puts it behind renderers on later layers.
    out.mainBg = room->AddComponent<engine::SpriteRenderer>();
    out.mainBg->SetSortingLayer(engine::kSortingLayerBackground);
}

void BuildCanvas(RoomScene& out, const PopupKit& kit) {
    // The canvas is drawn through the room camera, so BuildStage must have set `out.camera` by
    // now.
    out.canvas = ui::CreateCanvas("RoomCanvas", engine::CanvasRenderMode::ScreenSpaceCamera, out.camera);
    out.canvas->SetPlaneDistance(CanvasPlaneDistance);
    out.canvas->SetKeepReferenceVisible(true);  // the layout holds in a window of any shape
    engine::Transform* root = out.canvas->GetTransform();

    // Over the whole canvas, so a point's local position is its place on the canvas from the centre.
    out.pointsContainer = ui::CreateUIObject("EditPointsContainer", root);
    out.pointsContainer->StretchToParent();
    out.topBar = ui::CreateUIObject("TopBar", root);
    out.topBar->StretchToParent();

    // The play button's one label shows the level to play, which the play button's component writes.
    const glm::vec2 buttons{RoomSceneController::PlayX, RoomSceneController::ButtonsY};
    out.play =
        kit.Button("PlayButton", root, ButtonSize, KitButtonStyle::Green, "", buttons, AnchorBottom).button;
    // The font is 36% of the button's height, 57.6 for 160, and the label is raised by 5%, or 8
    // units. Both follow ButtonSize if it changes.
    ui::Text* level = CreateLabel("Text", out.play->GetTransform(), "", ButtonSize.y * 0.36f, ButtonSize,
                                  {0.0f, ButtonSize.y * 0.05f});
    level->SetAlignment(engine::TextAnchor::MiddleCenter);
    level->SetColor(KitWhite);
    out.skip = kit.Button("SkipButton", root, ButtonSize, KitButtonStyle::Blue, "Skip",
                          {RoomSceneController::SkipX, RoomSceneController::ButtonsY}, AnchorBottom)
                   .button;
    out.share = kit.Button("ShareButton", root, ButtonSize, KitButtonStyle::Orange, "Share",
                           {RoomSceneController::ShareX, RoomSceneController::ButtonsY}, AnchorBottom)
                    .button;
    // Next takes the same place as Share, so only one of them can be seen properly at a time. The
    // scene controller holds both rectangles.
    out.next = kit.Button("NextButton", root, ButtonSize, KitButtonStyle::Green, "Next",
                          {RoomSceneController::ShareX, RoomSceneController::ButtonsY}, AnchorBottom)
                   .button;
}

}  // namespace

RoomScene BuildRoomScene(engine::Scene& scene, const PopupKit& kit,
                         const std::vector<Room::MaterialSettings>& materials) {
    RoomScene out;
    BuildStage(scene, out);
    BuildCanvas(out, kit);
    engine::Transform* root = out.canvas->GetTransform();
    ui::Text* caption = CreateLabel("ShareText", root, "Your room is ready!", 84.0f, {1000.0f, 140.0f},
                                    {0.0f, -130.0f}, AnchorTop);
    caption->SetAlignment(engine::TextAnchor::MiddleCenter);
    caption->SetColor(KitInk);
    // The edit interface is given the top bar and the play button, so BuildCanvas has to run
    // first.
    out.edit = BuildRoomEditUi(root, out.topBar, out.play, kit);

    // Before the scene controller: the room controller is the first to hear an edit end.
    engine::GameObject* roomObject = scene.CreateGameObject("RoomController");
    out.room = roomObject->AddComponent<Room::RoomController>();
    out.room->MainBg = out.mainBg;
    out.room->PointsContainer = out.pointsContainer;
    // The materials come from the caller, so building the room again creates no new ones.
    out.room->MaterialSettings = materials;
    out.room->EditObjectPoint = EditPointPrefab();

    engine::GameObject* controllerObject = scene.CreateGameObject("RoomSceneController");
    out.controller = controllerObject->AddComponent<RoomSceneController>();
    out.controller->RoomController = out.room;
    // The controller takes the buttons' rectangles, while their presses are wired separately
    // below.
    out.controller->PlayButton = RectOf(out.play);
    out.controller->SkipButton = RectOf(out.skip);
    out.controller->ShareButton = RectOf(out.share);
    out.controller->NextButton = RectOf(out.next);
    out.controller->TopBar = out.topBar;
    // Both controllers point at the same container: the room controller as a rectangle, this one
    // as a whole object.
    out.controller->EditPointsContainer = out.pointsContainer->GetGameObject();
    out.controller->ShareText = caption->GetGameObject();
    // Wiring waits until the controller exists, because each listener refers to it.
    OnClick(out.play, out.controller, &RoomSceneController::OnGamePressed);
    OnClick(out.skip, out.controller, &RoomSceneController::OnSkipPressed);
    OnClick(out.share, out.controller, &RoomSceneController::OnSharePressed);
    // After sharing, Next moves on as Skip would.
    OnClick(out.next, out.controller, &RoomSceneController::OnSkipPressed);
    return out;
}

}  // namespace game

#include "game/Scenes/PuzzleHud.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/CoreGame/TopBar/HintButtonStandIn.h"
#include "game/CoreGame/TopBar/TopBar.h"
#include "game/Scenes/UiLayout.h"

namespace game {

PuzzleHud BuildPuzzleHud(engine::Scene& scene) {
    PuzzleHud hud;
    hud.canvas = engine::ui::CreateCanvas("PuzzleCanvas");
    hud.canvas->SetKeepReferenceVisible(true);  // the layout holds in a window of any shape
    engine::Transform* root = hud.canvas->GetTransform();
    hud.topBar = scene.CreateGameObject("TopBar", root)->AddComponent<Cube::TopBar>();
    // The level title at the top; it takes no taps, which belong to the shape.
    hud.levelTitle =
        CreateLabel("CurrentLevel", root, "Level", 48.0f, {600.0f, 80.0f}, {0.0f, -80.0f}, AnchorTop);

    // STAND-IN hint button at the bottom right; its label shows the hint count.
    engine::ui::Button* hint = engine::ui::CreateButton("HintButton", root, {220, 160}, "");
    Place(hint, {-160.0f, 140.0f}, AnchorBottomRight);
    // No icon yet: a caption says what the button is, the count goes under it.
    CreateLabel("Caption", hint->GetTransform(), "Hint", 40.0f, {200.0f, 60.0f}, {0.0f, 35.0f});
    engine::ui::Text* count =
        CreateLabel("Count", hint->GetTransform(), "", 44.0f, {200.0f, 60.0f}, {0.0f, -35.0f});
    hud.hintButton = hint->GetGameObject()->AddComponent<Quillo::HintButtonStandIn>();
    hud.hintButton->Count = count;
    hint->OnClick().AddListener([self = engine::Ref<Quillo::HintButtonStandIn>(hud.hintButton)] {
        if (self) self->OnButtonPressed();
    });
    return hud;
}

}  // namespace game

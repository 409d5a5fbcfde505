#include "game/Scenes/Popups/VictoryPopupBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/VictoryPopupStandIn.h"
#include "game/Scenes/SceneOverlays.h"
#include "game/Scenes/UiLayout.h"

namespace game {

VictoryPopupObjects BuildVictoryPopup(const SceneOverlays& overlays) {
    VictoryPopupObjects out;
    if (!overlays.popups || !overlays.popupRoot) return out;
    engine::ui::Image* panel =
        engine::ui::CreateImage("VictoryPopup", overlays.popupRoot, {800, 600}, {0.16f, 0.2f, 0.3f, 1.0f});
    out.popup = panel->GetGameObject()->AddComponent<Popups::VictoryPopupStandIn>();
    out.title = CreateLabel("Title", panel->GetTransform(), "", 64.0f, {760.0f, 140.0f}, {0.0f, 140.0f});
    out.title->SetColor({1, 1, 1, 1});  // on the dark panel
    out.next = engine::ui::CreateButton("NextButton", panel->GetTransform(), {420, 140}, "Next");
    Place(out.next, {0.0f, -150.0f});
    out.next->OnClick().AddListener([self = engine::Ref<Popups::VictoryPopupStandIn>(out.popup)] {
        if (self) self->OnNextLevelPressed();
    });
    out.popup->Title = out.title;
    out.popup->NextButton = out.next;
    overlays.popups->AddPopup(out.popup);
    return out;
}

}  // namespace game

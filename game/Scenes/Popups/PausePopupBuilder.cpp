/*
 * Assembles the pause popup on a kit panel that also carries the popup component. The shared
 * switch block and three stacked buttons go onto the panel, then the component gets its references
 * and the buttons their handlers. Registration with the manager comes last, so the manager
 * receives a popup that is already wired.
 */
#include "game/Scenes/Popups/PausePopupBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Popups/Pause/PausePopup.h"
#include "game/Popups/Pause/SettingsToggle.h"
#include "game/Popups/PopupsManager.h"
#include "game/Scenes/PopupKit.h"
#include "game/Scenes/Popups/SettingsSwitches.h"
#include "game/Scenes/SceneOverlays.h"

namespace game {

namespace {
using Cube::Popups::Pause::PausePopup;

// Connects a click to a member function of the popup; a null button is skipped. The listener keeps
// an engine::Ref instead of the raw pointer and tests it on each click before calling through it.
void Bind(engine::ui::Button* button, PausePopup* popup, void (PausePopup::*handler)()) {
    if (!button) return;
    button->OnClick().AddListener([self = engine::Ref<PausePopup>(popup), handler] {
        if (self) (self.Get()->*handler)();
    });
}
}  // namespace

PausePopupObjects BuildPausePopup(const SceneOverlays& overlays, const PopupKit& kit) {
    PausePopupObjects out;
    if (!overlays.popups || !overlays.popupRoot) return out;
    engine::ui::Image* panel = BuildPopupPanel(kit, "PausePopup", overlays.popupRoot, 1400.0f, "Paused");
    engine::Transform* at = panel->GetTransform();
    out.popup = panel->GetGameObject()->AddComponent<PausePopup>();
    const SettingsSwitches switches = BuildSettingsSwitches(kit, at, 360.0f);
    // The buttons are 130 high and stand 150 apart, which leaves gaps of 20 between them.
    out.continueButton = BuildPopupButton(kit, "ContinueButton", at, "Continue", -220.0f, true);
    out.restart = BuildPopupButton(kit, "RestartButton", at, "Restart", -370.0f, false);
    out.home = BuildPopupButton(kit, "GoHomeButton", at, "Home", -520.0f, false);

    out.popup->SoundsToggle = switches.soundsToggle;
    out.popup->VibraToggle = switches.vibraToggle;
    out.popup->GoHomeButton = out.home->GetGameObject();
    out.popup->ManagePrivacy = switches.managePrivacy;
    Bind(switches.sounds, out.popup, &PausePopup::OnSoundsPressed);
    Bind(switches.vibra, out.popup, &PausePopup::OnVibraPressed);
    Bind(switches.privacy, out.popup, &PausePopup::OnPrivacyPressed);
    Bind(switches.manage, out.popup, &PausePopup::OnManagePressed);
    Bind(out.continueButton, out.popup, &PausePopup::OnContinuePressed);
    Bind(out.restart, out.popup, &PausePopup::OnRestartPressed);
    Bind(out.home, out.popup, &PausePopup::OnHomePressed);
    overlays.popups->AddPopup(out.popup);
    return out;
}

}  // namespace game

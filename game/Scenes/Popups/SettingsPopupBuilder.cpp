/*
 * Assembles the settings popup in one pass: a titled panel that also carries the component, the
 * shared switches and a Close button. The component is given the toggles and the consent holder
 * before the clicks are bound, and it is added to the manager last. A missing manager or popup
 * root ends the build before anything is created.
 */
#include "game/Scenes/Popups/SettingsPopupBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Popups/Pause/SettingsToggle.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Settings/SettingsPopup.h"
#include "game/Scenes/PopupKit.h"
#include "game/Scenes/Popups/SettingsSwitches.h"
#include "game/Scenes/SceneOverlays.h"

namespace game {

namespace {
using Popups::SettingsPopup;

// Skips a null button; otherwise the listener calls the given method through a reference that it
// tests on each click.
void Bind(engine::ui::Button* button, SettingsPopup* popup, void (SettingsPopup::*handler)()) {
    if (!button) return;
    button->OnClick().AddListener([self = engine::Ref<SettingsPopup>(popup), handler] {
        if (self) (self.Get()->*handler)();
    });
}
}  // namespace

SettingsPopupObjects BuildSettingsPopup(const SceneOverlays& overlays, const PopupKit& kit) {
    SettingsPopupObjects out;
    if (!overlays.popups || !overlays.popupRoot) return out;
    engine::ui::Image* panel = BuildPopupPanel(kit, "SettingsPopup", overlays.popupRoot, 1100.0f, "Settings");
    engine::Transform* at = panel->GetTransform();
    out.popup = panel->GetGameObject()->AddComponent<SettingsPopup>();
    // Starting at 220 puts the privacy button at -30 and the consent button at -180, which leaves
    // room for Close at -360.
    const SettingsSwitches switches = BuildSettingsSwitches(kit, at, 220.0f);
    out.close = BuildPopupButton(kit, "CloseButton", at, "Close", -360.0f, true);

    out.popup->SoundsToggle = switches.soundsToggle;
    out.popup->VibraToggle = switches.vibraToggle;
    out.popup->ManagePrivacy = switches.managePrivacy;
    Bind(switches.sounds, out.popup, &SettingsPopup::OnSoundsPressed);
    Bind(switches.vibra, out.popup, &SettingsPopup::OnVibraPressed);
    Bind(switches.privacy, out.popup, &SettingsPopup::OnPrivacyPressed);
    Bind(switches.manage, out.popup, &SettingsPopup::OnManagePressed);
    Bind(out.close, out.popup, &SettingsPopup::OnClosePressed);
    overlays.popups->AddPopup(out.popup);
    return out;
}

}  // namespace game

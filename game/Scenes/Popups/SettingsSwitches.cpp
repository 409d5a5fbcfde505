/*
 * Provides the pieces that the pause and settings panels share: the titled panel, the wide button
 * and the block of switches with the privacy and consent buttons. Nothing here is bound to a
 * handler; the caller receives the buttons and toggles and connects them to its own popup.
 * Positions in the block hang from one height, so the whole block moves with it.
 */
#include "game/Scenes/Popups/SettingsSwitches.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/Popups/Pause/SettingsToggle.h"
#include "game/Scenes/HudSprites.h"
#include "game/Scenes/PopupKit.h"
#include "game/Scenes/UiLayout.h"

namespace game {

namespace {

struct Switch {
    engine::ui::Button* button = nullptr;
    Cube::Popups::Pause::SettingsToggle* toggle = nullptr;
};

// The sprite name is a stem: "sound" gives "sound_on" and "sound_off". The button is created with
// the "on" picture, and the toggle holds both.
Switch BuildSwitch(const std::string& name, engine::Transform* panel, const std::string& caption,
                   const std::string& sprite, float x, float y) {
    Switch out;
    out.button = engine::ui::CreateButton(name, panel, {190.0f, 190.0f}, "", HudSprite(sprite + "_on"));
    Place(out.button, {x, y});
    out.toggle = out.button->GetGameObject()->AddComponent<Cube::Popups::Pause::SettingsToggle>();
    out.toggle->EnabledIcon = HudSprite(sprite + "_on");
    out.toggle->DisabledIcon = HudSprite(sprite + "_off");
    // The caption is a child of the panel, not of the button. At 135 below the switch's centre it
    // clears the button by 10: 135 less half of 190 and half of 60.
    engine::ui::Text* label = CreateLabel("Caption", panel, caption, 40.0f, {260.0f, 60.0f}, {x, y - 135.0f});
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(KitInk);
    return out;
}

}  // namespace

// The title's centre stays 100 below the top edge for any height: a panel of 1400 puts it at 600.
engine::ui::Image* BuildPopupPanel(const PopupKit& kit, const std::string& name, engine::Transform* parent,
                                   float height, const std::string& title) {
    engine::ui::Image* panel = kit.Panel(name, parent, {860.0f, height});
    engine::ui::Text* text = CreateLabel("Title", panel->GetTransform(), title, 84.0f, {800.0f, 120.0f},
                                         {0.0f, height / 2.0f - 100.0f});
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(KitInk);
    return panel;
}

engine::ui::Button* BuildPopupButton(const PopupKit& kit, const std::string& name, engine::Transform* panel,
                                     const std::string& label, float y, bool primary) {
    return kit
        .Button(name, panel, {560.0f, 130.0f}, primary ? KitButtonStyle::Green : KitButtonStyle::Blue, label,
                {0.0f, y})
        .button;
}

// `y` is the centre of the two switches. A value of 360 puts the privacy button at 110 and the
// consent holder at -40.
SettingsSwitches BuildSettingsSwitches(const PopupKit& kit, engine::Transform* panel, float y) {
    SettingsSwitches out;
    const Switch sounds = BuildSwitch("SoundsToggle", panel, "Sound", "sound", -150.0f, y);
    const Switch vibra = BuildSwitch("VibraToggle", panel, "Vibration", "vibra", 150.0f, y);
    out.sounds = sounds.button;
    out.soundsToggle = sounds.toggle;
    out.vibra = vibra.button;
    out.vibraToggle = vibra.toggle;
    out.privacy = BuildPopupButton(kit, "PrivacyButton", panel, "Privacy policy", y - 250.0f, false);
    // The consent button sits inside a holder of the same size, and the holder is what
    // `managePrivacy` refers to, so deactivating it takes the button with it.
    engine::ui::RectTransform* manage = engine::ui::CreateUIObject("ManagePrivacy", panel, {560.0f, 130.0f});
    Place(manage, {0.0f, y - 400.0f});
    out.managePrivacy = manage->GetGameObject();
    out.manage = BuildPopupButton(kit, "ManageButton", manage->GetTransform(), "Manage consent", 0.0f, false);
    return out;
}

}  // namespace game

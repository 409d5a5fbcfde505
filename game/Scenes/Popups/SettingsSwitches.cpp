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
#include "game/Scenes/UiLayout.h"

namespace game {

namespace {

constexpr glm::vec4 PanelColour{0.16f, 0.2f, 0.32f, 1.0f};
constexpr glm::vec4 PrimaryColour{0.15f, 0.67f, 0.75f, 1.0f};
constexpr glm::vec4 SecondaryColour{0.3f, 0.36f, 0.52f, 1.0f};
constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};

struct Switch {
    engine::ui::Button* button = nullptr;
    Cube::Popups::Pause::SettingsToggle* toggle = nullptr;
};

Switch BuildSwitch(const std::string& name, engine::Transform* panel, const std::string& caption,
                   const std::string& sprite, float x, float y) {
    Switch out;
    out.button = engine::ui::CreateButton(name, panel, {190.0f, 190.0f}, "", HudSprite(sprite + "_on"));
    Place(out.button, {x, y});
    out.toggle = out.button->GetGameObject()->AddComponent<Cube::Popups::Pause::SettingsToggle>();
    out.toggle->EnabledIcon = HudSprite(sprite + "_on");
    out.toggle->DisabledIcon = HudSprite(sprite + "_off");
    engine::ui::Text* label = CreateLabel("Caption", panel, caption, 40.0f, {260.0f, 60.0f}, {x, y - 135.0f});
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(White);
    return out;
}

}  // namespace

engine::ui::Image* BuildPopupPanel(const std::string& name, engine::Transform* parent, float height,
                                   const std::string& title) {
    engine::ui::Image* panel = engine::ui::CreateImage(name, parent, {860.0f, height}, PanelColour);
    engine::ui::Text* text = CreateLabel("Title", panel->GetTransform(), title, 84.0f, {800.0f, 120.0f},
                                         {0.0f, height / 2.0f - 100.0f});
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(White);
    return panel;
}

engine::ui::Button* BuildPopupButton(const std::string& name, engine::Transform* panel,
                                     const std::string& label, float y, bool primary) {
    engine::ui::Button* button = engine::ui::CreateButton(name, panel, {560.0f, 130.0f}, label);
    if (auto* image = button->GetComponent<engine::ui::Image>())
        image->SetColor(primary ? PrimaryColour : SecondaryColour);
    if (auto* text = button->GetGameObject()->GetTransform()->Find("Text")) {
        if (auto* t = text->GetGameObject()->GetComponent<engine::ui::Text>()) {
            t->SetAlignment(engine::TextAnchor::MiddleCenter);
            t->SetColor(White);
        }
    }
    Place(button, {0.0f, y});
    return button;
}

SettingsSwitches BuildSettingsSwitches(engine::Transform* panel, float y) {
    SettingsSwitches out;
    const Switch sounds = BuildSwitch("SoundsToggle", panel, "Sound", "sound", -150.0f, y);
    const Switch vibra = BuildSwitch("VibraToggle", panel, "Vibration", "vibra", 150.0f, y);
    out.sounds = sounds.button;
    out.soundsToggle = sounds.toggle;
    out.vibra = vibra.button;
    out.vibraToggle = vibra.toggle;
    out.privacy = BuildPopupButton("PrivacyButton", panel, "Privacy policy", y - 250.0f, false);
    engine::ui::RectTransform* manage = engine::ui::CreateUIObject("ManagePrivacy", panel, {560.0f, 130.0f});
    Place(manage, {0.0f, y - 400.0f});
    out.managePrivacy = manage->GetGameObject();
    out.manage = BuildPopupButton("ManageButton", manage->GetTransform(), "Manage consent", 0.0f, false);
    return out;
}

}  // namespace game

#pragma once
// The part the pause and settings popups share: the sound and vibration switches, the privacy link and
// the consent button's object, laid out on a popup panel.

#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui
namespace Cube::Popups::Pause {
class SettingsToggle;
}

namespace game {

class PopupKit;

struct SettingsSwitches {
    engine::ui::Button* sounds = nullptr;
    engine::ui::Button* vibra = nullptr;
    Cube::Popups::Pause::SettingsToggle* soundsToggle = nullptr;
    Cube::Popups::Pause::SettingsToggle* vibraToggle = nullptr;
    engine::ui::Button* privacy = nullptr;
    engine::GameObject* managePrivacy = nullptr;  // holds the consent button
    engine::ui::Button* manage = nullptr;
};

// A popup's panel under `parent` (the popup's own object gets the Popup component) with its title.
engine::ui::Image* BuildPopupPanel(const PopupKit& kit, const std::string& name, engine::Transform* parent,
                                   float height, const std::string& title);
// A wide labelled button of the popups, centred `y` units above the panel's centre: green for the way
// on, blue otherwise.
engine::ui::Button* BuildPopupButton(const PopupKit& kit, const std::string& name, engine::Transform* panel,
                                     const std::string& label, float y, bool primary);
// The switches row `y` units above the panel's centre, the privacy and consent buttons under it.
SettingsSwitches BuildSettingsSwitches(const PopupKit& kit, engine::Transform* panel, float y);

}  // namespace game

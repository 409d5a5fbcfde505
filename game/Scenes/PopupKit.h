#pragma once
// The popup kit: the pictures and the number font every popup is built from (drawn by
// tools/make_popup_kit.py), and the few calls a popup builder makes with them. Load it once per scene build
// and hand it to the builders:
//     const PopupKit kit = PopupKit::Load();
//     engine::ui::Image* panel = kit.Panel("Panel", root, {860, 1100});
//     KitButton next = kit.Button("NextButton", panel->GetTransform(), {460, 150}, KitButtonStyle::Green,
//     "Next"); kit.Icon("Coin", panel->GetTransform(), KitIcon::Coin, 90, {-120, 0}); kit.Number("Reward",
//     panel->GetTransform(), "$25", 80, {300, 100}, {40, 0});

#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "game/Scenes/UiLayout.h"

namespace engine {
class Sprite;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// Green: the way on (Next, Continue). Orange: a reward for a video. Blue: the quiet way out (Home, Close).
enum class KitButtonStyle { Green, Orange, Blue };
enum class KitIcon { Coin, Video, Arrow, Spinner, Confetti };

// The font of "$", digits, "x", "+", "-", ":", "/" and "."; words use the default font.
inline constexpr const char* KitNumberFont = "KitNumbers";
inline constexpr glm::vec4 KitInk{0.29f, 0.17f, 0.11f, 1.0f};   // outlines, text on the cream panel
inline constexpr glm::vec4 KitWhite{1.0f, 1.0f, 1.0f, 1.0f};    // text on buttons and the band
inline constexpr glm::vec4 KitShadow{0.0f, 0.0f, 0.0f, 0.35f};  // the drop under white text
inline constexpr glm::vec4 KitGold{1.0f, 0.82f, 0.25f, 1.0f};   // coin amounts on dark ground
inline constexpr glm::vec4 KitDim{0.04f, 0.05f, 0.1f, 0.72f};   // the screen behind an open popup
// A button's face sits above its lip: its label stands this share of its height above the middle.
inline constexpr float KitLabelLift = 0.05f;

struct KitButton {
    engine::ui::Button* button = nullptr;
    engine::ui::Text* label = nullptr;  // null when made without a label
};

class PopupKit {
  public:
    // The kit from content/sprites/PopupKit; a picture that cannot be read is warned about and its parts
    // are drawn in plain colour, so a popup still works without it.
    static PopupKit Load();
    static PopupKit Load(const std::filesystem::path& folder);

    // The picture of an icon; null when it could not be read.
    std::shared_ptr<engine::Sprite> Sprite(KitIcon icon) const;
    // Whether every picture was read.
    bool Complete() const;

    // A cream card (inset: the darker well for amounts inside a card), cut in nine so any size keeps its
    // corners.
    engine::ui::Image* Panel(const std::string& name, engine::Transform* parent, glm::vec2 size,
                             glm::vec2 offset = {0, 0}, glm::vec2 anchor = AnchorCentre,
                             bool inset = false) const;
    // A raised button with a white label (words in the default font; numbers set in the kit font when
    // `numberLabel`). Its click listeners are the caller's.
    KitButton Button(const std::string& name, engine::Transform* parent, glm::vec2 size, KitButtonStyle style,
                     const std::string& label, glm::vec2 offset = {0, 0}, glm::vec2 anchor = AnchorCentre,
                     bool numberLabel = false) const;
    // An icon `height` tall at its picture's aspect; it takes no pointer.
    engine::ui::Image* Icon(const std::string& name, engine::Transform* parent, KitIcon icon, float height,
                            glm::vec2 offset = {0, 0}, glm::vec2 anchor = AnchorCentre) const;
    // A number label in the kit font with its drop shadow (a child "Shadow" text kept in step by the caller
    // through SetKitText). White unless `color` says otherwise; it takes no pointer.
    engine::ui::Text* Number(const std::string& name, engine::Transform* parent, const std::string& text,
                             float fontSize, glm::vec2 size, glm::vec2 offset = {0, 0},
                             glm::vec2 anchor = AnchorCentre, glm::vec4 color = KitWhite) const;
    // The multiplier band's frame; zones go on it with BandZone.
    engine::ui::Image* Band(const std::string& name, engine::Transform* parent, glm::vec2 size,
                            glm::vec2 offset = {0, 0}) const;
    // One coloured zone of the band, from `x0` to `x1` along it (band-local x, centre 0).
    engine::ui::Image* BandZone(const std::string& name, engine::ui::Image* band, float x0, float x1,
                                glm::vec4 color) const;

  private:
    std::shared_ptr<engine::Sprite> panel, inset, buttons[3], icons[5], band, zone;
};

// Sets a kit Number's text and its shadow's together.
void SetKitText(engine::ui::Text* number, const std::string& text);
// Moves a kit label (a button's or a Number) with its shadow to `offset` in its parent; moving the label
// alone would leave its shadow behind as a second, darker copy.
void PlaceKitText(engine::ui::Text* label, glm::vec2 offset);

}  // namespace game

/*
 * Loads the popup pictures from a folder and builds cards, buttons, icons, number labels and the
 * multiplier band from them. Load fills one sprite slot per picture; the building methods pick a
 * slot, create the object through the UI factory and position it with Place. A null slot is an
 * expected state: panels, buttons, icons and the band then take a plain colour, and Slice leaves
 * them uncut. Label text is a holder with two children, "Shadow" and "Label", and callers receive
 * only the label. PlaceKitText and SetKitText therefore start at the label and go up to its
 * parent.
 */
#include "game/Scenes/PopupKit.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace game {

namespace {

// Corner size of the nine-cut pictures in pixels (as drawn by the tool), and how big a pixel is drawn:
// 80 pixels per unit makes a 48-pixel corner 60 canvas units.
constexpr float kSlice = 48.0f;
constexpr float kPixelsPerUnit = 80.0f;
// Indexed like the button sprites and KitButtonStyle: green, orange, blue. The three orders have
// to stay the same.
constexpr glm::vec4 kPlain[3] = {{0.3f, 0.72f, 0.2f, 1}, {0.98f, 0.6f, 0.12f, 1}, {0.22f, 0.55f, 0.92f, 1}};

// A failed read is not fatal: it logs a warning and gives null, which the builders and Complete
// test for.
std::shared_ptr<engine::Sprite> Read(const std::filesystem::path& folder, const char* name) {
    std::string error;
    const auto file = folder / (std::string(name) + ".png");
    auto texture = engine::Texture::LoadFile(file, error);
    if (!texture) {
        engine::Log::Warning("Popup kit: " + file.string() + " could not be read (" + error +
                             "); drawn in plain colour");
        return nullptr;
    }
    return engine::Sprite::Create(std::move(texture), kPixelsPerUnit);
}

// The holder a kit label and its shadow stand on.
engine::ui::RectTransform* HolderOf(engine::ui::Text* label) {
    // Takes the direct parent, so it fits only labels made by Shadowed. For other text it would
    // give whatever that text hangs on.
    engine::Transform* holder = label->GetTransform()->GetParent();
    return holder ? holder->GetGameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
}

void Slice(engine::ui::Image* image) {
    if (!image->GetSprite()) return;
    image->SetType(engine::ui::ImageType::Sliced);
    image->SetSliceBorder(kSlice);
}

// Returns the label, not the holder. To move the text, move the holder, or the shadow stays
// behind.
engine::ui::Text* Shadowed(engine::Transform* parent, const std::string& name, const std::string& text,
                           float fontSize, glm::vec2 size, glm::vec4 color, const char* font) {
    // The shadow is a child, so it is drawn first only if the label sits on a holder: both go on one.
    engine::ui::RectTransform* holder = engine::ui::CreateUIObject(name, parent, size);
    // SetKitText finds this child by the name "Shadow", so the two must match. The drop grows with
    // the text: size 100 puts it 7 units lower.
    engine::ui::Text* shadow =
        CreateLabel("Shadow", holder->GetTransform(), text, fontSize, size, {0.0f, -fontSize * 0.07f});
    // Picks a shadow that contrasts with the text; alpha is not counted. KitWhite sums to 3.0 and
    // KitGold to 2.07, so both get the dark drop, while KitInk at 0.57 gets a faint white one.
    shadow->SetColor(color.r + color.g + color.b > 1.5f ? KitShadow : glm::vec4(1, 1, 1, 0.35f));
    engine::ui::Text* label = CreateLabel("Label", holder->GetTransform(), text, fontSize, size);
    label->SetColor(color);
    if (font) {
        shadow->SetFont(font);
        label->SetFont(font);
    }
    return label;
}

}  // namespace

PopupKit PopupKit::Load() {
    return Load(engine::Paths::ContentDir() / "sprites" / "PopupKit");
}

PopupKit PopupKit::Load(const std::filesystem::path& folder) {
    PopupKit kit;
    kit.panel = Read(folder, "panel");
    kit.inset = Read(folder, "inset");
    kit.buttons[0] = Read(folder, "button_green");
    kit.buttons[1] = Read(folder, "button_orange");
    kit.buttons[2] = Read(folder, "button_blue");
    // Slots follow the order of KitIcon, because Sprite casts the enum straight to an index.
    kit.icons[0] = Read(folder, "coin");
    kit.icons[1] = Read(folder, "video");
    kit.icons[2] = Read(folder, "arrow");
    kit.icons[3] = Read(folder, "spinner");
    kit.icons[4] = Read(folder, "confetti");
    kit.band = Read(folder, "band");
    kit.zone = Read(folder, "band_zone");
    return kit;
}

std::shared_ptr<engine::Sprite> PopupKit::Sprite(KitIcon icon) const {
    const auto index = static_cast<std::size_t>(icon);
    // Catches a value cast from outside the enum. The caller gets the same null as for an unread
    // picture.
    if (index >= std::size(icons)) {
        engine::Log::Error("Popup kit: no icon " + std::to_string(index));
        return nullptr;
    }
    return icons[index];
}

bool PopupKit::Complete() const {
    if (!panel || !inset || !band || !zone) return false;
    for (const auto& b : buttons)
        if (!b) return false;
    for (const auto& i : icons)
        if (!i) return false;
    return true;
}

engine::ui::Image* PopupKit::Panel(const std::string& name, engine::Transform* parent, glm::vec2 size,
                                   glm::vec2 offset, glm::vec2 anchor, bool insetWell) const {
    // The parameter is called insetWell here because the header's name, inset, would hide the
    // sprite member of that name.
    const auto& sprite = insetWell ? inset : panel;
    glm::vec4 plain = insetWell ? glm::vec4(0.9f, 0.76f, 0.56f, 1) : glm::vec4(1.0f, 0.95f, 0.86f, 1);
    engine::ui::Image* image = engine::ui::CreateImage(name, parent, size, sprite ? KitWhite : plain, sprite);
    Slice(image);
    Place(image, offset, anchor);
    return image;
}

KitButton PopupKit::Button(const std::string& name, engine::Transform* parent, glm::vec2 size,
                           KitButtonStyle style, const std::string& label, glm::vec2 offset, glm::vec2 anchor,
                           bool numberLabel) const {
    KitButton out;
    // An out-of-range style wraps round instead of failing: 3 becomes 0, green.
    const auto index = static_cast<std::size_t>(style) % std::size(buttons);
    out.button = engine::ui::CreateButton(name, parent, size, {}, buttons[index]);
    if (auto* face = out.button->GetGameObject()->GetComponent<engine::ui::Image>()) {
        if (!buttons[index]) face->SetColor(kPlain[index]);
        Slice(face);
    }
    Place(out.button, offset, anchor);
    if (!label.empty()) {
        // A button 150 high gets words at size 54 or a number at 75, and its label is lifted by
        // 7.5.
        float fontSize = size.y * (numberLabel ? 0.5f : 0.36f);
        out.label = Shadowed(out.button->GetTransform(), "Text", label, fontSize, size, KitWhite,
                             numberLabel ? KitNumberFont : nullptr);
        PlaceKitText(out.label, {0.0f, size.y * KitLabelLift});
    }
    return out;
}

engine::ui::Image* PopupKit::Icon(const std::string& name, engine::Transform* parent, KitIcon icon,
                                  float height, glm::vec2 offset, glm::vec2 anchor) const {
    auto sprite = Sprite(icon);
    glm::vec2 pixels = sprite ? sprite->PixelSize() : glm::vec2(1, 1);
    // A 120 x 60 picture at height 90 becomes 180 wide. A missing picture or one of zero height
    // gives a square.
    float aspect = pixels.y > 0 ? pixels.x / pixels.y : 1.0f;
    // Aspect and colour are worked out before the sprite is moved into the image, since the
    // pointer is empty afterwards.
    const glm::vec4 color = sprite ? KitWhite : KitGold;  // gold stands in for a missing picture
    engine::ui::Image* image =
        engine::ui::CreateImage(name, parent, {height * aspect, height}, color, std::move(sprite));
    image->SetRaycastTarget(false);
    Place(image, offset, anchor);
    return image;
}

engine::ui::Text* PopupKit::Number(const std::string& name, engine::Transform* parent,
                                   const std::string& text, float fontSize, glm::vec2 size, glm::vec2 offset,
                                   glm::vec2 anchor, glm::vec4 color) const {
    engine::ui::Text* label = Shadowed(parent, name, text, fontSize, size, color, KitNumberFont);
    Place(HolderOf(label), offset, anchor);
    return label;
}

engine::ui::Image* PopupKit::Band(const std::string& name, engine::Transform* parent, glm::vec2 size,
                                  glm::vec2 offset) const {
    engine::ui::Image* image = engine::ui::CreateImage(
        name, parent, size, band ? KitWhite : glm::vec4(0.47f, 0.27f, 0.17f, 1), band);
    image->SetRaycastTarget(false);
    Slice(image);
    Place(image, offset);
    return image;
}

engine::ui::Image* PopupKit::BandZone(const std::string& name, engine::ui::Image* bandImage, float x0,
                                      float x1, glm::vec4 color) const {
    if (!bandImage) {
        engine::Log::Error("Popup kit: zone " + name + " has no band");
        return nullptr;
    }
    // The zone covers 72% of the band's height as it is at this call: on a band 100 high it is 72,
    // with 14 free above and below.
    const float height = bandImage->GetRectTransform()->GetRect().height * 0.72f;
    engine::ui::Image* image =
        engine::ui::CreateImage(name, bandImage->GetTransform(), {std::abs(x1 - x0), height}, color, zone);
    image->SetRaycastTarget(false);
    // The zone is centred between its ends: -200 to -50 gives width 150 at x -125. Swapped ends
    // give the same zone.
    Place(image, {(x0 + x1) * 0.5f, 0.0f});
    return image;
}

// Does nothing for a null label or one without a holder.
void PlaceKitText(engine::ui::Text* label, glm::vec2 offset) {
    if (engine::ui::RectTransform* holder = label ? HolderOf(label) : nullptr) Place(holder, offset);
}

// The shadow is looked up among the holder's children at each call. If there is none, only the
// label changes.
void SetKitText(engine::ui::Text* number, const std::string& text) {
    if (!number) return;
    number->SetText(text);
    engine::Transform* holder = number->GetTransform()->GetParent();
    engine::GameObject* shadow = nullptr;
    if (holder) {
        for (std::size_t i = 0; i < holder->ChildCount(); ++i) {
            engine::Transform* child = holder->GetChild(i);
            if (child->GetGameObject()->GetName() == "Shadow") shadow = child->GetGameObject();
        }
    }
    if (auto* shadowText = shadow ? shadow->GetComponent<engine::ui::Text>() : nullptr)
        shadowText->SetText(text);
}

}  // namespace game

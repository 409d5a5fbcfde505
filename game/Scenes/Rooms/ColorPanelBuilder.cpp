/*
 * Builds the colour card from its outer rect inwards: the row of samples, the two buttons and the
 * price well, then the panel component that drives them. The panel sits on the card's own object
 * and is given Refs to the sample row, the price label and one hidden template sample. It also
 * gets the function that builds samples. Presses reach the panel and the samples through listeners
 * that hold Refs, so they do nothing once their target is gone. The returned parts let the caller
 * wire the same objects further.
 */
#include "game/Scenes/Rooms/ColorPanelBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/CoreRoom/ColorPanel/ColorPanelColorSample.h"
#include "game/CoreRoom/ColorPanel/SelectObjectColorPanel.h"
#include "game/Scenes/PopupKit.h"
#include "game/Scenes/Rooms/RoomUiSprites.h"

namespace game {

namespace {

// The card shows 300 units tall and reaches this far below the screen's bottom edge, so its rounded foot,
// its shadow and the play button (which slides down behind it while it is up) lie off the screen.
constexpr float kBelowScreen = 40.0f;
// 340 units tall in all: with its top edge 300 above the screen's bottom, the card's foot lies at
// -40.
constexpr glm::vec2 kPanelSize{1040.0f, 300.0f + kBelowScreen};
// 115 above the foot, which is 75 above the screen's bottom edge while the card is shown.
constexpr float kButtonsY = 75.0f + kBelowScreen;  // above the card's foot
// With the 22-unit spacing, seven samples take 7 * 116 + 6 * 22 = 944 of the row's 980 units; an
// eighth would need 1082 and overrun it.
constexpr float kSampleSize = 116.0f;

// A sample: its first child is the button (the room tutorial lifts that child and taps it), holding the
// colour disc and the selection ring.
Room::ColorPanelColorSample* BuildSample(engine::Transform* parent) {
    engine::ui::RectTransform* root =
        engine::ui::CreateUIObject("ColorSample", parent, {kSampleSize, kSampleSize});
    auto* sample = root->GetGameObject()->AddComponent<Room::ColorPanelColorSample>();
    engine::ui::Button* button =
        engine::ui::CreateButton("Button", root->GetTransform(), {kSampleSize, kSampleSize});
    auto* hit = button->GetGameObject()->GetComponent<engine::ui::Image>();
    hit->SetColor({1.0f, 1.0f, 1.0f, 0.0f});  // takes the taps, draws nothing
    // Without a target graphic the button has nothing to tint on a press, so the hit image stays
    // clear.
    button->SetTargetGraphic(nullptr);
    engine::ui::Image* colour = engine::ui::CreateImage("Color", button->GetTransform(), {96, 96},
                                                        {1, 1, 1, 1}, RoomUiSprite("swatch"));
    // The disc and the ring cover the button's image; with both out of the raycast, taps land on
    // the button itself.
    colour->SetRaycastTarget(false);
    // Larger than the 96-unit disc, so the ring's rect reaches 10 units past it on each side.
    engine::ui::Image* ring =
        engine::ui::CreateImage("Selector", button->GetTransform(), {kSampleSize, kSampleSize},
                                {1, 1, 1, 0.5f}, RoomUiSprite("swatch_ring"));
    ring->SetRaycastTarget(false);
    sample->ColorRenderer = engine::Ref<engine::ui::Image>(colour);
    sample->SelectorRenderer = engine::Ref<engine::ui::Image>(ring);
    button->OnClick().AddListener([self = engine::Ref<Room::ColorPanelColorSample>(sample)] {
        if (self) self->OnPressed();
    });
    return sample;
}

}  // namespace

ColorPanelParts BuildColorPanel(engine::Transform* canvas, const PopupKit& kit) {
    ColorPanelParts parts;
    engine::ui::Image* card = kit.Panel("ColorPanel", canvas, kPanelSize);
    engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(card->GetGameObject());
    // Pinned by its top edge to the bottom of the screen: y 0 is hidden, y 300 shows the card.
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetAnchoredPosition({0.0f, Room::SelectObjectColorPanel::HiddenY});

    engine::ui::RectTransform* colours = engine::ui::CreateUIObject("ColorsContainer", card->GetTransform(),
                                                                    {kPanelSize.x - 60.0f, kSampleSize});
    Place(colours, {0.0f, -85.0f}, AnchorTop);
    auto* row = colours->GetGameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->SetSpacing(22.0f);
    row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // Control and expansion are off so that the samples keep their own square size and stay
    // grouped in the middle; expansion would spread a few samples across the whole row.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    Room::ColorPanelColorSample* templateSample = BuildSample(colours->GetTransform());
    // Inactive so that the template does not show up as a colour of its own.
    templateSample->GetGameObject()->SetActive(false);

    KitButton cancel = kit.Button("CancelButton", card->GetTransform(), {280, 110}, KitButtonStyle::Blue,
                                  "Cancel", {-340.0f, kButtonsY}, {0.5f, 0.0f});
    KitButton apply = kit.Button("ApplyButton", card->GetTransform(), {280, 110}, KitButtonStyle::Green,
                                 "Apply", {340.0f, kButtonsY}, {0.5f, 0.0f});
    // Fits between the buttons: Cancel ends at x -200 and Apply starts at 200, while the well
    // spans -150 to 150, leaving 50 units on either side.
    engine::ui::Image* well =
        kit.Panel("PriceWell", card->GetTransform(), {300, 100}, {0.0f, kButtonsY}, {0.5f, 0.0f}, true);
    kit.Icon("Coin", well->GetTransform(), KitIcon::Coin, 70, {-90.0f, 0.0f});
    engine::ui::Text* price =
        CreateLabel("PriceLabel", well->GetTransform(), " 0 ", 60.0f, {200, 90}, {35.0f, 0.0f});
    price->SetColor(KitInk);
    // Keeps the price reading left to right even where the interface language runs the other way.
    price->SetRightToLeft(false);

    auto* panel = card->GetGameObject()->AddComponent<Room::SelectObjectColorPanel>();
    panel->ColorSample = engine::Ref<Room::ColorPanelColorSample>(templateSample);
    panel->ColorsContainer = engine::Ref<engine::Transform>(colours->GetTransform());
    panel->PriceLabel = engine::Ref<engine::ui::Text>(price);
    // Samples made through this function get the same parts as the template, and each has a press
    // listener bound to itself.
    panel->SampleFactory = &BuildSample;
    const engine::Ref<Room::SelectObjectColorPanel> self(panel);
    cancel.button->OnClick().AddListener([self] {
        if (self) self->OnCancelPressed();
    });
    apply.button->OnClick().AddListener([self] {
        if (self) self->OnApplyPressed();
    });

    parts.panel = panel;
    parts.colorsContainer = colours->GetTransform();
    parts.apply = apply.button;
    parts.cancel = cancel.button;
    return parts;
}

}  // namespace game

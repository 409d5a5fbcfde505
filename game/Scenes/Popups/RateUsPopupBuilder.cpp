/*
 * Builds the rate-us popup as a full-screen layer with a card, and puts the popup component on the
 * layer. The component receives both star pictures, the star images and the tip, while the clicks
 * travel back to it through listeners that share one kind of guarded reference. The caller gets
 * the buttons, and the manager gets the popup once everything is connected.
 */
#include "game/Scenes/Popups/RateUsPopupBuilder.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/RateUs/RateUsPopup.h"
#include "game/Scenes/PopupKit.h"
#include "game/Scenes/Popups/PopupFrame.h"
#include "game/Scenes/Popups/PopupIcons.h"
#include "game/Scenes/SceneOverlays.h"
#include "game/Scenes/UiLayout.h"

namespace game {

RateUsPopupObjects BuildRateUsPopup(const SceneOverlays& overlays, const PopupKit& kit,
                                    const PopupIcons& icons) {
    using Cube::Popups::RateUs::RateUsPopup;
    RateUsPopupObjects out;
    if (!overlays.popups || !overlays.popupRoot) return out;
    const PopupFrameParts frame = BuildPopupFrame("RateUsPopup", overlays.popupRoot, kit, {900, 760});
    engine::Transform* c = frame.card->GetTransform();
    out.popup = frame.layer->AddComponent<RateUsPopup>();

    engine::ui::Text* title = CreateLabel("Title", c, "Rate us", 84.0f, {800.0f, 110.0f}, {0.0f, 270.0f});
    title->SetColor(KitInk);
    engine::ui::Text* question =
        CreateLabel("Question", c, "Do you like the game?", 52.0f, {800.0f, 80.0f}, {0.0f, 160.0f});
    question->SetColor(KitInk);

    // Each listener below copies this reference and tests it before calling the popup.
    engine::Ref<RateUsPopup> self(out.popup);
    out.popup->SelectedStar = icons.starOn;
    out.popup->UnselectedStar = icons.starOff;
    for (int i = 0; i < RateUsPopup::StarCount; ++i) {
        engine::ui::Button* star =
            engine::ui::CreateButton("Star" + std::to_string(i + 1), c, {140, 140}, {}, icons.starOff);
        // Index 2 sits in the middle, so five stars run from -300 to 300 in steps of 150, with
        // gaps of 10 between the 140-wide buttons. Another count would need a new centre and a
        // larger `out.stars`.
        Place(star, {(i - 2) * 150.0f, 20.0f});
        // The handler gets the zero-based index as text, while the object's name counts from one:
        // "Star1" reports "0".
        star->OnClick().AddListener([self, index = std::to_string(i)] {
            if (self) self->OnStarSelected(index);
        });
        out.popup->Stars.emplace_back(star->GetGameObject()->GetComponent<engine::ui::Image>());
        out.stars[i] = star;
    }

    engine::ui::Text* tip =
        CreateLabel("Tip", c, "Tap a star to rate", 44.0f, {800.0f, 70.0f}, {0.0f, -90.0f});
    tip->SetColor({0.78f, 0.22f, 0.16f, 1.0f});
    // The tip starts hidden; the popup holds a reference to its object.
    tip->GetGameObject()->SetActive(false);
    out.popup->Tip = engine::Ref<engine::GameObject>(tip->GetGameObject());

    out.rate = kit.Button("RateButton", c, {460, 150}, KitButtonStyle::Green, "Rate", {0.0f, -250.0f}).button;
    out.rate->OnClick().AddListener([self] {
        if (self) self->OnRatePressed();
    });
    out.close = BuildCornerClose(kit, frame.card);
    out.close->OnClick().AddListener([self] {
        if (self) self->OnClosePressed();
    });
    overlays.popups->AddPopup(out.popup);
    return out;
}

}  // namespace game

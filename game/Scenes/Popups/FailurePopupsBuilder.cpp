/*
 * Builds four popups under the popup root: time is up, level failed, revive and free hint. Each
 * builder returns null without the popup layer; otherwise it makes a frame, adds the popup
 * component to the frame's layer, fills the card, wires the clicks and hands the popup to the
 * manager last. The first two share BuildOfferButtons, which works on their common OfferPopup
 * base, while the other two wire their own buttons. Every click handler holds a Ref to its popup
 * and tests it before calling.
 */
#include "game/Scenes/Popups/FailurePopupsBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/Popups/Lose/LosePopup.h"
#include "game/Popups/Offer/OfferPopup.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Revive/RevivePopup.h"
#include "game/Popups/TimesUp/TimesUpPopup.h"
#include "game/Popups/WatchVideo/WatchVideoPopup.h"
#include "game/Scenes/PopupKit.h"
#include "game/Scenes/Popups/PopupFrame.h"
#include "game/Scenes/Popups/PopupIcons.h"
#include "game/Scenes/SceneOverlays.h"
#include "game/Scenes/UiLayout.h"

namespace game {

namespace {

constexpr glm::vec2 kOfferCard{900, 1000};

// Lets the compiler deduce the type, so a Ref can be made without spelling out the long popup
// names.
template <class T>
engine::Ref<T> RefOf(T* object) {
    return engine::Ref<T>(object);
}

engine::ui::Text* Heading(engine::Transform* card, const std::string& text, float y) {
    engine::ui::Text* label = CreateLabel("Title", card, text, 84.0f, {800.0f, 110.0f}, {0.0f, y});
    label->SetColor(KitInk);
    return label;
}

engine::ui::Image* Picture(engine::Transform* card, const std::shared_ptr<engine::Sprite>& sprite, float y,
                           float size) {
    engine::ui::Image* image = engine::ui::CreateImage("Picture", card, {size, size}, {1, 1, 1, 1}, sprite);
    // The picture is decoration and must not catch pointer input meant for what lies around it.
    image->SetRaycastTarget(false);
    Place(image, {0.0f, y});
    return image;
}

}  // namespace

// Takes the popup as its OfferPopup base, so one function serves each kind of offer. The price is
// only written on the Buy label here; it is not stored on the popup as a number. Call it before
// the popup is added to the manager, as it sets the popup's button references.
OfferButtons BuildOfferButtons(const PopupKit& kit, engine::ui::Image* card, Cube::Popups::OfferPopup* popup,
                               int price) {
    using Cube::Popups::OfferPopup;
    engine::Transform* c = card->GetTransform();
    OfferButtons out;
    // Buy and Watch stand at equal distances right and left of the card's centre, using
    // OfferPopup's own constants so that the layout here and the popup's code share the same
    // positions. The final true sets the digits in the number font.
    KitButton buy = kit.Button("BuyButton", c, {400, 150}, KitButtonStyle::Green, std::to_string(price),
                               {OfferPopup::BuyBesideWatchX, OfferPopup::BuyY}, AnchorCentre, true);
    kit.Icon("Coin", buy.button->GetTransform(), KitIcon::Coin, 80.0f, {-130.0f, 6.0f});
    out.buy = buy.button;
    out.buyLabel = buy.label;
    out.watch = kit.Button("WatchButton", c, {400, 150}, KitButtonStyle::Orange, "Free",
                           {-OfferPopup::BuyBesideWatchX, OfferPopup::BuyY})
                    .button;
    kit.Icon("Video", out.watch->GetTransform(), KitIcon::Video, 76.0f, {-125.0f, 6.0f});
    // Sits one row above Buy: with centres 170 apart and half heights of 60 and 75, a gap of 35
    // remains.
    out.getMoney = kit.Button("GetMoneyButton", c, {520, 120}, KitButtonStyle::Orange, "+ coins",
                              {0.0f, OfferPopup::BuyY + 170.0f})
                       .button;
    kit.Icon("Video", out.getMoney->GetTransform(), KitIcon::Video, 64.0f, {-190.0f, 4.0f});
    out.close = BuildCornerClose(kit, card);
    // Hidden until the popup shows it, 2 s into its first showing.
    out.close->GetGameObject()->SetActive(false);

    // The popup needs these references to reach its buttons later; the returned struct offers the
    // same pointers to the caller.
    popup->CloseButton = RefOf(out.close);
    popup->BuyButton = RefOf(out.buy);
    popup->WatchButton = RefOf(out.watch);
    popup->GetMoneyButton = RefOf(out.getMoney);
    popup->BuyButtonPrice = RefOf(out.buyLabel);
    const auto self = RefOf(popup);
    out.buy->OnClick().AddListener([self] {
        if (self) self->OnBuyPressed();
    });
    out.watch->OnClick().AddListener([self] {
        if (self) self->OnWatchPressed();
    });
    out.getMoney->OnClick().AddListener([self] {
        if (self) self->OnGetMoneyPressed();
    });
    out.close->OnClick().AddListener([self] {
        if (self) self->OnHidePressed();
    });
    return out;
}

Cube::Popups::TimesUp::TimesUpPopup* BuildTimesUpPopup(const SceneOverlays& overlays, const PopupKit& kit,
                                                       const PopupIcons& icons) {
    if (!overlays.popups || !overlays.popupRoot) return nullptr;
    const PopupFrameParts frame = BuildPopupFrame("TimesUpPopup", overlays.popupRoot, kit, kOfferCard);
    auto* popup = frame.layer->AddComponent<Cube::Popups::TimesUp::TimesUpPopup>();
    engine::Transform* c = frame.card->GetTransform();
    Heading(c, "Time is up!", 380.0f);
    Picture(c, icons.clock, 190.0f, 200.0f);
    // Starts empty because the popup holds the label in Description and can write the text when it
    // has one.
    engine::ui::Text* description = CreateLabel("Description", c, "", 60.0f, {800.0f, 90.0f}, {0.0f, 20.0f});
    description->SetColor(KitInk);
    popup->Description = RefOf(description);
    // The result can be dropped: the popup already holds references to the buttons and the clicks
    // are wired inside.
    BuildOfferButtons(kit, frame.card, popup, 1000);
    overlays.popups->AddPopup(popup);
    return popup;
}

// The icons parameter is unnamed because this card has no picture; it keeps the call in line with
// the other builders.
Cube::Popups::Lose::LosePopup* BuildLosePopup(const SceneOverlays& overlays, const PopupKit& kit,
                                              const PopupIcons&) {
    if (!overlays.popups || !overlays.popupRoot) return nullptr;
    const PopupFrameParts frame = BuildPopupFrame("LosePopup", overlays.popupRoot, kit, kOfferCard);
    auto* popup = frame.layer->AddComponent<Cube::Popups::Lose::LosePopup>();
    engine::Transform* c = frame.card->GetTransform();
    Heading(c, "Level failed", 380.0f);
    // No reference to this label is given to the popup, so its wording is fixed here.
    engine::ui::Text* offer =
        CreateLabel("Offer", c, "Continue where you stopped?", 52.0f, {800.0f, 160.0f}, {0.0f, 160.0f});
    offer->SetColor(KitInk);
    BuildOfferButtons(kit, frame.card, popup, 1000);
    overlays.popups->AddPopup(popup);
    return popup;
}

Cube::Popups::Revive::RevivePopup* BuildRevivePopup(const SceneOverlays& overlays, const PopupKit& kit,
                                                    const PopupIcons& icons, int seconds) {
    if (!overlays.popups || !overlays.popupRoot) return nullptr;
    const PopupFrameParts frame = BuildPopupFrame("RevivePopup", overlays.popupRoot, kit, {900, 900});
    auto* popup = frame.layer->AddComponent<Cube::Popups::Revive::RevivePopup>();
    // The same value sets the popup's time and the first number shown, so the two agree from the
    // start: with 5, Time is 5 and the counter reads "5".
    popup->Time = seconds;
    engine::Transform* c = frame.card->GetTransform();
    Heading(c, "Revive?", 330.0f);
    Picture(c, icons.clockFace, 90.0f, 300.0f);
    // Shares the clock face's centre at y 90 and is created after it, so the number is drawn on
    // top of the face. Counter refers to the label only; a change must go through SetKitText, or
    // the shadow keeps the old number.
    popup->Counter = RefOf(kit.Number("Counter", c, std::to_string(seconds), 150, {220, 170}, {0.0f, 90.0f},
                                      AnchorCentre, KitInk));
    // This is the only button the builder adds; unlike the other three popups, no corner close is
    // built here.
    KitButton revive =
        kit.Button("ReviveButton", c, {520, 160}, KitButtonStyle::Orange, "Revive", {0.0f, -280.0f});
    kit.Icon("Video", revive.button->GetTransform(), KitIcon::Video, 80.0f, {-180.0f, 6.0f});
    const auto self = RefOf(popup);
    revive.button->OnClick().AddListener([self] {
        if (self) self->OnRevivePressed();
    });
    overlays.popups->AddPopup(popup);
    return popup;
}

Cube::Popups::WatchVideo::WatchVideoPopup* BuildWatchVideoPopup(const SceneOverlays& overlays,
                                                                const PopupKit& kit,
                                                                const PopupIcons& icons) {
    if (!overlays.popups || !overlays.popupRoot) return nullptr;
    const PopupFrameParts frame = BuildPopupFrame("WatchVideoPopup", overlays.popupRoot, kit, {900, 820});
    auto* popup = frame.layer->AddComponent<Cube::Popups::WatchVideo::WatchVideoPopup>();
    engine::Transform* c = frame.card->GetTransform();
    Heading(c, "Free hint", 290.0f);
    Picture(c, icons.hint, 80.0f, 220.0f);
    KitButton watch =
        kit.Button("WatchButton", c, {520, 160}, KitButtonStyle::Orange, "Watch", {0.0f, -220.0f});
    kit.Icon("Video", watch.button->GetTransform(), KitIcon::Video, 80.0f, {-180.0f, 6.0f});
    // This close button is left active, whereas BuildOfferButtons hides its own. It is wired here
    // to OnClosePressed because this popup does not go through the shared offer code.
    engine::ui::Button* close = BuildCornerClose(kit, frame.card);
    const auto self = RefOf(popup);
    watch.button->OnClick().AddListener([self] {
        if (self) self->OnWatchPressed();
    });
    close->OnClick().AddListener([self] {
        if (self) self->OnClosePressed();
    });
    overlays.popups->AddPopup(popup);
    return popup;
}

}  // namespace game

/*
 * Builds the sticker box popup and the animator that shows its box. BuildStickerBoxPopup lays out
 * the card, the closed and opened pictures, the sticker and a tap area, and binds them to the
 * StickersGettingPopup component. StickerBoxAnimator makes the states that switch those pictures
 * on and off. The two halves meet by object name: the clips address the pictures by paths from the
 * popup's root, where the Animator sits. Clicks on the tap area and the close button go to the
 * component.
 */
#include "game/Scenes/Popups/StickerBoxBuilder.h"

#include <string>

#include "engine/fx/AnimationClip.h"
#include "engine/fx/Animator.h"
#include "engine/fx/AnimatorController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/StickersGetting/StickersGettingPopup.h"
#include "game/Scenes/PopupKit.h"
#include "game/Scenes/SceneOverlays.h"
#include "game/Scenes/UiLayout.h"

namespace game {

namespace {

using Popup = Cube::Popups::StickersGettingPopup;

template <class T>
engine::Ref<T> RefOf(T* object) {
    return engine::Ref<T>(object);
}

// Paths below the popup's root.
constexpr const char* ClosedPath = "Box/ClosedBox";
// The paths repeat the object names given in BuildStickerBoxPopup; renaming or reparenting one
// there means changing it here too.
constexpr const char* OpenedPath = "Box/OpenedBox";
constexpr const char* StickerPath = "Box/Sticker";

// Each clip sets the same four tracks, so a state leaves nothing over from the one before.
// `closed`, `opened` and `sticker` are 0 for hidden and 1 for shown, held by a single key at time
// 0; the box's scale is the one track that can move.
std::shared_ptr<engine::AnimationClip> Clip(const char* name, float length, float closed, float opened,
                                            float sticker, std::vector<engine::Keyframe> boxScale) {
    auto clip = std::make_shared<engine::AnimationClip>(name, length);
    clip->AddTrack(engine::AnimationTrack::Active(ClosedPath, {{0.0f, closed}}))
        .AddTrack(engine::AnimationTrack::Active(OpenedPath, {{0.0f, opened}}))
        .AddTrack(engine::AnimationTrack::Active(StickerPath, {{0.0f, sticker}}))
        .AddTrack(engine::AnimationTrack::UniformScale("Box", std::move(boxScale)));
    return clip;
}

}  // namespace

// The open trigger leads to one of two states by the count: 2 stickers go to StickersBoxOpen, 0 to
// StickersBoxOpenEmpty, so the count has to be set before the trigger fires. A negative count
// matches neither and the box stays closed. No transition leads back to the empty state, the one
// that answers the show trigger, so a second showing needs the animator put back into it.
std::shared_ptr<engine::AnimatorController> StickerBoxAnimator() {
    auto controller = std::make_shared<engine::AnimatorController>("StickersBox");
    // The empty state scales the box to 0; Show grows it past full size, to 1.1 at 0.3 s, and
    // settles at 1. Opening without a sticker keeps the scale at 1 and just swaps the pictures.
    controller->AddState(Popup::EmptyState, Clip("Empty", 0.1f, 0, 0, 0, {{0.0f, 0.0f}}))
        .AddState("StickersBoxShow", Clip("Show", 0.4f, 1, 0, 0, {{0.0f, 0.0f}, {0.3f, 1.1f}, {0.4f, 1.0f}}))
        .AddState("StickersBoxOpen", Clip("Open", 0.4f, 0, 1, 1, {{0.0f, 1.0f}, {0.2f, 1.15f}, {0.4f, 1.0f}}))
        .AddState("StickersBoxOpenEmpty", Clip("OpenEmpty", 0.4f, 0, 1, 0, {{0.0f, 1.0f}, {0.4f, 1.0f}}))
        .AddTrigger(Popup::ShowTrigger)
        .AddTrigger(Popup::OpenTrigger)
        .AddInteger(Popup::CountParameter, 0)
        .OnTrigger(Popup::EmptyState, "StickersBoxShow", Popup::ShowTrigger);
    controller->AddTransition({"StickersBoxShow",
                               "StickersBoxOpen",
                               {{engine::AnimatorConditionMode::Trigger, Popup::OpenTrigger, 0},
                                {engine::AnimatorConditionMode::Greater, Popup::CountParameter, 0}}});
    controller->AddTransition({"StickersBoxShow",
                               "StickersBoxOpenEmpty",
                               {{engine::AnimatorConditionMode::Trigger, Popup::OpenTrigger, 0},
                                {engine::AnimatorConditionMode::Equals, Popup::CountParameter, 0}}});
    return controller;
}

StickerBoxObjects BuildStickerBoxPopup(const SceneOverlays& overlays, const PopupKit& kit) {
    StickerBoxObjects out;
    if (!overlays.popups || !overlays.popupRoot) return out;
    engine::ui::RectTransform* root =
        engine::ui::CreateUIObject("StickersGettingPopup", overlays.popupRoot, {1080, 1920});
    root->StretchToParent();
    Popup* popup = root->GetGameObject()->AddComponent<Popup>();
    out.popup = popup;

    engine::ui::Image* card = kit.Panel("Card", root->GetTransform(), {860, 1100}, {0.0f, 0.0f});
    engine::ui::Text* title =
        CreateLabel("Title", card->GetTransform(), "Sticker box", 80.0f, {760, 110}, {0, 440});
    title->SetColor(KitInk);

    // The box and its sticker; the animator drives what shows (paths below the popup's root).
    engine::ui::RectTransform* box = engine::ui::CreateUIObject("Box", root->GetTransform(), {520, 520});
    // The box hangs on the root, not on the card, which is what makes its path "Box" and not
    // "Card/Box".
    Place(box, {0.0f, 20.0f});
    engine::ui::Image* closed = engine::ui::CreateImage("ClosedBox", box->GetTransform(), {420, 420});
    engine::ui::Image* opened = engine::ui::CreateImage("OpenedBox", box->GetTransform(), {420, 420});
    engine::ui::Image* sticker = engine::ui::CreateImage("Sticker", box->GetTransform(), {260, 260});
    // Centred at 170 and 260 high, the sticker reaches from 40 to 300, so it stands 90 units out
    // of the opened box, whose top is at 210.
    Place(sticker, {0.0f, 170.0f});
    // A child of the sticker, so it disappears with it; no clip addresses the stamp itself.
    engine::ui::Image* stamp = engine::ui::CreateImage("New", sticker->GetTransform(), {150, 70}, KitGold);
    Place(stamp, {90.0f, 110.0f});
    engine::ui::Text* stampText = CreateLabel("Text", stamp->GetTransform(), "NEW", 44.0f, {150, 70});
    stampText->SetColor(KitInk);
    for (engine::ui::Image* image : {closed, opened, sticker, stamp}) {
        image->SetPreserveAspect(true);
        // Keeps the pictures from taking the tap meant for the button made next.
        image->SetRaycastTarget(false);
    }

    // The whole box takes the tap that opens it.
    engine::ui::Button* tap = engine::ui::CreateButton("TapToOpen", box->GetTransform(), {520, 520});
    // Alpha 0 hides the button's image but leaves the component in place.
    if (auto* image = tap->GetGameObject()->GetComponent<engine::ui::Image>()) image->SetColor({1, 1, 1, 0});
    out.tapToOpen = tap;
    KitButton close = kit.Button("HideButton", card->GetTransform(), {320, 120}, KitButtonStyle::Blue,
                                 "Close", {0.0f, -430.0f});
    out.close = close.button;

    popup->Stickers = {RefOf(sticker)};
    popup->StickersStampsNew = {RefOf(stamp)};
    popup->ClosedBox = RefOf(closed);
    popup->OpenedBox = RefOf(opened);
    popup->CubeMaterialSettings.ClosedBox1 = "Shop/box_closed";
    popup->CubeMaterialSettings.OpenedBox1 = "Shop/box_opened";
    auto* animator = root->GetGameObject()->AddComponent<engine::Animator>();
    animator->SetController(StickerBoxAnimator());
    // The game is paused under a popup.
    animator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    popup->Animator = RefOf(animator);

    // Both listeners copy this Ref and test it, so a click does nothing when it is empty.
    const auto self = RefOf(popup);
    tap->OnClick().AddListener([self] {
        if (self) self->OnTapToOpenPressed();
    });
    close.button->OnClick().AddListener([self] {
        if (self) self->OnHidePressed();
    });
    overlays.popups->AddPopup(popup);
    return out;
}

}  // namespace game

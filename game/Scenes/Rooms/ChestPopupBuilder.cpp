/*
 * Assembles the gift chest popup as a hidden-to-revealed sequence: the objects are built in the
 * state the opening animation starts from, and the clip then changes them by path and by time. The
 * clip's tracks find the chests and the award by object name, while its events call the popup
 * component on the same object as the animator. Confetti and animator both run on unscaled time.
 * The finished popup is handed to the popups manager last, once its references and handlers are
 * set.
 */
#include "game/Scenes/Rooms/ChestPopupBuilder.h"

#include <string>

#include "engine/fx/AnimationClip.h"
#include "engine/fx/Animator.h"
#include "engine/fx/AnimatorController.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/Popups/Chest/ChestPopup.h"
#include "game/Popups/PopupsManager.h"
#include "game/Scenes/PopupKit.h"
#include "game/Scenes/Rooms/RoomUiSprites.h"
#include "game/Scenes/SceneOverlays.h"

namespace game {

using Cube::Popups::Gift::ChestPopup;

namespace {

// Paths below the popup's layer, as the opening animation's tracks name them.
constexpr const char* kCard = "Card";

// Builds a one-shot burst that waits to be played: it neither starts on awake nor loops, and the
// clip's PlayConfetti event comes at 0.7 s.
engine::ParticleSystem* BuildConfetti(engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create("Confetti", parent);
    auto* confetti = object->AddComponent<engine::ParticleSystem>();
    auto& main = confetti->Main();
    main.useUnscaledTime = true;  // the popup pauses the game
    main.playOnAwake = false;
    main.loop = false;
    main.duration = 1.0f;
    main.startLifetime = engine::MinMaxValue::Range(1.0f, 1.8f);
    main.startSpeed = engine::MinMaxValue::Range(4.0f, 9.0f);
    main.startSize = engine::MinMaxValue::Range(0.2f, 0.45f);
    main.startColor = {1.0f, 0.85f, 0.3f, 1.0f};
    main.maxParticles = 120;
    // No steady stream: the single burst of 80 at time 0 is the whole effect, which stays under
    // the limit of 120 particles.
    confetti->Emission().rateOverTime = 0.0f;
    confetti->Emission().bursts = {{0.0f, 80}};
    // Sorted above the UI, or the popup's own images would cover the particles.
    confetti->Render().sortingLayer = engine::kSortingLayerAboveUI;
    confetti->SetShapeRadius(1.0f);
    return confetti;
}

}  // namespace

// Builds a new controller with one state on each call. The paths start below the object that
// carries the animator, so "Card/ClosedChest" must match the names given in BuildChestPopup;
// renaming an object there detaches its track.
std::shared_ptr<const engine::AnimatorController> ChestOpeningAnimation() {
    using engine::AnimationTrack;
    const std::string closed = std::string(kCard) + "/ClosedChest";
    const std::string opened = std::string(kCard) + "/OpenedChest";
    const std::string award = std::string(kCard) + "/Award";
    auto clip = std::make_shared<engine::AnimationClip>(kChestOpeningState, 1.2f);
    // The shut chest shakes, then the open one takes its place and the award pops up.
    clip->AddTrack(AnimationTrack::UniformScale(
        closed, {{0.0f, 1.0f}, {0.15f, 1.08f}, {0.3f, 0.96f}, {0.45f, 1.08f}, {0.6f, 1.0f}}));
    // The two Active tracks switch at the same key with opposite values: at 0.6 s only the shut
    // chest is on, from 0.7 s only the open one. Move both keys together, or both chests or
    // neither will show for a while.
    clip->AddTrack(AnimationTrack::Active(closed, {{0.0f, 1.0f}, {0.7f, 0.0f}}));
    clip->AddTrack(AnimationTrack::Active(opened, {{0.0f, 0.0f}, {0.7f, 1.0f}}));
    // The award is held at scale 0 until the chest opens at 0.7 s, overshoots to 1.2 at 0.85 s and
    // settles at 1 by 0.95 s. The second zero key is what holds it; without it the award would
    // grow from the start.
    clip->AddTrack(
        AnimationTrack::UniformScale(award, {{0.0f, 0.0f}, {0.7f, 0.0f}, {0.85f, 1.2f}, {0.95f, 1.0f}}));
    // Fired at the same 0.7 s as the chest swap, so this time has to move with those keys.
    clip->AddEvent(engine::AnimationEvent::Call(0.7f, "PlayConfetti", &ChestPopup::PlayConfetti));
    // At 1.0 s the award has already settled (0.95 s) and the clip of 1.2 s is still running. Keep
    // kChestButtonsAt within the clip's length so that the event is reached.
    clip->AddEvent(engine::AnimationEvent::Call(kChestButtonsAt, "ShowButtons", &ChestPopup::ShowButtons));
    auto controller = std::make_shared<engine::AnimatorController>("ChestPopupAnimator");
    controller->AddState(kChestOpeningState, clip);
    return controller;
}

// Builds the layer, the card with its contents, the component and the animator, in that order.
// With the manager or the popup root absent it returns before creating anything, so callers must
// accept null.
ChestPopup* BuildChestPopup(const SceneOverlays& overlays, const PopupKit& kit) {
    if (!overlays.popups || !overlays.popupRoot) return nullptr;
    engine::ui::RectTransform* layer =
        engine::ui::CreateUIObject("ChestPopup", overlays.popupRoot, {1080, 1920});
    // The layer fills its parent whatever the 1080 x 1920 it was created with, while the card
    // keeps its fixed size inside it.
    layer->StretchToParent();
    engine::ui::RectTransform* card = engine::ui::CreateUIObject(kCard, layer->GetTransform(), {900, 1200});
    engine::Transform* c = card->GetTransform();

    engine::ui::Image* wheel =
        engine::ui::CreateImage("Wheel", c, {1000, 1000}, {1, 1, 1, 0.9f}, RoomUiSprite("wheel"));
    Place(wheel, {0.0f, 120.0f});
    // The wheel is decoration, larger than the card's width, and must not take taps.
    wheel->SetRaycastTarget(false);
    engine::ui::Text* title = CreateLabel("Title", c, "Room finished!", 84.0f, {900, 120}, {0.0f, 540.0f});
    title->SetColor(KitWhite);
    engine::ui::Image* closed = engine::ui::CreateImage("ClosedChest", c, {440, 385});
    Place(closed, {0.0f, 120.0f});
    engine::ui::Image* opened = engine::ui::CreateImage("OpenedChest", c, {440, 385});
    // Same place and size as the shut chest, so the swap at 0.7 s does not shift the picture.
    Place(opened, {0.0f, 120.0f});
    // Matches the first key of its Active track, so the open chest is not seen before the
    // animation runs.
    opened->GetGameObject()->SetActive(false);

    engine::ui::RectTransform* award = engine::ui::CreateUIObject("Award", c, {400, 150});
    Place(award, {0.0f, -170.0f});
    engine::ui::Image* icon = engine::ui::CreateImage("AwardIcon", award->GetTransform(), {130, 130});
    Place(icon, {-90.0f, 0.0f});
    icon->SetPreserveAspect(true);
    // "x0" is only a starting text; the popup holds a reference to this label as AwardCount.
    engine::ui::Text* count = kit.Number("AwardCount", award->GetTransform(), "x0", 96.0f, {240, 130},
                                         {80.0f, 0.0f}, AnchorCentre, KitGold);

    KitButton x2 = kit.Button("x2Button", c, {300, 140}, KitButtonStyle::Orange, "x2", {-180.0f, -400.0f});
    kit.Icon("Video", x2.button->GetTransform(), KitIcon::Video, 60.0f, {-90.0f, 0.0f});
    KitButton receive =
        kit.Button("ReceiveButton", c, {300, 140}, KitButtonStyle::Green, "Receive", {180.0f, -400.0f});
    // Both buttons start hidden and wait for the clip's ShowButtons event, so nothing can be
    // pressed while the chest is still opening.
    x2.button->GetGameObject()->SetActive(false);
    receive.button->GetGameObject()->SetActive(false);

    auto* popup = layer->GetGameObject()->AddComponent<ChestPopup>();
    popup->Wheel = engine::Ref<engine::ui::Image>(wheel);
    popup->ClosedChest = engine::Ref<engine::ui::Image>(closed);
    popup->OpenedChest = engine::Ref<engine::ui::Image>(opened);
    popup->AwardIcon = engine::Ref<engine::ui::Image>(icon);
    popup->AwardCount = engine::Ref<engine::ui::Text>(count);
    popup->x2Btn = engine::Ref<engine::ui::Button>(x2.button);
    popup->ReceiveBtn = engine::Ref<engine::ui::Button>(receive.button);
    popup->Confetti = engine::Ref<engine::ParticleSystem>(BuildConfetti(layer->GetTransform()));
    // The handlers hold a Ref and test it on each press, so a press does nothing once the popup is
    // no longer there.
    const engine::Ref<ChestPopup> self(popup);
    x2.button->OnClick().AddListener([self] {
        if (self) self->On2XPressed();
    });
    receive.button->OnClick().AddListener([self] {
        if (self) self->OnReceivePressed();
    });

    // Each showing enables the animator, which plays the opening from its start.
    auto* animator = layer->GetGameObject()->AddComponent<engine::Animator>();
    // The popup pauses the game, so on scaled time the clip would stand still and its events, the
    // buttons' appearance among them, would not come.
    animator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    animator->SetController(ChestOpeningAnimation());

    overlays.popups->AddPopup(popup);
    return popup;
}

}  // namespace game

/*
 * Builds the sticker album popup as a tree under the popup root and fills in the popup component's
 * references along the way. The layer's children are created in drawing order: card, coin bank,
 * video container, then blocker, so later ones cover earlier ones. The badges, the replay button,
 * the video container and the blocker are switched off here and stay reachable through references
 * kept on the popup or its counters. The clicks are bound and the popup is added to its manager at
 * the end, once those references are set.
 */
#include "game/Scenes/Popups/AlbumPopupBuilder.h"

#include <string>

#include "engine/fx/VideoPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/Helps/CounterContainer.h"
#include "game/Helps/ThrowObjects.h"
#include "game/Popups/Album/StickersAlbumPopup.h"
#include "game/Popups/Album/VideoSurface.h"
#include "game/Popups/PopupsManager.h"
#include "game/Scenes/AlbumPagePrefabs.h"
#include "game/Scenes/PopupKit.h"
#include "game/Scenes/SceneOverlays.h"
#include "game/Scenes/UiLayout.h"

namespace game {

namespace {

using Cube::Popups::StickersAlbumPopup;

constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec4 kBadgeRed{0.9f, 0.24f, 0.22f, 1.0f};

// The listener keeps a Ref and a pointer to the member function, and tests the Ref at each click,
// so a click after the popup is gone does nothing.
void Bind(engine::ui::Button* button, StickersAlbumPopup* popup, void (StickersAlbumPopup::*handler)()) {
    button->OnClick().AddListener([self = engine::Ref<StickersAlbumPopup>(popup), handler] {
        if (self) (self.Get()->*handler)();
    });
}

// Anchors on the parent's opposite corners with a zero size delta make the rectangle exactly as
// large as its parent. The 1080 by 1920 given at creation therefore no longer sets the size, and
// the layer follows other screen shapes.
void Stretch(engine::ui::RectTransform* rect) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
}

// A red badge with the unread count on the corner of a page button.
Helps::CounterContainer* BuildCounter(const PopupKit& kit, engine::Transform* button,
                                      const std::string& name) {
    engine::ui::Image* badge = engine::ui::CreateImage(name, button, {76, 76}, kBadgeRed);
    // The badge overlaps the button, so it must let taps through to it.
    badge->SetRaycastTarget(false);
    Place(badge, {-8.0f, -8.0f}, kTopRight);
    auto* counter = badge->GetGameObject()->AddComponent<Helps::CounterContainer>();
    engine::ui::Text* number = kit.Number("Count", badge->GetTransform(), "0", 44, {76, 60});
    counter->Counter = engine::Ref<engine::ui::Text>(number);
    // The number is a child of the badge, so this one switch hides both until the badge is
    // activated.
    badge->GetGameObject()->SetActive(false);
    return counter;
}

}  // namespace

AlbumPopupObjects BuildAlbumPopup(const SceneOverlays& overlays, const PopupKit& kit) {
    AlbumPopupObjects out;
    // Without the manager or the root nothing is created, so callers must expect each pointer in
    // the result to be null.
    if (!overlays.popups || !overlays.popupRoot) return out;
    RegisterAlbumPagePrefabs();

    engine::ui::RectTransform* root =
        engine::ui::CreateUIObject("StickersAlbumPopup", overlays.popupRoot, {1080, 1920});
    Stretch(root);
    engine::Transform* layer = root->GetTransform();
    // The component sits on the root object, the parent of everything built below, so switching
    // that object on or off covers the whole popup.
    auto* popup = root->GetGameObject()->AddComponent<StickersAlbumPopup>();
    out.popup = popup;
    // Overshoots a little, then settles: a sticker pops onto its slot.
    popup->AppearAnimationCurve = engine::AnimationCurve(
        {{0.0f, 0.0f, 0.0f, 3.0f}, {0.7f, 1.15f, 0.0f, 0.0f}, {1.0f, 1.0f, -0.5f, 0.0f}});

    engine::ui::Image* card = kit.Panel("Card", layer, {1000, 1580}, {0.0f, -40.0f});
    engine::Transform* c = card->GetTransform();
    engine::ui::Text* title = CreateLabel("Title", c, "Sticker Album", 72.0f, {700, 100}, {0.0f, 715.0f});
    title->SetColor(KitInk);

    // The pages sit in the middle; a page slides far out of the card, where it is not drawn on screen.
    engine::ui::RectTransform* pages = engine::ui::CreateUIObject("PageContainer", c, {900, 1060});
    // The container spans y -440 to 620 on the card. That fits between the reward well, whose top
    // is at -465, and the title, whose bottom is at 665; a taller page area would run into one of
    // them.
    Place(pages, {0.0f, 90.0f});
    popup->PageContainer = engine::Ref<engine::Transform>(pages->GetTransform());

    // The album's reward under the page: its caption, the amount and the replay button.
    engine::ui::Image* rewardWell =
        kit.Panel("RewardWell", c, {860, 130}, {0.0f, -530.0f}, AnchorCentre, true);
    engine::Transform* w = rewardWell->GetTransform();
    engine::ui::Text* caption =
        CreateLabel("CompleteRewardText", w, "Album reward:", 46.0f, {460, 80}, {-150.0f, 0.0f});
    caption->SetColor(KitInk);
    kit.Icon("RewardCoin", w, KitIcon::Coin, 80.0f, {140.0f, 2.0f});
    engine::ui::Text* reward = kit.Number("RewardTMP", w, "$0", 64, {240, 100}, {290.0f, 0.0f});
    // The button spans x -150 to 150 in the well, over the end of the caption and part of the
    // coin, so it must start hidden to keep the reward line readable.
    KitButton replay =
        kit.Button("PlayVideoButton", w, {300, 110}, KitButtonStyle::Orange, "Replay", {0.0f, 0.0f});
    kit.Icon("Video", replay.button->GetTransform(), KitIcon::Video, 64.0f, {-100.0f, 4.0f});
    replay.button->GetGameObject()->SetActive(false);
    popup->RewardTMP = engine::Ref<engine::ui::Text>(reward);
    popup->CompleteRewardText = engine::Ref<engine::ui::Text>(caption);
    // The popup gets the object, which it can switch on and off, while the caller gets the button
    // itself through playVideo.
    popup->PlayVideoButton = engine::Ref<engine::GameObject>(replay.button->GetGameObject());
    out.playVideo = replay.button;

    // The three buttons share one row: Prev ends at x -205, Chests runs from -160 to 160 and Next
    // starts at 205, which leaves gaps of 45. Widening one means moving its neighbours.
    KitButton prev =
        kit.Button("PrevButton", c, {250, 120}, KitButtonStyle::Blue, "Prev", {-330.0f, -680.0f});
    KitButton next =
        kit.Button("NextButton", c, {250, 120}, KitButtonStyle::Green, "Next", {330.0f, -680.0f});
    KitButton chest =
        kit.Button("ChestButton", c, {320, 120}, KitButtonStyle::Orange, "Chests", {0.0f, -680.0f});
    popup->PrevButton = engine::Ref<engine::ui::Button>(prev.button);
    popup->NextButton = engine::Ref<engine::ui::Button>(next.button);
    // Each badge is a child of its page button, so it moves and disappears together with that
    // button.
    popup->CountOfNewStickers = engine::Ref<Helps::CounterContainer>(
        BuildCounter(kit, next.button->GetTransform(), "CountOfNewStickers"));
    popup->CountOfNewStickersPrev = engine::Ref<Helps::CounterContainer>(
        BuildCounter(kit, prev.button->GetTransform(), "CountOfNewStickersPrev"));
    out.prev = prev.button;
    out.next = next.button;
    out.chest = chest.button;

    // Measured from the card's top right corner: a button 110 wide centred 75 in from both edges
    // leaves a margin of 20.
    KitButton close =
        kit.Button("CloseButton", c, {110, 110}, KitButtonStyle::Blue, "X", {-75.0f, -75.0f}, kTopRight);
    out.close = close.button;

    // The coin bank over the card's top edge: the coins of every pay-out fly into it.
    engine::ui::Image* bank = kit.Panel("AllCoins", layer, {380, 120}, {0.0f, -120.0f}, AnchorTop, true);
    engine::ui::Image* bankCoin =
        kit.Icon("BankCoin", bank->GetTransform(), KitIcon::Coin, 96.0f, {-120.0f, 4.0f});
    engine::ui::Text* bankText =
        kit.Number("BankCount", bank->GetTransform(), "$0", 64, {240, 100}, {40.0f, 0.0f});
    // The bank's own coin is both the sample and the target of the flights, and the popup root is
    // their layer, so the coins are not confined to the small bank panel.
    auto* allCoins = bank->GetGameObject()->AddComponent<Helps::ThrowObjects>();
    allCoins->CountThrowStars = 4;
    allCoins->PointTo = engine::Ref<engine::Transform>(bankCoin->GetTransform());
    allCoins->ObjectSample = engine::Ref<engine::Transform>(bankCoin->GetTransform());
    allCoins->AnimationLayer = engine::Ref<engine::ui::RectTransform>(root);
    popup->AllCoins = engine::Ref<Helps::ThrowObjects>(allCoins);
    popup->BankCountText = engine::Ref<engine::ui::Text>(bankText);

    // The album's video over the card; the player shows its frames on the surface.
    engine::ui::Image* videoBack = engine::ui::CreateImage("VideoContainer", layer, {1080, 1920}, KitDim);
    Stretch(videoBack->GetRectTransform());
    engine::ui::Image* screen =
        engine::ui::CreateImage("VideoSurface", videoBack->GetTransform(), {960, 960}, {1, 1, 1, 1});
    screen->SetRaycastTarget(false);
    // The square is only the largest area a video may fill: a 16:9 picture is fitted as 960 by 540
    // instead of being stretched.
    screen->SetPreserveAspect(true);
    auto* player = videoBack->GetGameObject()->AddComponent<engine::VideoPlayer>();
    player->SetLooping(false);
    auto* surface = videoBack->GetGameObject()->AddComponent<Cube::Popups::VideoSurface>();
    surface->Player = engine::Ref<engine::VideoPlayer>(player);
    surface->Surface = engine::Ref<engine::ui::Image>(screen);
    videoBack->GetGameObject()->SetActive(false);
    popup->VideoContainer = engine::Ref<engine::GameObject>(videoBack->GetGameObject());
    popup->Video = engine::Ref<engine::VideoPlayer>(player);

    // Over everything while a cascade or the reward runs; clear, but it takes every tap.
    engine::ui::Image* blocker =
        engine::ui::CreateImage("InteractionBlocker", layer, {1080, 1920}, {0.0f, 0.0f, 0.0f, 0.0f});
    Stretch(blocker->GetRectTransform());
    blocker->GetGameObject()->SetActive(false);
    popup->InteractionBlocker = engine::Ref<engine::GameObject>(blocker->GetGameObject());

    Bind(close.button, popup, &StickersAlbumPopup::OnHidePressed);
    Bind(next.button, popup, &StickersAlbumPopup::OnNextPagePressed);
    Bind(prev.button, popup, &StickersAlbumPopup::OnPrevPagePressed);
    Bind(chest.button, popup, &StickersAlbumPopup::OnShowChestPressed);
    Bind(replay.button, popup, &StickersAlbumPopup::OnPlayVideoClicked);
    // Comes last so that the manager receives a popup whose references and click handlers are
    // already in place.
    overlays.popups->AddPopup(popup);
    return out;
}

}  // namespace game

/*
 * Builds the chest shop under the popup layer: one card with a coin bar, three chest rows and a
 * close button, followed by the sticker box popup. The widgets are created first, and references
 * to them are stored in the ShopChestPopup component, which gets the presses and the changing
 * texts. The spawn points, coin flight and effects come next, then the click listeners, and the
 * finished popup is listed with the manager last. The returned struct hands the caller plain
 * pointers to the popups and a few of their buttons.
 */
#include "game/Scenes/Popups/ShopPopupsBuilder.h"

#include <filesystem>
#include <memory>
#include <string>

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
#include "game/Helps/ThrowObjects.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Shop/ChestSpawnPoint.h"
#include "game/Popups/Shop/ShopChestPopup.h"
#include "game/Scenes/PopupKit.h"
#include "game/Scenes/Popups/StickerBoxBuilder.h"
#include "game/Scenes/SceneOverlays.h"
#include "game/Scenes/StickerCardPrefabs.h"
#include "game/Scenes/UiLayout.h"

namespace game {

namespace {

using Cube::Popups::Shop::ShopChestPopup;
using DataModel::StickerSource;

// Wraps a plain pointer in the engine's Ref, with T deduced from the argument. The click listeners
// capture such a Ref and test it before each call.
template <class T>
engine::Ref<T> RefOf(T* object) {
    return engine::Ref<T>(object);
}

// Loads a chest's picture from the Shop folder of the content directory, so "chest_big" becomes
// sprites/Shop/chest_big.png. A file that can't be read is no reason to stop: the warning names
// the path and the error, and the null result leaves the row with an image that has no sprite.
std::shared_ptr<engine::Sprite> ChestPicture(const char* name) {
    std::string error;
    const auto file = engine::Paths::ContentDir() / "sprites" / "Shop" / (std::string(name) + ".png");
    auto texture = engine::Texture::LoadFile(file, error);
    if (!texture) {
        engine::Log::Warning("Shop: " + file.string() + " could not be read (" + error +
                             "); drawn in plain colour");
        return nullptr;
    }
    // The texture is moved into the sprite, so the local pointer must not be used after this line.
    return engine::Sprite::Create(std::move(texture), 80.0f);
}

// The two parts of a row that are needed later: the well is the parent for the titles and buy
// buttons, and the picture is what the chest's spawn point follows.
struct ChestRow {
    engine::ui::Image* well = nullptr;
    engine::ui::Image* picture = nullptr;
};

// Builds a chest's panel with its picture on the left. The picture is 230 wide and centred at
// -260, so it spans -375 to -145 in a well that reaches from -410 to 410. The right-hand part
// stays free for the title and the buy button, which the caller adds.
ChestRow BuildRow(const PopupKit& kit, engine::Transform* card, const char* name, const char* picture,
                  float y) {
    ChestRow row;
    row.well = kit.Panel(name, card, {820, 290}, {0.0f, y}, AnchorCentre, true);
    row.picture = engine::ui::CreateImage("Picture", row.well->GetTransform(), {230, 230}, {1, 1, 1, 1},
                                          ChestPicture(picture));
    row.picture->SetPreserveAspect(true);
    // The picture is decoration only, so it must not take the pointer.
    row.picture->SetRaycastTarget(false);
    Place(row.picture, {-260.0f, 0.0f});
    return row;
}

// Puts a title in the upper right of a row. At 460 wide and centred at 120 it starts at -110, just
// clear of the picture's right edge at -145. The offset is fixed, so two titles in one well lie on
// top of each other.
engine::ui::Text* RowTitle(engine::Transform* well, const char* name, const std::string& text) {
    engine::ui::Text* title = CreateLabel(name, well, text, 58.0f, {460, 80}, {120.0f, 70.0f});
    title->SetColor(KitInk);
    return title;
}

// A point in front of the camera under the chest's picture: its sticker rises from there.
Cube::Popups::Shop::ChestAnimationConfig SpawnConfig(StickerSource source, engine::ui::Image* picture,
                                                     float curveHeight) {
    // The source also picks the object's name; a value other than the free or big chest gets the
    // "Epic" ending. The point is created without a parent here and is tied to the picture only
    // through the follow target set below.
    engine::GameObject* point = engine::GameObject::Create(std::string("ChestSpawnPoint") +
                                                           (source == StickerSource::FreeVideoChest ? "Free"
                                                            : source == StickerSource::BigChest     ? "Big"
                                                                                                : "Epic"));
    auto* follow = point->AddComponent<Cube::Popups::Shop::ChestSpawnPoint>();
    follow->Target = RefOf(picture->GetRectTransform());
    Cube::Popups::Shop::ChestAnimationConfig config;
    config.Source = source;
    // The sticker and the particles share one transform, so both start from the same place.
    config.StickerSpawnPoint = RefOf(point->GetTransform());
    config.ParticlesSpawnPoint = RefOf(point->GetTransform());
    config.Stage1CurveHeight = curveHeight;
    return config;
}

}  // namespace

// The popup layer and its manager are both required. If either is missing the function returns
// before creating a single object, and each pointer in the result stays null.
ShopPopupObjects BuildShopPopups(const SceneOverlays& overlays, const PopupKit& kit) {
    ShopPopupObjects out;
    if (!overlays.popups || !overlays.popupRoot) return out;
    engine::ui::RectTransform* root =
        engine::ui::CreateUIObject("ShopChestPopup", overlays.popupRoot, {1080, 1920});
    // Stretched over the whole layer, whatever the size given at creation.
    root->StretchToParent();
    root->GetGameObject()->AddComponent<StickerCardRegistry>();
    ShopChestPopup* shop = root->GetGameObject()->AddComponent<ShopChestPopup>();
    out.shop = shop;

    engine::ui::Image* card = kit.Panel("Card", root->GetTransform(), {920, 1540}, {0.0f, -20.0f});
    engine::Transform* c = card->GetTransform();
    engine::ui::Text* title =
        CreateLabel("Title", c, "Sticker chests", 80.0f, {820.0f, 110.0f}, {0.0f, 660.0f});
    title->SetColor(KitInk);

    engine::ui::Image* bar = kit.Panel("CoinsBar", c, {380, 120}, {0.0f, 530.0f}, AnchorCentre, true);
    engine::ui::Image* barCoin = kit.Icon("Coin", bar->GetTransform(), KitIcon::Coin, 96.0f, {-120.0f, 4.0f});
    shop->HintCoinsBar =
        RefOf(kit.Number("HintCoinsBar", bar->GetTransform(), "$0", 64, {240, 100}, {40.0f, 0.0f}));

    // The free chest: a video opens it, then it cools down with a countdown in place of its title.
    const ChestRow free = BuildRow(kit, c, "FreeChest", "chest_free", 270.0f);
    shop->FreeChestTitle = RefOf(RowTitle(free.well->GetTransform(), "FreeChestTitle", "Free chest"));
    // The countdown sits exactly where the title does, so it starts empty to keep the two texts
    // from showing through each other.
    shop->FreeChestCooldown = RefOf(RowTitle(free.well->GetTransform(), "FreeChestCooldown", ""));
    constexpr glm::vec2 buySize{340, 130};
    KitButton video = kit.Button("VideoBuyButton", free.well->GetTransform(), buySize, KitButtonStyle::Orange,
                                 "Open", {150.0f, -55.0f});
    // The caption moves right of the video badge, its shadow with it.
    PlaceKitText(video.label, {40.0f, buySize.y * KitLabelLift});
    shop->ItemByAdsItem =
        RefOf(kit.Icon("ItemByAdsItem", video.button->GetTransform(), KitIcon::Video, 76.0f, {-105.0f, 6.0f})
                  ->GetGameObject());
    shop->VideoBuyButton = RefOf(video.button);

    // The rows are 310 apart (270, -40, -350) and 290 high, which leaves a gap of 20 between them.
    // A change to the height in BuildRow needs new positions here.
    const ChestRow big = BuildRow(kit, c, "BigChest", "chest_big", -40.0f);
    RowTitle(big.well->GetTransform(), "Title", "Big chest");
    KitButton bigBuy = kit.Button("BigBuyButton", big.well->GetTransform(), buySize, KitButtonStyle::Green,
                                  "$0", {150.0f, -55.0f}, AnchorCentre, true);
    shop->BigBuyButton = RefOf(bigBuy.button);
    // The price is the button's own label, so the popup can rewrite it without knowing how the
    // button is put together. "$0" is only the starting text.
    shop->BigChestLabel = RefOf(bigBuy.label);

    const ChestRow epic = BuildRow(kit, c, "EpicChest", "chest_epic", -350.0f);
    RowTitle(epic.well->GetTransform(), "Title", "Epic chest");
    KitButton epicBuy = kit.Button("EpicBuyButton", epic.well->GetTransform(), buySize, KitButtonStyle::Green,
                                   "$0", {150.0f, -55.0f}, AnchorCentre, true);
    shop->EpicBuyButton = RefOf(epicBuy.button);
    shop->EpicChestLabel = RefOf(epicBuy.label);

    KitButton close =
        kit.Button("CloseButton", c, {320, 120}, KitButtonStyle::Blue, "Close", {0.0f, -640.0f});
    out.close = close.button;

    // The price flies from the coin bar to the chest's price.
    auto* coins = root->GetGameObject()->AddComponent<Helps::ThrowObjects>();
    // The coin in the bar is the sample for the flight, and the popup's root is its layer. The
    // root is the parent of the card, so a flight isn't confined to the coin bar or to one row.
    coins->ObjectSample = RefOf(barCoin->GetTransform());
    coins->AnimationLayer = RefOf(root);
    shop->CoinTransfer = RefOf(coins);

    // One entry per chest, told apart by its source. Each pairs the source with the picture of its
    // own row, and the curve gets higher from chest to chest: 120, 160, then 200.
    shop->ChestAnimationConfigs = {SpawnConfig(StickerSource::FreeVideoChest, free.picture, 120.0f),
                                   SpawnConfig(StickerSource::BigChest, big.picture, 160.0f),
                                   SpawnConfig(StickerSource::EpicChest, epic.picture, 200.0f)};
    shop->StickerFlyStartVfxPrefab = StickerFlyStartVfx();
    shop->StickerCenterBounceVfxPrefab = StickerCenterBounceVfx();

    // The listeners hold this Ref by value, so they don't depend on the locals of this function,
    // and a press after the popup is gone does nothing.
    const auto self = RefOf(shop);
    video.button->OnClick().AddListener([self] {
        if (self) self->OnFreeVideoChestPressed();
    });
    bigBuy.button->OnClick().AddListener([self] {
        if (self) self->OnBigChestPressed();
    });
    epicBuy.button->OnClick().AddListener([self] {
        if (self) self->OnEpicChestPressed();
    });
    close.button->OnClick().AddListener([self] {
        if (self) self->OnClosePressed();
    });
    // Listed only now, when the references are filled in and the buttons connected, so the manager
    // never gets a half-built shop.
    overlays.popups->AddPopup(shop);

    // The sticker box is a popup of its own with its own builder. Its pointers are copied as they
    // come, so a null from there reaches the caller as null.
    const StickerBoxObjects box = BuildStickerBoxPopup(overlays, kit);
    out.box = box.popup;
    out.tapToOpen = box.tapToOpen;
    out.boxClose = box.close;
    return out;
}

}  // namespace game

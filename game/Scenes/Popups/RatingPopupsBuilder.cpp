/*
 * Builds the three rating popups, each on its own full-screen layer, and registers them with the
 * popup manager. The ladder is the large one: a masked list of rows and a hidden prize panel share
 * one card, and its component receives references to both along with the flag pictures and a
 * factory for award tiles. The other two are the same message card with different component types
 * and texts. Pictures come from one content folder, and a failed read is logged and leaves a null
 * sprite or no entry. Clicks reach the popups through guarded references.
 */
#include "game/Scenes/Popups/RatingPopupsBuilder.h"

#include <filesystem>
#include <map>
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
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Rating/RatingAwardItem.h"
#include "game/Popups/Rating/RatingLadder.h"
#include "game/Popups/Rating/RatingListItem.h"
#include "game/Popups/Rating/RatingPopup.h"
#include "game/Popups/Rating/RatingUnlockedPopup.h"
#include "game/Popups/Rating/ReachedRankPopup.h"
#include "game/Popups/Rating/SelfRatingListItem.h"
#include "game/Scenes/PopupKit.h"
#include "game/Scenes/SceneOverlays.h"
#include "game/Scenes/UiLayout.h"

namespace game {

namespace {

using namespace Cube::Popups::Rating;

constexpr float kRowWidth = 780.0f;
// Taken from the ladder's own constant, so that the rows and the viewport built here keep the same
// slot height as the ladder code.
constexpr float kRowHeight = static_cast<float>(Ladder::RowHeight);
constexpr glm::vec2 kPivotTop{0.5f, 1.0f};
constexpr glm::vec4 kSelfTint{1.0f, 0.9f, 0.55f, 1.0f};
constexpr float kPixelsPerUnit = 100.0f;

template <class T>
engine::Ref<T> RefOf(T* object) {
    return engine::Ref<T>(object);
}

// Takes the name without its extension. A failed read is logged and gives null, so callers must
// either accept an empty sprite or test for it.
std::shared_ptr<engine::Sprite> ReadPicture(const std::string& name) {
    const auto file = engine::Paths::ContentDir() / "sprites" / "Rating" / (name + ".png");
    std::string error;
    auto texture = engine::Texture::LoadFile(file, error);
    if (!texture) {
        engine::Log::Warning("Rating popup: " + file.string() + " could not be read (" + error + ")");
        return nullptr;
    }
    return engine::Sprite::Create(std::move(texture), kPixelsPerUnit);
}

// A full-screen holder for a popup, so the divider under it takes the taps around the card.
engine::ui::RectTransform* ScreenLayer(const std::string& name, engine::Transform* parent) {
    engine::ui::RectTransform* root = engine::ui::CreateUIObject(name, parent, {1080, 1920});
    root->SetAnchorMin({0, 0});
    root->SetAnchorMax({1, 1});
    root->SetSizeDelta({0, 0});
    return root;
}

engine::ui::Text* InkLabel(const std::string& name, engine::Transform* parent, const std::string& text,
                           float size, glm::vec2 box, glm::vec2 offset, glm::vec2 anchor = AnchorCentre) {
    engine::ui::Text* label = CreateLabel(name, parent, text, size, box, offset, anchor);
    label->SetColor(KitInk);
    return label;
}

// A row's flag, place and name; the row's rect has its pivot at `pivot`.
template <class Row>
Row* BuildRow(const PopupKit& kit, const std::string& name, engine::Transform* parent, glm::vec2 pivot,
              bool self) {
    // The panel is 8 lower than its slot, which leaves a gap between neighbouring rows: a slot of
    // 141 holds a panel of 133.
    engine::ui::Image* back =
        kit.Panel(name, parent, {kRowWidth, kRowHeight - 8.0f}, {0, 0}, AnchorTop, !self);
    auto* rect = back->GetRectTransform();
    // Rivals are handled by their top edge and the player's row by its centre, so the same
    // position value means a different place for the two kinds.
    rect->SetPivot(pivot);
    if (self) back->SetTintColor(kSelfTint);
    // The row and its flag are decoration and should not catch taps.
    back->SetRaycastTarget(false);
    engine::Transform* t = back->GetTransform();
    auto* row = back->GetGameObject()->AddComponent<Row>();
    // The place and the name start empty; only the player's row gets its name during the build.
    row->UserPlace = RefOf(InkLabel("Place", t, "", 56.0f, {130, 100}, {-300.0f, 0.0f}));
    engine::ui::Image* flag = engine::ui::CreateImage("Flag", t, {96, 64});
    flag->SetRaycastTarget(false);
    Place(flag, {-170.0f, 0.0f});
    row->FlagIcon = RefOf(flag);
    row->UserName = RefOf(InkLabel("Name", t, "", 52.0f, {440, 100}, {110.0f, 0.0f}));
    return row;
}

// Returns a function that makes one finished award tile under the parent it is given. The pictures
// are read here once and captured as shared pointers, so making a tile reads no files and the
// sprites live as long as the factory does.
engine::PrefabFactory AwardTileFactory(const PopupKit& kit) {
    auto coin = kit.Sprite(KitIcon::Coin);
    auto hint = ReadPicture("hint");
    auto undo = ReadPicture("undo");
    // The kit is a value the factory keeps; tiles are made long after the scene was built.
    return [kit, coin, hint, undo](engine::Transform* parent) -> engine::GameObject* {
        engine::ui::Image* tile = kit.Panel("Award", parent, {220, 240}, {0, 0}, AnchorCentre, true);
        auto* item = tile->GetGameObject()->AddComponent<Popups::Victory::RatingAwardItem>();
        engine::ui::Image* icon = engine::ui::CreateImage("Icon", tile->GetTransform(), {110, 110});
        icon->SetRaycastTarget(false);
        Place(icon, {0.0f, 30.0f});
        item->Icon = RefOf(icon);
        item->Count = RefOf(kit.Number("Count", tile->GetTransform(), "", 60, {200, 80}, {0.0f, -70.0f},
                                       AnchorCentre, KitInk));
        // Every tile gets all three pictures, whichever award it will show; the icon image itself
        // is created without one. The undo picture goes into `UncoverSprite`.
        item->CoinSprite = coin;
        item->HintSprite = hint;
        item->UncoverSprite = undo;
        return tile->GetGameObject();
    };
}

// Every flag picture of the folder, by its file name (the names the configuration's `Flags` use).
std::map<std::string, std::shared_ptr<engine::Sprite>> ReadFlags() {
    std::map<std::string, std::shared_ptr<engine::Sprite>> flags;
    std::error_code error;
    const auto folder = engine::Paths::ContentDir() / "sprites" / "Rating";
    // With the error code passed in, a folder that cannot be opened gives an empty range instead
    // of an exception, and the empty map then leads to the warning below.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string stem = entry.path().stem().string();
        // The search from position 0 is a prefix test: a file "flag_xx.png" is kept under the key
        // "flag_xx", while "self_flag.png" in the same folder is passed over. A flag that fails to
        // load gets no entry, so the map holds no null sprites.
        if (entry.path().extension() == ".png" && stem.rfind("flag_", 0) == 0)
            if (auto sprite = ReadPicture(stem)) flags[stem] = std::move(sprite);
    }
    if (flags.empty()) engine::Log::Warning("Rating popup: no flag pictures in " + folder.string());
    return flags;
}

// Returns the popup and also writes the viewport and both Continue buttons into `out`. It uses the
// overlay pointers unchecked, so the caller must have tested them.
RatingPopup* BuildLadder(const SceneOverlays& overlays, const PopupKit& kit, RatingPopupsObjects& out) {
    engine::ui::RectTransform* root = ScreenLayer("RatingPopup", overlays.popupRoot);
    auto* popup = root->GetGameObject()->AddComponent<RatingPopup>();
    popup->FlagSprites = ReadFlags();

    engine::ui::Image* card = kit.Panel("Card", root->GetTransform(), {900, 1400}, {0.0f, -40.0f});
    engine::Transform* c = card->GetTransform();
    InkLabel("Title", c, "Rating", 84.0f, {800, 120}, {0.0f, 600.0f});
    engine::ui::Text* timer = InkLabel("Timer", c, "", 52.0f, {600, 80}, {0.0f, 510.0f});
    popup->TimerText = RefOf(timer);

    // The ladder: six slots of 141 under a mask; rows above and below it exist and are clipped.
    engine::ui::RectTransform* panel = engine::ui::CreateUIObject("RatingPanel", c, {900, 1100});
    Place(panel, {0.0f, -20.0f});
    // Six slots of 141 make the window 846 high; the width of 820 leaves 20 on either side of the
    // 780-wide rows.
    engine::ui::Image* viewport = kit.Panel("Viewport", panel->GetTransform(), {820, 6 * kRowHeight},
                                            {0.0f, 40.0f}, AnchorCentre, true);
    viewport->GetGameObject()->AddComponent<engine::ui::Mask>();
    engine::Transform* v = viewport->GetTransform();
    // There are more rivals than slots, so some rows can lie outside the window. They are stored
    // in creation order: "Rival1" is item 0. All of them are created at the same offset.
    for (int i = 0; i < RatingRivalRows; ++i)
        popup->ratingItems.emplace_back(
            BuildRow<RatingListItem>(kit, "Rival" + std::to_string(i + 1), v, kPivotTop, false));
    auto* self = BuildRow<SelfRatingListItem>(kit, "Self", v, AnchorCentre, true);
    self->UserName->SetText("You");
    // The player's flag is a picture of its own, not one from the flag map; if it cannot be read,
    // the image is given a null sprite.
    self->FlagIcon->SetSprite(ReadPicture("self_flag"));
    popup->selfItem = RefOf(self);
    KitButton ladderContinue = kit.Button("ContinueButton", panel->GetTransform(), {460, 150},
                                          KitButtonStyle::Green, "Continue", {0.0f, -500.0f});

    // The prize panel; its award tile is made by a factory, so clearing the container cannot lose it.
    engine::ui::RectTransform* prize = engine::ui::CreateUIObject("PrizePanel", c, {900, 1100});
    Place(prize, {0.0f, -20.0f});
    InkLabel("PrizeTitle", prize->GetTransform(), "First place!", 76.0f, {800, 110}, {0.0f, 300.0f});
    engine::ui::RectTransform* awards =
        engine::ui::CreateUIObject("AwardsContainer", prize->GetTransform(), {820, 260});
    Place(awards, {0.0f, 40.0f});
    auto* layout = awards->GetGameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->SetSpacing(30.0f);
    // With child control and forced expansion off, the tiles keep their own 220 by 240 size and
    // the group only places them. Three tiles take 3 * 220 + 2 * 30 = 720 of the container's 820;
    // a fourth would need 970.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    KitButton prizeContinue = kit.Button("PrizeContinueButton", prize->GetTransform(), {460, 150},
                                         KitButtonStyle::Green, "Continue", {0.0f, -500.0f});
    // The prize panel has the same size and position as the ladder panel, so it starts hidden to
    // leave only the ladder in view.
    prize->GetGameObject()->SetActive(false);

    popup->RatingPanel = RefOf(panel->GetGameObject());
    popup->PrizePanel = RefOf(prize->GetGameObject());
    popup->AwardsContainer = RefOf(awards->GetTransform());
    popup->AwardSample = AwardTileFactory(kit);

    // Both Continue buttons call the same handler without an argument, so the popup has to know
    // from its own state which panel is showing.
    const auto ref = RefOf(popup);
    for (engine::ui::Button* b : {ladderContinue.button, prizeContinue.button})
        b->OnClick().AddListener([ref] {
            if (ref) ref->OnContinuePressed();
        });
    out.viewport = viewport->GetRectTransform();
    out.ladderContinue = ladderContinue.button;
    out.prizeContinue = prizeContinue.button;
    // Registered after every reference and listener is set, so the manager never receives a
    // half-built ladder.
    overlays.popups->AddPopup(popup);
    return popup;
}

// Builds a card with a title, a text and one Continue button. `P` must be a component type with an
// `OnContinuePressed` method. The button comes back through the reference parameter, because the
// return value is the popup.
template <class P>
P* BuildMessage(const SceneOverlays& overlays, const PopupKit& kit, const std::string& name,
                const std::string& title, const std::string& text, engine::ui::Button*& continueButton) {
    engine::ui::RectTransform* root = ScreenLayer(name, overlays.popupRoot);
    auto* popup = root->GetGameObject()->AddComponent<P>();
    engine::ui::Image* card = kit.Panel("Card", root->GetTransform(), {860, 640});
    InkLabel("Title", card->GetTransform(), title, 80.0f, {780, 120}, {0.0f, 200.0f});
    InkLabel("Text", card->GetTransform(), text, 52.0f, {780, 160}, {0.0f, 40.0f});
    KitButton next = kit.Button("ContinueButton", card->GetTransform(), {460, 150}, KitButtonStyle::Green,
                                "Continue", {0.0f, -190.0f});
    continueButton = next.button;
    next.button->OnClick().AddListener([ref = RefOf(popup)] {
        if (ref) ref->OnContinuePressed();
    });
    overlays.popups->AddPopup(popup);
    return popup;
}

}  // namespace

// The check here covers all three popups, since the helpers use the overlay pointers directly.
// Each builder fills its own fields of `out`, so none depends on the result of another.
RatingPopupsObjects BuildRatingPopups(const SceneOverlays& overlays, const PopupKit& kit) {
    RatingPopupsObjects out;
    if (!overlays.popups || !overlays.popupRoot) return out;
    out.ladder = BuildLadder(overlays, kit, out);
    // The coin text is a fixed string; it is not worked out from the reward that is paid.
    out.reachedRank = BuildMessage<ReachedRankPopup>(overlays, kit, "ReachedRankPopup", "New rank!",
                                                     "+5 coins", out.reachedRankContinue);
    out.unlocked =
        BuildMessage<RatingUnlockedPopup>(overlays, kit, "RatingUnlockedPopup", "Rating",
                                          "The rating is open: climb to first place!", out.unlockedContinue);
    return out;
}

}  // namespace game

/*
 * Builds six small popups, each by its own function and in the same order of steps. A function
 * checks for the popup layer, makes a frame, puts the popup component on the frame's layer and the
 * widgets on its card, connects the buttons to the component's methods and lists the popup with
 * the manager last. The functions share no state, so a scene can call just the ones it needs. Each
 * returns the component, or null when the layer or the manager is missing.
 */
#include "game/Scenes/Popups/SmallPopupsBuilder.h"

#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/Popups/AddHint/AddHintPopup.h"
#include "game/Popups/AddHint/CoinsBadge.h"
#include "game/Popups/Developer/DeveloperPopup.h"
#include "game/Popups/Developer/RoomsDeveloperPopup.h"
#include "game/Popups/GDPR/GDPRPopup.h"
#include "game/Popups/Message/MessagePopup.h"
#include "game/Popups/NotEnoughStar/NotEnoughStarPopup.h"
#include "game/Popups/PopupsManager.h"
#include "game/Scenes/PopupKit.h"
#include "game/Scenes/Popups/FailurePopupsBuilder.h"
#include "game/Scenes/Popups/PopupFrame.h"
#include "game/Scenes/Popups/PopupIcons.h"
#include "game/Scenes/SceneOverlays.h"
#include "game/Scenes/UiLayout.h"

namespace game {

namespace {

// Turns a plain pointer into a Ref, for component fields and for listeners. A null pointer is
// passed on as it is, which BuildDeveloperPopup relies on for missing heads-up display objects.
template <class T>
engine::Ref<T> RefOf(T* object) {
    return engine::Ref<T>(object);
}

// A label in the kit's ink colour, centred across its parent: only the height `y` can be chosen,
// since the sideways offset is fixed at 0.
engine::ui::Text* InkLabel(const std::string& name, engine::Transform* card, const std::string& text,
                           float size, glm::vec2 box, float y) {
    engine::ui::Text* label = CreateLabel(name, card, text, size, box, {0.0f, y});
    label->SetColor(KitInk);
    return label;
}

// Connects a button to a member function of a popup. T is deduced from both the popup and the
// handler, so the two must name the same class. The listener keeps a Ref and its own copy of the
// handler, and a press after the popup is gone is ignored.
template <class T>
void OnClick(engine::ui::Button* button, T* popup, void (T::*handler)()) {
    button->OnClick().AddListener([self = RefOf(popup), handler] {
        if (self) (self.Get()->*handler)();
    });
}

}  // namespace

// Offers more hints or undos: an icon with a count on the card, a coin balance above it and the
// offer buttons below. It is laid out for hints, while the sprites for both cases are stored in
// the popup so that it can switch between them.
Cube::Popups::AddHint::AddHintPopup* BuildAddHintPopup(const SceneOverlays& overlays, const PopupKit& kit,
                                                       const PopupIcons& icons) {
    // Checked before anything is created, so a null result leaves no stray objects behind. The
    // other builders begin with the same test.
    if (!overlays.popups || !overlays.popupRoot) return nullptr;
    const PopupFrameParts frame = BuildPopupFrame("AddHintPopup", overlays.popupRoot, kit, {900, 1000});
    auto* popup = frame.layer->AddComponent<Cube::Popups::AddHint::AddHintPopup>();
    engine::Transform* c = frame.card->GetTransform();
    InkLabel("Title", c, "Need help?", 84.0f, {800.0f, 110.0f}, 380.0f);
    engine::ui::Image* icon = engine::ui::CreateImage("HintIcon", c, {200, 200}, {1, 1, 1, 1}, icons.hint);
    // The icon must not catch the pointer, as it is only a picture.
    icon->SetRaycastTarget(false);
    Place(icon, {-60.0f, 170.0f});
    popup->HintIcon = RefOf(icon);
    popup->HintCount =
        RefOf(kit.Number("HintCount", c, "x3", 90, {200, 120}, {130.0f, 150.0f}, AnchorCentre, KitInk));
    // Two pairs: the plain pictures for the big icon, and the ones with the video mark for the
    // small icon on the watch button.
    popup->HintSprite = icons.hint;
    popup->UndoSprite = icons.undo;
    popup->WatchHintSprite = icons.hintVideo;
    popup->WatchUndoSprite = icons.undoVideo;

    // The balance badge above the card, below the heads-up display's level title and combo bar.
    engine::ui::Image* badge =
        kit.Panel("CoinsBadge", frame.layer->GetTransform(), {360, 120}, {0.0f, -360.0f}, AnchorTop, true);
    kit.Icon("Coin", badge->GetTransform(), KitIcon::Coin, 90.0f, {-110.0f, 4.0f});
    auto* coins = badge->GetGameObject()->AddComponent<Cube::Popups::AddHint::CoinsBadge>();
    // The component sits on the badge itself and is given the number it has to keep up to date;
    // "0" is just the starting text.
    coins->Coins = RefOf(kit.Number("Coins", badge->GetTransform(), "0", 60, {220, 100}, {40.0f, 0.0f}));

    // These buttons come from the failure popups' builder, so a change there shows up here too.
    // The popup is passed along with the card, and only the watch button is needed afterwards.
    const OfferButtons buttons = BuildOfferButtons(kit, frame.card, popup, 900);
    engine::ui::Image* watchIcon = engine::ui::CreateImage("WatchHintIcon", buttons.watch->GetTransform(),
                                                           {64, 64}, {1, 1, 1, 1}, icons.hintVideo);
    // The icon lies on top of the watch button, so with raycasts left on it would take presses
    // meant for the button.
    watchIcon->SetRaycastTarget(false);
    Place(watchIcon, {130.0f, 0.0f});
    popup->WatchHintIcon = RefOf(watchIcon);
    overlays.popups->AddPopup(popup);
    return popup;
}

// A general popup for a title and a text. Both labels start empty and are handed to the component,
// so the words can be set each time without building the popup again.
Cube::Popups::Message::MessagePopup* BuildMessagePopup(const SceneOverlays& overlays, const PopupKit& kit) {
    using Cube::Popups::Message::MessagePopup;
    if (!overlays.popups || !overlays.popupRoot) return nullptr;
    const PopupFrameParts frame = BuildPopupFrame("MessagePopup", overlays.popupRoot, kit, {900, 700});
    auto* popup = frame.layer->AddComponent<MessagePopup>();
    engine::Transform* c = frame.card->GetTransform();
    popup->Title = RefOf(InkLabel("Title", c, "", 80.0f, {800.0f, 110.0f}, 230.0f));
    popup->Message = RefOf(InkLabel("Message", c, "", 50.0f, {800.0f, 260.0f}, 20.0f));
    OnClick(kit.Button("CloseButton", c, {400, 140}, KitButtonStyle::Blue, "Close", {0.0f, -230.0f}).button,
            popup, &MessagePopup::OnClosePressed);
    overlays.popups->AddPopup(popup);
    return popup;
}

// The consent popup. Its texts are fixed, so no label is stored in the component, and this
// function adds no close button: the card offers Terms, Privacy and Accept.
Cube::Popups::GDPR::GDPRPopup* BuildGDPRPopup(const SceneOverlays& overlays, const PopupKit& kit) {
    using Cube::Popups::GDPR::GDPRPopup;
    if (!overlays.popups || !overlays.popupRoot) return nullptr;
    const PopupFrameParts frame = BuildPopupFrame("GDPRPopup", overlays.popupRoot, kit, {900, 900});
    auto* popup = frame.layer->AddComponent<GDPRPopup>();
    engine::Transform* c = frame.card->GetTransform();
    InkLabel("Title", c, "Your privacy", 80.0f, {800.0f, 110.0f}, 330.0f);
    InkLabel("Text", c, "We use your data to show ads and improve the game. Please accept to go on.", 46.0f,
             {780.0f, 240.0f}, 140.0f);
    OnClick(kit.Button("TermsButton", c, {360, 120}, KitButtonStyle::Blue, "Terms", {-190.0f, -80.0f}).button,
            popup, &GDPRPopup::OnTermsOfService);
    OnClick(
        kit.Button("PrivacyButton", c, {360, 120}, KitButtonStyle::Blue, "Privacy", {190.0f, -80.0f}).button,
        popup, &GDPRPopup::OnPrivacyPolicy);
    OnClick(
        kit.Button("AcceptButton", c, {480, 150}, KitButtonStyle::Green, "Accept", {0.0f, -290.0f}).button,
        popup, &GDPRPopup::OnAccept);
    overlays.popups->AddPopup(popup);
    return popup;
}

// The developer screen: a level field with a jump button and a table of commands. `topBar` and
// `hintCombo` may be null; the popup then holds an empty reference for that object.
Cube::Popups::Developer::DeveloperPopup* BuildDeveloperPopup(const SceneOverlays& overlays,
                                                             const PopupKit& kit, engine::GameObject* topBar,
                                                             engine::GameObject* hintCombo) {
    using Cube::Popups::Developer::DeveloperPopup;
    if (!overlays.popups || !overlays.popupRoot) return nullptr;
    const PopupFrameParts frame = BuildPopupFrame("DeveloperPopup", overlays.popupRoot, kit, {900, 1400});
    auto* popup = frame.layer->AddComponent<DeveloperPopup>();
    engine::Transform* c = frame.card->GetTransform();
    InkLabel("Title", c, "Developer", 80.0f, {800.0f, 110.0f}, 600.0f);
    // Returns the object's canvas group and adds one only if there is none yet, so an object that
    // already has a group keeps it with its settings.
    auto group = [](engine::GameObject* object) -> engine::ui::CanvasGroup* {
        if (!object) return nullptr;
        auto* existing = object->GetComponent<engine::ui::CanvasGroup>();
        return existing ? existing : object->AddComponent<engine::ui::CanvasGroup>();
    };
    popup->TopBar = RefOf(group(topBar));
    popup->HintCombo = RefOf(group(hintCombo));

    engine::ui::Image* fieldBack =
        kit.Panel("LevelField", c, {380, 120}, {-200.0f, 440.0f}, AnchorCentre, true);
    // The input field is a component on the panel's own object, and the label inside the panel
    // shows what is typed. The label has to exist before it can be set as the text component.
    auto* field = fieldBack->GetGameObject()->AddComponent<engine::ui::InputField>();
    engine::ui::Text* fieldText =
        InkLabel("Text", fieldBack->GetTransform(), "", 60.0f, {340.0f, 100.0f}, 0.0f);
    field->SetTextComponent(fieldText);
    // Six characters at most: "123456" still fits, a seventh is refused.
    field->SetCharacterLimit(6);
    popup->levelField = RefOf(field);
    OnClick(kit.Button("JumpButton", c, {340, 120}, KitButtonStyle::Green, "Jump", {200.0f, 440.0f}).button,
            popup, &DeveloperPopup::OnJumpLevelPressed);

    // One button of the table: object name, caption, the method it calls and its place on the
    // card.
    struct Row {
        const char* name;
        const char* label;
        void (DeveloperPopup::*handler)();
        glm::vec2 at;
    };
    // Two columns at -200 and 200 with buttons 360 wide leave 40 between them, as the inner edges
    // are at -20 and 20. The rows step down by 160, from 270 to -210, so buttons 120 high also
    // keep a gap of 40. A new command needs only a new line with a free place.
    const Row rows[] = {
        {"PrevLevelButton", "Prev level", &DeveloperPopup::OnPrevLevelPressed, {-200.0f, 270.0f}},
        {"NextLevelButton", "Next level", &DeveloperPopup::OnNextLevelPressed, {200.0f, 270.0f}},
        {"HideUIButton", "Hide UI", &DeveloperPopup::OnHideUIPressed, {-200.0f, 110.0f}},
        {"ShowUIButton", "Show UI", &DeveloperPopup::OnShowUIPressed, {200.0f, 110.0f}},
        {"AllStickersButton", "All stickers", &DeveloperPopup::GiveAllStickers, {0.0f, -50.0f}},
        {"UserNewButton", "User new", &DeveloperPopup::SetUserIsNew, {-200.0f, -210.0f}},
        {"UserOldButton", "User old", &DeveloperPopup::SetUserIsOld, {200.0f, -210.0f}},
        {"CloseButton", "Close", &DeveloperPopup::OnHidePressed, {0.0f, -500.0f}},
    };
    // The listener copies the handler out of the row, so the table may go away when this function
    // returns.
    for (const Row& row : rows)
        OnClick(kit.Button(row.name, c, {360, 120}, KitButtonStyle::Blue, row.label, row.at).button, popup,
                row.handler);
    overlays.popups->AddPopup(popup);
    return popup;
}

::Popups::NotEnoughStarPopup* BuildNotEnoughStarPopup(const SceneOverlays& overlays, const PopupKit& kit) {
    using ::Popups::NotEnoughStarPopup;
    // The room scene's popups follow the same rule: without the layer and the manager nothing is
    // built.
    if (!overlays.popups || !overlays.popupRoot) return nullptr;
    const PopupFrameParts frame = BuildPopupFrame("NotEnoughStarPopup", overlays.popupRoot, kit, {900, 700});
    auto* popup = frame.layer->AddComponent<NotEnoughStarPopup>();
    engine::Transform* c = frame.card->GetTransform();
    InkLabel("Message", c, "Not enough coins, play levels to earn more", 56.0f, {780.0f, 240.0f}, 120.0f);
    OnClick(kit.Button("PlayButton", c, {460, 150}, KitButtonStyle::Green, "Play", {0.0f, -200.0f}).button,
            popup, &NotEnoughStarPopup::OnPlayPressed);
    // The corner button comes ready-made from a shared helper and is connected like the others.
    // Play and close lead to different methods, so the popup can tell the two answers apart.
    OnClick(BuildCornerClose(kit, frame.card), popup, &NotEnoughStarPopup::OnClosePressed);
    overlays.popups->AddPopup(popup);
    return popup;
}

::Popups::RoomsDeveloperPopup* BuildRoomsDeveloperPopup(const SceneOverlays& overlays, const PopupKit& kit) {
    using ::Popups::RoomsDeveloperPopup;
    if (!overlays.popups || !overlays.popupRoot) return nullptr;
    const PopupFrameParts frame = BuildPopupFrame("RoomsDeveloperPopup", overlays.popupRoot, kit, {900, 500});
    // The room scene's own developer screen, a separate class from the puzzle scene's; it gets a
    // title and a close button here.
    auto* popup = frame.layer->AddComponent<RoomsDeveloperPopup>();
    engine::Transform* c = frame.card->GetTransform();
    InkLabel("Title", c, "Developer", 80.0f, {800.0f, 110.0f}, 120.0f);
    OnClick(kit.Button("CloseButton", c, {400, 140}, KitButtonStyle::Blue, "Close", {0.0f, -120.0f}).button,
            popup, &RoomsDeveloperPopup::HidePressed);
    overlays.popups->AddPopup(popup);
    return popup;
}

}  // namespace game

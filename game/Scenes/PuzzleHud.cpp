/*
 * Builds the heads-up display of the puzzle scene on a canvas of its own: top bar, level title,
 * undo and home buttons, combo bar and hint button. Each helper creates the widgets for one part,
 * adds the component that runs it, hands the widgets to that component and records the result in
 * the PuzzleHud the caller gets back. Most presses go to a method of the part's component, while
 * the home button fires signals on the bus. The combo bar and the hint button share a parent, so
 * they can be faded together.
 */
#include "game/Scenes/PuzzleHud.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/ComboBar/ComboBar.h"
#include "game/CoreGame/TopBar/HintButton.h"
#include "game/CoreGame/TopBar/HomeButton.h"
#include "game/CoreGame/TopBar/TopBar.h"
#include "game/CoreGame/TopBar/UndoButton.h"
#include "game/Loading/LoadingSignals.h"
#include "game/Scenes/HudSprites.h"
#include "game/Scenes/PopupKit.h"
#include "game/Scenes/UiLayout.h"
#include "game/Sounds/Signals/PlaySoundSignal.h"

namespace game {

namespace {

// Anchors are fractions of the parent, from {0, 0} at the bottom left to {1, 1} at the top right.
// Offsets are added to them with y pointing up, so parts pinned to the top have a negative y and
// parts at the bottom a positive one.
constexpr glm::vec2 AnchorTopLeft{0.0f, 1.0f};
constexpr glm::vec2 AnchorBottomLeft{0.0f, 0.0f};
constexpr glm::vec2 AnchorBottom{0.5f, 0.0f};
constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec2 RoundButtonSize{170.0f, 170.0f};
// Drain seconds per combo; entry 0 is never read, and after the last the default holds.
const std::vector<float> ComboTimes{0.0f, 3.0f, 2.5f, 2.0f, 1.5f};
// The table's last index is 4, so a combo of 4 drains in 1.5 seconds and a combo of 5 or more in
// 1.25.
constexpr float ComboDefaultTime = 1.25f;

// Creates an untinted picture from the HUD sprites, placed relative to the middle of its parent
// unless another anchor is given. It also serves for panels and tracks, which therefore let the
// pointer through as well.
engine::ui::Image* CreateIcon(const std::string& name, engine::Transform* parent, const std::string& sprite,
                              glm::vec2 size, glm::vec2 offset, glm::vec2 anchor = AnchorCentre) {
    engine::ui::Image* icon = engine::ui::CreateImage(name, parent, size, White, HudSprite(sprite));
    icon->SetRaycastTarget(false);  // the button under it takes the pointer
    Place(icon, offset, anchor);
    return icon;
}

// A count on a red badge at a button's upper right corner.
engine::ui::Text* CreateBadge(engine::Transform* button, engine::ui::Image*& badge) {
    // The badge goes back through the reference parameter because the callers need both: the text
    // to write the count, and the badge to give its transform to the component.
    badge = CreateIcon("Badge", button, "badge", {76.0f, 76.0f}, {-12.0f, -12.0f}, {1.0f, 1.0f});
    engine::ui::Text* count = CreateLabel("Count", badge->GetTransform(), "", 34.0f, {76.0f, 60.0f});
    count->SetAlignment(engine::TextAnchor::MiddleCenter);
    count->SetColor(White);
    count->SetFont(KitNumberFont);  // digits and "x"
    return count;
}

// The video tag sits in the same upper right corner as the count badge and would overlap it. The
// components get the transforms of both.
engine::ui::Image* CreateVideoTag(engine::Transform* button) {
    return CreateIcon("Ads", button, "video", {78.0f, 52.0f}, {-18.0f, -8.0f}, {1.0f, 1.0f});
}

// Connects a button to a method of its component. The listener holds a Ref, not the plain pointer,
// so a press after the component is gone does nothing.
template <class T>
void OnClick(engine::ui::Button* button, T* component, void (T::*handler)()) {
    button->OnClick().AddListener([self = engine::Ref<T>(component), handler] {
        if (self) (self.Get()->*handler)();
    });
}

// Fills in the top bar, pause button and coin text. The TopBar component is created first because
// the pause button's listener needs it.
void BuildTopBar(engine::Transform* root, PuzzleHud& hud) {
    // Over the whole canvas, so its parts pin to the screen's corners.
    engine::ui::RectTransform* bar = engine::ui::CreateUIObject("TopBar", root);
    bar->StretchToParent();
    hud.topBar = bar->GetGameObject()->AddComponent<Cube::TopBar>();
    engine::Transform* at = bar->GetTransform();

    hud.pauseButton = engine::ui::CreateButton("PauseButton", at, {150.0f, 150.0f}, "", HudSprite("pause"));
    Place(hud.pauseButton, {110.0f, -110.0f}, AnchorTopLeft);
    OnClick(hud.pauseButton, hud.topBar, &Cube::TopBar::OnPausePressed);

    engine::ui::Image* panel =
        CreateIcon("StarsPanel", at, "topbar_panel", {300.0f, 96.0f}, {-180.0f, -110.0f}, {1.0f, 1.0f});
    // The star spans -132 to -48 and the number beside it -40 to 130, so they don't touch and both
    // stay inside the panel's half width of 150. A wider number box would run into the star.
    CreateIcon("Star", panel->GetTransform(), "star", {84.0f, 84.0f}, {-90.0f, 2.0f});
    engine::ui::Text* stars =
        CreateLabel("CoinsText", panel->GetTransform(), "0", 56.0f, {170.0f, 80.0f}, {45.0f, 0.0f});
    stars->SetAlignment(engine::TextAnchor::MiddleCenter);
    stars->SetColor(White);
    stars->SetFont(KitNumberFont);
    hud.topBar->CoinsText = stars;
}

// Stacks a title above a track with its fill. The component is added once the widgets exist and is
// then given them together with the drain times.
void BuildComboBar(engine::Transform* root, PuzzleHud& hud) {
    engine::ui::RectTransform* object = engine::ui::CreateUIObject("ComboBar", root, {520.0f, 110.0f});
    Place(object, {0.0f, -210.0f}, AnchorTop);
    engine::ui::Image* track =
        CreateIcon("Track", object->GetTransform(), "combo_track", {500.0f, 44.0f}, {0.0f, -28.0f});
    // A child of the track with the same size and no offset, so a full bar covers the track
    // exactly.
    engine::ui::Image* fill = CreateIcon("Bar", track->GetTransform(), "combo_fill", {500.0f, 44.0f}, {});
    // The fill amount shows a part of the picture without squeezing it: at 0.5 the left 250 of the
    // 500 units are visible.
    fill->SetType(engine::ui::ImageType::Filled);
    fill->SetFillMethod(engine::ImageFillMethod::Horizontal);
    fill->SetFillOrigin(engine::FillOrigin::Left);
    fill->SetFillAmount(0.0f);  // empty until the first removal
    engine::ui::Text* title =
        CreateLabel("Title", object->GetTransform(), "", 46.0f, {500.0f, 60.0f}, {0.0f, 28.0f});
    title->SetAlignment(engine::TextAnchor::MiddleCenter);  // coloured with the level title, per background
    hud.comboBar = object->GetGameObject()->AddComponent<CoreGame::ComboBar::ComboBar>();
    hud.comboBar->Bar = fill;
    hud.comboBar->Title = title;
    hud.comboBar->times = ComboTimes;
    hud.comboBar->defaultTime = ComboDefaultTime;
}

// Builds the hint button in the lower right corner with its count badge, price and video tag. The
// component lives on the button's own object and decides from the references below what to show.
void BuildHintButton(engine::Transform* root, PuzzleHud& hud) {
    engine::ui::Button* button =
        engine::ui::CreateButton("HintButton", root, RoundButtonSize, "", HudSprite("hint"));
    Place(button, {-150.0f, 150.0f}, AnchorBottomRight);
    engine::Transform* at = button->GetTransform();
    engine::ui::Image* badge = nullptr;
    engine::ui::Text* count = CreateBadge(at, badge);
    engine::ui::Image* price = CreateIcon("Price", at, "badge", {60.0f, 60.0f}, {0.0f, 10.0f}, AnchorBottom);
    price->GetGameObject()->SetActive(false);  // never shown
    engine::ui::Image* ads = CreateVideoTag(at);
    // Set before the component wakes: its first update shows the count at once.
    auto* hint = button->GetGameObject()->AddComponent<Quillo::HintButton>();
    hint->Count = count;
    hint->Badge = badge->GetTransform();
    hint->Price = price->GetTransform();
    hint->Ads = ads->GetTransform();
    hint->LockedSprite = HudSprite("hint_locked");
    // The same sprite the button was created with, so it has its unlocked look until the component
    // changes it.
    hint->UnlockedSprite = HudSprite("hint");
    hud.hintButton = hint;
    OnClick(button, hint, &Quillo::HintButton::OnButtonPressed);
}

// The undo button mirrors the hint button in the lower left corner. It has a count and a video tag
// but no price and no locked sprite, so the component gets fewer references.
void BuildUndoButton(engine::Transform* root, PuzzleHud& hud) {
    engine::ui::Button* button =
        engine::ui::CreateButton("UndoButton", root, RoundButtonSize, "", HudSprite("undo"));
    Place(button, {150.0f, 150.0f}, AnchorBottomLeft);
    engine::Transform* at = button->GetTransform();
    engine::ui::Image* badge = nullptr;
    engine::ui::Text* count = CreateBadge(at, badge);
    engine::ui::Image* ads = CreateVideoTag(at);
    auto* undo = button->GetGameObject()->AddComponent<Cube::UndoButton>();
    undo->Count = count;
    undo->Badge = badge->GetTransform();
    undo->Ads = ads->GetTransform();
    hud.undoButton = undo;
    OnClick(button, undo, &Cube::UndoButton::OnButtonPressed);
}

// Stands to the right of the undo button: centres at 150 and 360 with buttons 170 wide leave 40
// between them. Moving or resizing one means checking the other.
void BuildHomeButton(engine::Transform* root, PuzzleHud& hud) {
    engine::ui::Button* button =
        engine::ui::CreateButton("HomeButton", root, RoundButtonSize, "", HudSprite("home"));
    Place(button, {360.0f, 150.0f}, AnchorBottomLeft);
    engine::ui::Image* badge =
        CreateIcon("Badge", button->GetTransform(), "badge", {52.0f, 52.0f}, {-22.0f, -22.0f}, {1.0f, 1.0f});
    auto* home = button->GetGameObject()->AddComponent<CoreGame::HomeButton>();
    // This badge has no count, so the component gets the object itself and not a text.
    home->Badge = badge->GetGameObject();
    hud.homeButton = home;
    // The press leads to the room scene, with the click every HUD button makes.
    button->OnClick().AddListener([] {
        // The bus is looked up at the moment of the press, not while building, so the listener
        // captures nothing. Without a bus the press has no effect.
        if (SignalBus* bus = Services::SignalBus.get()) {
            // The click is fired before the signal that leads away from this scene.
            bus->Fire(Sounds::Signals::PlaySoundSignal("click"));
            bus->Fire<::Cube::Signals::ShowRoomSceneSignal>();
        }
    });
}

}  // namespace

// Builds the parts from the canvas down. The canvas comes first because its transform is the root
// for the others, and the HintCombo parent must exist before the two parts that go under it. The
// struct is returned by value and holds pointers to the parts.
PuzzleHud BuildPuzzleHud(engine::Scene&) {
    PuzzleHud hud;
    hud.canvas = engine::ui::CreateCanvas("PuzzleCanvas");
    hud.canvas->SetKeepReferenceVisible(true);  // the layout holds in a window of any shape
    engine::Transform* root = hud.canvas->GetTransform();
    BuildTopBar(root, hud);
    // The level title at the top; it takes no taps, which belong to the shape.
    hud.levelTitle =
        CreateLabel("CurrentLevel", root, "Level", 48.0f, {600.0f, 80.0f}, {0.0f, -80.0f}, AnchorTop);
    BuildUndoButton(root, hud);
    BuildHomeButton(root, hud);
    // The hint button and the combo bar fade as one group; over the whole canvas, so each keeps its place.
    engine::ui::RectTransform* hintCombo = engine::ui::CreateUIObject("HintCombo", root);
    hintCombo->StretchToParent();
    // The shared parent is handed out as an object, so a caller can act on the combo bar and the
    // hint button in one go.
    hud.hintCombo = hintCombo->GetGameObject();
    BuildComboBar(hintCombo->GetTransform(), hud);
    BuildHintButton(hintCombo->GetTransform(), hud);
    return hud;
}

}  // namespace game

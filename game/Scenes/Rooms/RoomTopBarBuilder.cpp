/*
 * Builds the top bar and supplies the play button's component in two ways: on a new kit button, or
 * on a button the scene already has. Each component gets a reference to the text it shows, and
 * presses are passed on through checked references. Only the new button gets a press handler here;
 * an attached one keeps the scene's handler.
 */
#include "game/Scenes/Rooms/RoomTopBarBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/CoreRoom/TopBar/PlayButton.h"
#include "game/CoreRoom/TopBar/RoomTopBar.h"
#include "game/Scenes/PopupKit.h"
#include "game/Scenes/Rooms/RoomUiSprites.h"

namespace game {

RoomTopBarParts BuildRoomTopBar(engine::Transform* parent, const PopupKit& kit) {
    RoomTopBarParts parts;
    engine::ui::RectTransform* rect = engine::ui::CreateUIObject("Bar", parent, {1080, 170});
    // Anchored to both top corners, so the width follows the parent: a size delta of 0 across
    // means exactly the parent's width, and 170 is the fixed height. The 1080 given at creation no
    // longer counts.
    rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({0.0f, 170.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    engine::Transform* t = rect->GetTransform();

    // The whole counter is the coins button.
    engine::ui::Button* coins = engine::ui::CreateButton("CoinsButton", t, {340, 110});
    Place(coins, {-300.0f, -30.0f});
    // Tints the button's own image to a translucent black, which makes it the backing behind the
    // coin and the number.
    coins->GetGameObject()->GetComponent<engine::ui::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.35f});
    kit.Icon("Coin", coins->GetTransform(), KitIcon::Coin, 90.0f, {-115.0f, 0.0f});
    engine::ui::Text* count = kit.Number("CoinsCount", coins->GetTransform(), "0", 72.0f, {220, 100},
                                         {40.0f, 0.0f}, AnchorCentre, KitGold);

    engine::ui::Button* settings =
        engine::ui::CreateButton("SettingsButton", t, {120, 120}, {}, RoomUiSprite("settings"));
    Place(settings, {430.0f, -30.0f});

    auto* bar = rect->GetGameObject()->AddComponent<Room::RoomTopBar>();
    bar->CoinsCount = engine::Ref<engine::ui::Text>(count);
    // Both handlers share this reference to the bar and test it on each press, so they do nothing
    // once the bar is gone.
    const engine::Ref<Room::RoomTopBar> self(bar);
    coins->OnClick().AddListener([self] {
        if (self) self->OnCoinsPressed();
    });
    settings->OnClick().AddListener([self] {
        if (self) self->OnSettingsPressed();
    });
    parts.bar = bar;
    parts.rect = rect;
    parts.coins = coins;
    parts.settings = settings;
    return parts;
}

// Gives the new button exactly one press handler: the caller's if there is one, otherwise the
// component's own OnPressed. With a caller's handler OnPressed is not called from here, so that
// handler has to do the whole job.
RoomPlayButtonParts BuildRoomPlayButton(engine::Transform* canvas, const PopupKit& kit,
                                        std::function<void()> onPressed) {
    RoomPlayButtonParts parts;
    // "Level 1" is the starting caption; the component gets the label below and can replace it.
    KitButton button = kit.Button("PlayButton", canvas, {420, 160}, KitButtonStyle::Green, "Level 1",
                                  {kRoomPlayButtonX, kRoomPlayButtonY}, {0.5f, 0.0f});
    auto* play = button.button->GetGameObject()->AddComponent<Room::PlayButton>();
    play->Label = engine::Ref<engine::ui::Text>(button.label);
    if (onPressed) {
        button.button->OnClick().AddListener(std::move(onPressed));
    } else {
        button.button->OnClick().AddListener([self = engine::Ref<Room::PlayButton>(play)] {
            if (self) self->OnPressed();
        });
    }
    parts.play = play;
    parts.button = button.button;
    parts.rect = engine::ui::RectTransform::Of(button.button->GetGameObject());
    return parts;
}

// Adds a component on every call, so call it once for a button. A null button gives null.
Room::PlayButton* AttachPlayButton(engine::ui::Button* button) {
    if (!button) return nullptr;
    auto* play = button->GetGameObject()->AddComponent<Room::PlayButton>();
    // The kit's caption is a "Label" over its "Shadow".
    engine::ui::Text* label = nullptr;
    // The first text found is kept as a fallback and one named "Label" replaces it. With "Shadow"
    // then "Label" the second wins; in the reverse order "Shadow" fails the name test and "Label"
    // stays. Without any text the reference is empty.
    for (auto* text : button->GetGameObject()->GetComponentsInChildren<engine::ui::Text>(true))
        if (!label || text->GetGameObject()->GetName() == "Label") label = text;
    play->Label = engine::Ref<engine::ui::Text>(label);
    return play;
}

}  // namespace game

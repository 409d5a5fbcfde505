#pragma once
// The room scene's top bar (the balance in a coins button, the settings button) and its play button.

#include <functional>

namespace engine {
class Transform;
}
namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui
namespace Room {
class PlayButton;
class RoomTopBar;
}  // namespace Room

namespace game {

class PopupKit;

// Where the play button stands while a room is decorated (anchored to the bottom centre).
inline constexpr float kRoomPlayButtonX = 274.0f;
inline constexpr float kRoomPlayButtonY = 374.0f;

struct RoomTopBarParts {
    Room::RoomTopBar* bar = nullptr;
    engine::ui::RectTransform* rect = nullptr;
    engine::ui::Button* coins = nullptr;
    engine::ui::Button* settings = nullptr;
};

struct RoomPlayButtonParts {
    Room::PlayButton* play = nullptr;
    engine::ui::Button* button = nullptr;
    engine::ui::RectTransform* rect = nullptr;
};

// Along the top edge of `parent` (a full-screen rect).
RoomTopBarParts BuildRoomTopBar(engine::Transform* parent, const PopupKit& kit);

// At its editing place; a press runs `onPressed`, or PlayButton::OnPressed when none is given.
RoomPlayButtonParts BuildRoomPlayButton(engine::Transform* canvas, const PopupKit& kit,
                                        std::function<void()> onPressed = {});

// PlayButton on a button the scene made (its label is the button's text); the press stays the scene's.
Room::PlayButton* AttachPlayButton(engine::ui::Button* button);

}  // namespace game

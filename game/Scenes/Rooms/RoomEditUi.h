#pragma once
// The room scene's colouring UI on its canvas: the colour panel, the top bar's parts in the bar's place, and
// the play button's label (the button itself and its handler are the scene's).

#include "game/Scenes/Rooms/ColorPanelBuilder.h"
#include "game/Scenes/Rooms/RoomTopBarBuilder.h"

namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

namespace game {

class PopupKit;

struct RoomEditUi {
    ColorPanelParts panel;
    RoomTopBarParts topBar;
    Room::PlayButton* play = nullptr;
};

// `canvas` is the canvas root (the panel goes over what is already on it), `topBarPlace` the bar's rect.
RoomEditUi BuildRoomEditUi(engine::Transform* canvas, engine::ui::RectTransform* topBarPlace,
                           engine::ui::Button* playButton, const PopupKit& kit);

}  // namespace game

/*
 * Puts the colouring UI together from its three builders. An absent place, button or canvas leaves
 * that part at its defaults.
 */
#include "game/Scenes/Rooms/RoomEditUi.h"

#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game {

RoomEditUi BuildRoomEditUi(engine::Transform* canvas, engine::ui::RectTransform* topBarPlace,
                           engine::ui::Button* playButton, const PopupKit& kit) {
    RoomEditUi ui;
    if (topBarPlace) ui.topBar = BuildRoomTopBar(topBarPlace->GetTransform(), kit);
    if (playButton) ui.play = AttachPlayButton(playButton);
    // The panel comes last so that it lies over the rest.
    if (canvas) ui.panel = BuildColorPanel(canvas, kit);
    return ui;
}

}  // namespace game

#pragma once
// The room scene's own pictures (content/Resources/RoomUi, drawn by tools/make_room_ui.py).

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace game {

// "edit_point" -> RoomUi/edit_point; null (and an error from the asset manager) when the picture is missing,
// and the image is then drawn in plain colour.
std::shared_ptr<engine::Sprite> RoomUiSprite(const std::string& name);

}  // namespace game

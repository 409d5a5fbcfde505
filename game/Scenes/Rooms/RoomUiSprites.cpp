/*
 * Turns a short picture name into its resource path and loads the sprite from there.
 */
#include "game/Scenes/Rooms/RoomUiSprites.h"

#include "engine/assets/AssetManager.h"
#include "engine/render/Sprite.h"

namespace game {

std::shared_ptr<engine::Sprite> RoomUiSprite(const std::string& name) {
    return engine::Resources::Load<engine::Sprite>("RoomUi/" + name);
}

}  // namespace game

/*
 * Loads a display picture as a sprite by putting the resources folder before its name.
 */
#include "game/Scenes/HudSprites.h"

#include "engine/assets/AssetManager.h"
#include "engine/render/Sprite.h"

namespace game {

std::shared_ptr<engine::Sprite> HudSprite(const std::string& name) {
    return engine::Resources::Load<engine::Sprite>("Hud/" + name);
}

}  // namespace game

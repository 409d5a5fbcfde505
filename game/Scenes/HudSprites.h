#pragma once
// The heads-up display's pictures (content/Resources/Hud, drawn by tools/make_hud_icons.py).

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace game {

// "pause" -> Hud/pause; null (and an error from the asset manager) when the picture is missing.
std::shared_ptr<engine::Sprite> HudSprite(const std::string& name);

}  // namespace game

#pragma once
// The level theme's picture behind the shape.

#include <string>
#include <string_view>

namespace engine {
class SpriteRenderer;
}

namespace Cube {

// Shows content/sprites/Backgrounds/<name>.png on `bg`, scaled to cover the main camera's view at its
// distance. An empty name clears it; a missing picture leaves it empty with a warning tagged `logTag`, and
// the level goes on.
void ShowThemeBackground(engine::SpriteRenderer& bg, const std::string& name, std::string_view logTag);

}  // namespace Cube

#pragma once
// The level theme's picture behind the shape.

#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace Cube {

// Shows content/sprites/Backgrounds/<name>.png on `bg`, scaled to cover the main camera's view at its
// distance. An empty name clears it; a missing picture leaves it empty with a warning tagged `logTag`, and
// the level goes on.
void ShowThemeBackground(engine::SpriteRenderer& bg, const std::string& name, std::string_view logTag);

// Scales `bg`'s picture to cover the main camera's whole view at its distance (nothing without a picture or
// a main camera).
void CoverCameraView(engine::SpriteRenderer& bg);

// Keeps the sprite renderer on its object covering the view as the window changes size or shape.
class BackgroundCover : public engine::Component {
  protected:
    void LateUpdate() override;
};

}  // namespace Cube

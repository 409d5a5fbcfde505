#pragma once
// The tutorial layer both scenes carry: a canvas above the scene's own UI and below the popups, with the
// fade (full screen, disabled, catching every press once enabled), the two arrows, an empty tip and the
// tutorial component on its root. Objects lifted onto it become its last children.

namespace engine {
class Camera;
}
namespace engine::ui {
class Canvas;
class Image;
}  // namespace engine::ui

namespace Tutorial {
class TutorialBase;
}

namespace game {

// Over the scene's UI (0), under the fade layer and the popups.
inline constexpr int TutorialLayerSortingOrder = 50;

struct TutorialLayer {
    engine::ui::Canvas* canvas = nullptr;
    engine::ui::Image* fade = nullptr;
};

// The canvas with its fade. The caller adds its tutorial component to the canvas's object, puts its own
// parts under it, then wires the layer's tip and arrows into the component (they come last, above those).
// With a camera the layer is a camera canvas on the scene UI's plane (`planeDistance`), so lifted objects
// keep their place and size; without one an overlay.
TutorialLayer BuildTutorialLayer(const char* name, engine::Camera* camera = nullptr,
                                 float planeDistance = 0.0f);
void WireTutorialLayer(Tutorial::TutorialBase& tutorial, const TutorialLayer& layer);

}  // namespace game

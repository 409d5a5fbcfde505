#pragma once
// The tutorial layer both scenes carry: a canvas above the scene's own UI and below the popups, with the
// fade (full screen, disabled, catching every press once enabled), the two arrows, an empty tip and the
// tutorial component on its root. Objects lifted onto it become its last children.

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
TutorialLayer BuildTutorialLayer(const char* name);
void WireTutorialLayer(Tutorial::TutorialBase& tutorial, const TutorialLayer& layer);

}  // namespace game

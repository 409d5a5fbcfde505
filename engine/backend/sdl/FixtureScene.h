#pragma once
// "Fixture": a small scene for checking the desktop renderer by its pixels: three coloured cubes (red,
// green, blue from left to right) under a directional light, and a UI button labelled "PLAY" near the
// bottom of an overlay canvas. On its second frame it logs where they are on screen, in pixels from the
// bottom-left ("Fixture red cube at 120,400", "Fixture button at x0,y0,x1,y1"), so a test can look there
// in a screenshot. Run it with `cubepuzzle --scene Fixture --frames 5 --screenshot shot.png`.

namespace engine {
class SceneManager;
}

namespace engine::sdl {

inline constexpr const char* kFixtureSceneName = "Fixture";

void RegisterFixtureScene(SceneManager& scenes);

}  // namespace engine::sdl

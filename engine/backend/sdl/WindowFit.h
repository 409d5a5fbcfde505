#pragma once
// Where the game window goes on a screen: a portrait window of the game's shape, sized from the display's
// usable area (the screen less its panels and docks) so it fits whatever the screen, centred, never above
// the area's top.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine::sdl {

// The share of the usable height the window takes.
inline constexpr float kWindowShareOfScreen = 0.9f;

// `usable` is x, y, width, height of the usable area; `aspect` is width over height (9:16 for the game).
// Returns x, y, width, height of the window's client area. `decorationTop` is the height of the title bar
// above the client area, kept inside the usable area too. A usable area that is empty or absurd gives
// `fallback` at the area's origin.
glm::ivec4 FitWindow(glm::ivec4 usable, float aspect, glm::ivec2 fallback, int decorationTop = 0);

}  // namespace engine::sdl

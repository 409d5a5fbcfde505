#pragma once
// What the UI asks a backend to draw this frame. The UI module walks its canvases and flattens them into one
// list in draw order: canvases back to front, and inside a canvas the hierarchy depth first (a parent before
// its children, siblings in sibling order). A backend draws `items` in order and needs nothing else from the
// UI module.
//
// Coordinates: screen pixels, origin bottom-left, y up (the input module's convention). Corners are given
// bottom-left, top-left, top-right, bottom-right, so rotated and scaled elements (a spinning wheel) come out
// right. Colours are 0..1 RGBA (the graphic colour times any button tint) with every enclosing canvas group's
// alpha already multiplied in.
//
// Layering with 3D: overlay canvases draw after all 3D, in canvas sort order. A camera canvas lies on a plane
// `planeDistance` in front of its camera; each of its items also carries world-space corners and a view
// depth, so a backend may draw it inside the 3D pass with depth testing (a 3D object nearer than the plane
// then draws above the popup), or simply after the 3D of that camera. See UIDrawCanvas.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/UIRect.h"

namespace engine::ui {
class UISystem;
class Canvas;
}  // namespace engine::ui

namespace engine {

class Sprite;
class Camera;

enum class CanvasRenderMode {
    ScreenSpaceOverlay,  // pixels; always above 3D
    ScreenSpaceCamera,   // on a plane in front of a camera; world positions are real
};

enum class ImageFillMethod { Horizontal, Vertical, Radial360 };
// Where the filled part starts. Horizontal: Left/Right; Vertical: Bottom/Top; radial: the edge the sweep
// starts from (Bottom, Right, Top, Left).
enum class FillOrigin { Left = 0, Right = 1, Bottom = 2, Top = 3 };

struct UIQuad {
    std::array<glm::vec2, 4> corners{};       // screen px: BL, TL, TR, BR
    std::array<glm::vec3, 4> worldCorners{};  // world space (for an overlay canvas: px with z = 0)
    float depth = 0;                          // view distance for camera canvases, 0 for overlay
    glm::vec4 color{1, 1, 1, 1};              // canvas-group alpha applied
    const Sprite* sprite = nullptr;           // null: a plain coloured quad
    glm::vec4 uvRect{0, 0, 1, 1};             // u0, v0, u1, v1 of the sprite in its texture (v up)
    // Fill: for Horizontal and Vertical the corners and uvRect above are ALREADY cut to the filled part,
    // so a backend may ignore these three fields. Radial needs UIQuadTriangles (or an angle test).
    bool filled = false;
    ImageFillMethod fillMethod = ImageFillMethod::Horizontal;
    float fillAmount = 1;
    FillOrigin fillOrigin = FillOrigin::Bottom;
    bool fillClockwise = true;
    bool preserveAspect = false;  // informative: corners are already fitted to the sprite's aspect
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct UITextRun {
    std::string text;             // UTF-8
    std::string font;             // font name, empty = the backend's default
    float fontSize = 14;          // screen px (canvas scale applied)
    glm::vec4 color{0, 0, 0, 1};  // canvas-group alpha applied
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool rightToLeft = false;
    std::array<glm::vec2, 4> corners{};  // the label's rect in screen px: BL, TL, TR, BR
    std::array<glm::vec3, 4> worldCorners{};
    float depth = 0;
};

enum class UIDrawKind { Quad, Text };

struct UIDrawItem {
    UIDrawKind kind = UIDrawKind::Quad;
    int canvasIndex = 0;   // into UIDrawList::canvases
    bool clipped = false;  // when true, draw only inside `clip` (a scissor rect)
    UIRect clip;
    UIQuad quad;     // kind == Quad
    UITextRun text;  // kind == Text
};

struct UIDrawCanvas {
    const ui::Canvas* canvas = nullptr;
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    const Camera* camera = nullptr;  // ScreenSpaceCamera only
    float planeDistance = 100;
    float scaleFactor = 1;      // reference units -> screen px
    std::size_t firstItem = 0;  // items [firstItem, firstItem + itemCount) belong to this canvas
    std::size_t itemCount = 0;
};

struct UIDrawList {
    std::vector<UIDrawCanvas> canvases;  // back to front
    std::vector<UIDrawItem> items;       // in draw order
};

struct UIVertex {
    glm::vec2 position;  // screen px
    glm::vec2 uv;        // in the sprite's texture (uvRect applied)
};

// The frame's draw list: every enabled canvas of `ui` (normally *ui::UISystem::Current()), laid out for a
// screen of `screenSizePx` (which also becomes ui's screen size). A backend calls it once per frame in its
// render hook.
UIDrawList BuildUIDrawList(ui::UISystem& ui, glm::vec2 screenSizePx);

// Triangles (3 vertices each) covering the quad's filled part: 2 for a plain or linear-filled quad, a fan for
// a radial fill. Appends to `out`.
void UIQuadTriangles(const UIQuad& quad, std::vector<UIVertex>& out);

}  // namespace engine

/*
 * Turns one canvas of a UI draw list into triangles and hands them to the renderer in as few draws
 * as list order allows. Each visible item adds vertices to a pending batch, after Begin has
 * flushed that batch if its texture or clip differs. PaintCanvas flushes what is left, so no
 * vertices carry over to the next canvas.
 */
#include "engine/backend/sdl/UiPainter.h"

#include <cmath>

namespace engine::sdl {

namespace {

// NDC depth of a world point under the camera, clamped inside the depth range.
float NdcDepth(const glm::mat4& viewProjection, const glm::vec3& world) {
    glm::vec4 clip = viewProjection * glm::vec4(world, 1);
    // Avoids dividing by a w near zero; written negated so that a NaN w also gives 0.
    if (!(std::abs(clip.w) > 1e-6f)) return 0;
    return std::clamp(clip.z / clip.w, -1.f, 1.f);
}

float ItemDepth(const UIDrawItem& item, const UiPaintContext& context) {
    if (!context.viewProjection) return 0;
    const auto& corners = item.kind == UIDrawKind::Quad ? item.quad.worldCorners : item.text.worldCorners;
    // One depth for the whole item, taken at its centre: a tilted item is tested as if it were
    // flat to the camera.
    glm::vec3 centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    return NdcDepth(*context.viewProjection, centre);
}

}  // namespace

void UiPainter::PaintCanvas(const UIDrawList& list, std::size_t canvasIndex, const UiPaintContext& context) {
    if (canvasIndex >= list.canvases.size()) return;
    const UIDrawCanvas& canvas = list.canvases[canvasIndex];
    depthTest = context.viewProjection.has_value();
    // Clamped to the list: first item 8 with count 5 in a list of 10 stops at 10.
    std::size_t end = std::min(list.items.size(), canvas.firstItem + canvas.itemCount);
    for (std::size_t i = canvas.firstItem; i < end; ++i) {
        const UIDrawItem& item = list.items[i];
        float z = ItemDepth(item, context);
        if (item.kind == UIDrawKind::Quad) {
            AddQuad(item, context, z);
        } else {
            AddText(item, z);
        }
    }
    Flush();
}

void UiPainter::Begin(const GlTexture* texture, const UIDrawItem& item) {
    // The rectangles matter only when both sides are clipped; unclipped items batch together
    // whatever their clip holds.
    bool sameClip = pendingClipped == item.clipped && (!item.clipped || pendingClip == item.clip);
    // Must run before the fields below change, since Flush draws the old vertices with them.
    if (!pending.empty() && (texture != pendingTexture || !sameClip)) Flush();
    pendingTexture = texture;
    pendingClipped = item.clipped;
    pendingClip = item.clip;
}

void UiPainter::Flush() {
    if (pending.empty()) return;
    renderer.DrawUi(pending, pendingTexture, pendingClipped ? &pendingClip : nullptr, depthTest);
    pending.clear();
}

void UiPainter::AddQuad(const UIDrawItem& item, const UiPaintContext& context, float z) {
    const UIQuad& quad = item.quad;
    if (quad.color.a <= 0) return;  // invisible, though it may still block input
    const GlTexture* texture =
        quad.sprite != nullptr && context.spriteTexture ? context.spriteTexture(quad.sprite) : nullptr;
    Begin(texture, item);
    scratch.clear();
    UIQuadTriangles(quad, scratch);
    for (const UIVertex& v : scratch) pending.push_back({{v.position, z}, v.uv, quad.color});
}

void UiPainter::AddText(const UIDrawItem& item, float z) {
    const UITextRun& run = item.text;
    if (run.text.empty() || run.color.a <= 0) return;
    // The label's rect may be rotated or scaled: place the text in the rect's own frame.
    glm::vec2 bl = run.corners[0], tl = run.corners[1], br = run.corners[3];
    glm::vec2 right = br - bl, up = tl - bl;
    float width = glm::length(right), height = glm::length(up);
    // Rejects empty and NaN sizes before the divisions by width and height below.
    if (!(width > 0) || !(height > 0)) return;
    GlTextCache::Rendered rendered =
        text.Get(run.text, run.font, run.fontSize, width, run.alignment, run.rightToLeft);
    if (rendered.texture == nullptr) return;

    // Alignment counts row by row from the upper left: 5 gives column 2, row 1, so right and
    // middle. In a 200x50 rect, 80x20 text then starts at ox 120, oy 15. Text larger than the rect
    // gets a negative offset and overhangs.
    int anchor = static_cast<int>(run.alignment);
    int column = anchor % 3, row = anchor / 3;  // column: left, centre, right; row: upper, middle, lower
    float ox = column == 0 ? 0 : column == 1 ? (width - rendered.size.x) * 0.5f : width - rendered.size.x;
    float oy = row == 2 ? 0 : row == 1 ? (height - rendered.size.y) * 0.5f : height - rendered.size.y;
    glm::vec2 ux = right / width, uy = up / height;
    glm::vec2 origin = bl + ux * ox + uy * oy;
    if (std::abs(ux.y) < 1e-4f && std::abs(uy.x) < 1e-4f) origin = glm::round(origin);  // crisp when upright
    glm::vec2 p0 = origin, p1 = origin + uy * rendered.size.y, p2 = p1 + ux * rendered.size.x,
              p3 = origin + ux * rendered.size.x;

    Begin(rendered.texture, item);
    // Text textures are stored top row first: v = 0 is the top.
    UiVertex a{{p0, z}, {0, 1}, run.color}, b{{p1, z}, {0, 0}, run.color}, c{{p2, z}, {1, 0}, run.color},
        d{{p3, z}, {1, 1}, run.color};
    // Two triangles sharing the diagonal from bottom left to top right.
    pending.insert(pending.end(), {a, b, c, a, c, d});
}

}  // namespace engine::sdl

/*
 * Turns an image's rect, sprite and tint into quads for the draw list. AppendDrawItems picks the
 * path: a sliced image with a sprite and a border goes to AppendSliced, which emits up to nine
 * quads; otherwise one quad is fitted to the aspect, cut to its fill and projected. Rect and
 * texture window are cut together in local space, and the corners go through the transform only
 * afterwards.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/EngineBridge.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// NaN is caught first because std::clamp would hand it back unchanged: both of its comparisons are
// false.
void Image::SetFillAmount(float value) {
    fillAmount = std::isnan(value) ? 0.f : std::clamp(value, 0.f, 1.f);
}

void Image::SetSliceBorder(float pixels) {
    sliceBorder = std::isnan(pixels) ? 0.f : std::max(0.f, pixels);
}

glm::vec2 Image::PreferredSize() const {
    return sprite ? bridge::SpriteSize(*sprite) : glm::vec2(0);
}

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform* rect = GetRectTransform();
    glm::vec2 size = bridge::SpriteSize(*sprite);
    // The anchors must coincide before the size is set, since only then does the size delta equal
    // the size instead of adding to a stretched span.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(size);
}

namespace {

// Fits a rect to an aspect ratio inside itself, keeping the pivot's point in place.
UIRect FitAspect(UIRect r, float aspect, glm::vec2 pivot) {
    // Written as a negation so a NaN aspect also returns the rect unchanged. For aspect 2 in a 100
    // x 100 rect with pivot 0.5, the height becomes 50 and y moves up by 25, leaving the pivot's
    // point at 50.
    if (!(aspect > 0) || r.Empty()) return r;
    float rectAspect = r.width / r.height;
    if (aspect > rectAspect) {
        float h = r.width / aspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * aspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

}  // namespace

void Image::AppendDrawItems(DrawContext& context) const {
    RectTransform* rt = GetRectTransform();
    Transform* t = GetTransform();
    if (!rt || !t) return;
    if (type == ImageType::Filled && fillAmount <= 0) return;
    UIRect r = rt->GetRect();
    // Sliced without a sprite or with a zero border falls through and is drawn as one stretched
    // quad.
    if (type == ImageType::Sliced && sprite && sliceBorder > 0) {
        AppendSliced(context, r);
        return;
    }
    if (preserveAspect && sprite) {
        glm::vec2 s = bridge::SpriteSize(*sprite);
        if (s.y > 0) r = FitAspect(r, s.x / s.y, rt->Pivot());
    }
    glm::vec4 uv = sprite ? bridge::SpriteUV(*sprite) : glm::vec4(0, 0, 1, 1);

    UIDrawItem& item = context.Add(UIDrawKind::Quad);
    UIQuad& q = item.quad;
    q.sprite = sprite.get();
    q.preserveAspect = preserveAspect;
    q.filled = type == ImageType::Filled;
    q.fillMethod = fillMethod;
    q.fillAmount = fillAmount;
    q.fillOrigin = fillOrigin;
    q.fillClockwise = fillClockwise;
    // A radial fill is not a rectangle, so it passes uncut and the quad's fill fields describe it.
    if (q.filled && fillMethod != ImageFillMethod::Radial360) {
        // Cut the rect and its texture window to the filled part here, so a backend need not know fills.
        bool horizontal = fillMethod == ImageFillMethod::Horizontal;
        // An origin that does not belong to the axis counts as the near side: a horizontal fill
        // starts at the left unless the origin is Right.
        bool fromFar = horizontal ? fillOrigin == FillOrigin::Right : fillOrigin == FillOrigin::Top;
        if (horizontal) {
            float w = r.width * fillAmount, du = (uv.z - uv.x) * fillAmount;
            if (fromFar) {
                // With width 200, fill 0.25 and origin Right, w is 50, x moves by 150 and a 0..1
                // texture window becomes 0.75..1, so the picture is uncovered, not squeezed.
                r.x = r.XMax() - w;
                uv.x = uv.z - du;
            } else {
                uv.z = uv.x + du;
            }
            r.width = w;
        } else {
            float h = r.height * fillAmount, dv = (uv.w - uv.y) * fillAmount;
            if (fromFar) {
                r.y = r.YMax() - h;
                uv.y = uv.w - dv;
            } else {
                uv.w = uv.y + dv;
            }
            r.height = h;
        }
    }
    q.uvRect = uv;
    std::array<glm::vec3, 4> local{glm::vec3{r.x, r.y, 0}, glm::vec3{r.x, r.YMax(), 0},
                                   glm::vec3{r.XMax(), r.YMax(), 0}, glm::vec3{r.XMax(), r.y, 0}};
    for (std::size_t i = 0; i < 4; ++i) q.worldCorners[i] = t->TransformPoint(local[i]);
    context.Project(q.worldCorners, q.corners, q.depth);
    glm::vec4 c = Color() * TintColor();
    c.a *= context.alpha;
    q.color = c;
}

// Needs a sprite, which AppendDrawItems has checked; a sprite without pixels or an empty rect
// draws nothing.
void Image::AppendSliced(DrawContext& context, const UIRect& r) const {
    glm::vec2 pixels = sprite->PixelSize();
    if (!(pixels.x > 0) || !(pixels.y > 0) || r.Empty()) return;
    glm::vec4 uv = bridge::SpriteUV(*sprite);
    float canvasPerPixel = bridge::SpriteSize(*sprite).x / pixels.x;
    // The border is capped at half the picture and the edge at half the rect, so opposite corners
    // meet but never cross. A 16-pixel border at scale 1 in a 20 x 100 rect gives edge 10: the
    // middle column vanishes, six quads remain, and the corners shrink evenly on both axes.
    float border = std::min({sliceBorder, pixels.x / 2, pixels.y / 2});
    float edge = std::min({border * canvasPerPixel, r.width / 2, r.height / 2});
    float du = (uv.z - uv.x) * border / pixels.x, dv = (uv.w - uv.y) * border / pixels.y;
    const float xs[4] = {r.x, r.x + edge, r.XMax() - edge, r.XMax()};
    const float ys[4] = {r.y, r.y + edge, r.YMax() - edge, r.YMax()};
    const float us[4] = {uv.x, uv.x + du, uv.z - du, uv.z};
    const float vs[4] = {uv.y, uv.y + dv, uv.w - dv, uv.w};
    Transform* t = GetTransform();
    glm::vec4 c = Color() * TintColor();
    c.a *= context.alpha;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;  // a middle row or column of no size
            UIDrawItem& item = context.Add(UIDrawKind::Quad);
            UIQuad& q = item.quad;
            q.sprite = sprite.get();
            q.uvRect = {us[i], vs[j], us[i + 1], vs[j + 1]};
            std::array<glm::vec3, 4> local{glm::vec3{xs[i], ys[j], 0}, glm::vec3{xs[i], ys[j + 1], 0},
                                           glm::vec3{xs[i + 1], ys[j + 1], 0},
                                           glm::vec3{xs[i + 1], ys[j], 0}};
            for (std::size_t k = 0; k < 4; ++k) q.worldCorners[k] = t->TransformPoint(local[k]);
            context.Project(q.worldCorners, q.corners, q.depth);
            q.color = c;
        }
    }
}

}  // namespace engine::ui

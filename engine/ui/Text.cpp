/*
 * Turns a label into one text draw item: its corners go to world space and through the context's
 * projection, and the font size is scaled by how tall the rect came out.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/scene/Transform.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMetrics.h"

namespace engine::ui {

void Text::SetFontSize(float value) {
    // NaN and infinities become 1, as do values below 1.
    fontSize = std::isfinite(value) ? std::max(1.f, value) : 1.f;
}

glm::vec2 Text::PreferredSize() const {
    return EstimateTextSize(text, fontSize);
}

void Text::AppendDrawItems(DrawContext& context) const {
    RectTransform* rt = GetRectTransform();
    Transform* t = GetTransform();
    if (!rt || !t || text.empty()) return;
    UIDrawItem& item = context.Add(UIDrawKind::Text);
    UITextRun& run = item.text;
    run.text = text;
    run.font = font;
    run.alignment = alignment;
    run.rightToLeft = rightToLeft;
    auto local = rt->GetLocalCorners();
    for (std::size_t i = 0; i < 4; ++i) run.worldCorners[i] = t->TransformPoint(local[i]);
    context.Project(run.worldCorners, run.corners, run.depth);
    // Pixels per canvas unit along the label's height, so the glyphs scale with canvas, parents and camera.
    float height = rt->GetRect().height;
    // Length of the projected left edge, so Project has to run first. A rect 50 high that spans
    // 100 pixels has scale 2, and font size 36 becomes 72.
    float pixels = glm::length(run.corners[1] - run.corners[0]);
    // A rect without height offers no ratio to measure, so the Transform's own y scale is used.
    float scale = height > 0 ? pixels / height : std::abs(t->LossyScale().y);
    run.fontSize = fontSize * scale;
    glm::vec4 c = Color() * TintColor();
    c.a *= context.alpha;
    run.color = c;
}

}  // namespace engine::ui

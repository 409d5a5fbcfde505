/*
 * Places an arrow's picture beside an object and reports where its tip lies on screen. PointAt
 * measures in the root's space, so the root must already stand on the object; TipScreenPoint reads
 * the placed picture's corners back.
 */
#include "game/Tutorial/TutorialArrow.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Tutorial {

void TutorialArrow::PointAt(const engine::GameObject& object) {
    if (!Picture) {
        engine::Log::Warning("TutorialArrow: " + GetGameObject()->GetName() + " has no picture to place");
        return;
    }
    const float half = Picture->GetRect().width * 0.5f;
    // The tip in the root's space: the point itself is the root's origin.
    glm::vec2 tip{Side * Gap, 0.0f};
    if (const auto* rect = object.GetComponent<engine::ui::RectTransform>()) {
        const engine::Transform* root = GetTransform();
        glm::vec2 lo{0.0f}, hi{0.0f};
        bool first = true;
        // The corners are boxed in the root's own axes, which also covers a turned object. The
        // first corner seeds the box, since starting from zero would stretch it to the root's
        // origin.
        for (const glm::vec3& corner : rect->GetWorldCorners()) {
            const glm::vec2 local(root->InverseTransformPoint(corner));
            lo = first ? local : glm::min(lo, local);
            hi = first ? local : glm::max(hi, local);
            first = false;
        }
        // With Side -1, Reach 14 and a box from -50 to 50 the tip lands at -36; a box 20 wide caps
        // the reach at 10, its middle.
        const float reach = std::min(Reach, (hi.x - lo.x) * 0.5f);
        tip = {Side < 0.0f ? lo.x + reach : hi.x - reach, (lo.y + hi.y) * 0.5f};
    }
    Picture->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Half a width outward puts the inner edge on the tip if the pivot is centred: tip -36 and
    // width 80 give -76.
    Picture->SetAnchoredPosition({tip.x + Side * half, tip.y});
}

std::optional<glm::vec2> TutorialArrow::TipScreenPoint() const {
    if (!Picture || !GetGameObject()->ActiveInHierarchy()) return std::nullopt;
    const engine::ui::Canvas* canvas = engine::ui::Canvas::RootCanvasOf(Picture->GetGameObject());
    if (!canvas) return std::nullopt;
    const auto corners = Picture->GetWorldCorners();  // BL, TL, TR, BR
    // The edge that faces the root: the right one for an arrow standing left.
    const glm::vec3 tip = Side < 0.0f ? (corners[2] + corners[3]) * 0.5f : (corners[0] + corners[1]) * 0.5f;
    return glm::vec2(canvas->WorldToScreen(tip));
}

}  // namespace Tutorial

/*
 * Picks screen positions for presses on 3D objects and UI buttons. VisiblePoint tries sample
 * points of a box collider in turn and returns the first that passes the screen bounds, the
 * physics ray and the UI raycast. ScreenPoint only projects a button's centre and does not test
 * whether something covers it.
 */
#include "engine/ui/ScreenTap.h"

#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Whether `hit` is the target or lies under it.
bool Within(const engine::GameObject* hit, const engine::GameObject& target) {
    // Starts at the hit object itself, so the target counts as within itself; a null hit skips the
    // loop and gives false.
    for (const engine::Transform* t = hit ? hit->GetTransform() : nullptr; t; t = t->GetParent())
        if (t->GetGameObject() == &target) return true;
    return false;
}

}  // namespace

std::optional<glm::vec2> VisiblePoint(const engine::GameObject& target) {
    engine::Camera* camera = engine::Camera::Main();
    auto* collider = target.GetComponentInChildren<engine::BoxCollider>();
    if (!camera || !collider) return std::nullopt;
    // 0.35 of the full size is 70% of the way from the centre to a face: a box 2 wide is sampled
    // at 0.7 of its half width 1, so the samples stay inside the box.
    const glm::vec3 half = collider->Size() * 0.35f;
    const glm::vec3 offsets[] = {{0, 0, 0},
                                 {half.x, half.y, half.z},
                                 {-half.x, half.y, half.z},
                                 {half.x, -half.y, half.z},
                                 {-half.x, -half.y, half.z},
                                 {half.x, half.y, -half.z},
                                 {-half.x, half.y, -half.z},
                                 {half.x, -half.y, -half.z},
                                 {-half.x, -half.y, -half.z}};
    const glm::ivec2 screen = camera->ScreenSize();
    for (const glm::vec3& offset : offsets) {
        const glm::vec3 world = collider->GetTransform()->TransformPoint(collider->Center() + offset);
        const glm::vec3 point = camera->WorldToScreenPoint(world);
        // Drops samples without positive depth and those less than one pixel inside the screen
        // edge.
        if (point.z <= 0.0f || point.x < 1 || point.y < 1 || point.x > screen.x - 1 || point.y > screen.y - 1)
            continue;
        engine::RaycastHit hit;
        // The collider the ray hits may be another one under the target, not just the sampled one.
        // Anything else in front rules out this sample only, and the next is tried.
        if (!engine::Physics::Raycast(camera->ScreenPointToRay({point.x, point.y}), hit) || !hit.collider ||
            !Within(hit.collider->GetGameObject(), target))
            continue;
        // Nothing on the screen above it either, such as the hint button.
        if (engine::EventSystem* events = engine::EventSystem::Current()) {
            engine::PointerEventData probe;
            probe.position = {point.x, point.y};
            std::vector<engine::RaycastResult> hits;
            events->RaycastAll(probe, hits);
            // Only the front UI hit matters, and one inside the target is accepted. With no event
            // system or no UI hit, the physics result stands.
            if (!hits.empty() && hits.front().gameObject && !Within(hits.front().gameObject.Get(), target))
                continue;
        }
        return glm::vec2(point.x, point.y);
    }
    return std::nullopt;
}

std::optional<glm::vec2> ScreenPoint(const engine::ui::Button& button) {
    engine::GameObject* go = button.GetGameObject();
    auto* rect = go->GetComponent<engine::ui::RectTransform>();
    engine::ui::Canvas* canvas = engine::ui::Canvas::RootCanvasOf(go);
    if (!go->ActiveInHierarchy() || !rect || !canvas) return std::nullopt;
    glm::vec3 centre(0.0f);
    // A quarter of each corner sums to the rect's middle, wherever the pivot is: x values 0, 0,
    // 100 and 100 give 50.
    for (const glm::vec3& corner : rect->GetWorldCorners()) centre += corner * 0.25f;
    const glm::vec3 screen = canvas->WorldToScreen(centre);
    return glm::vec2(screen.x, screen.y);
}

}  // namespace engine::ui

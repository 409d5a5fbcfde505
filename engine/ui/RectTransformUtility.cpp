/*
 * Maps screen points onto the plane of a rect by intersecting it with a ray. The world-space
 * version does the work; the local version converts its result into the rect's space, and the
 * containment test compares that with GetRect, so rotation and scale are accounted for.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/scene/Transform.h"
#include "engine/ui/EngineBridge.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                              glm::vec2 screenPoint, const Camera* camera,
                                                              glm::vec3& world) {
    Transform* t = rect ? rect->GetTransform() : nullptr;
    if (!t) return false;
    glm::vec3 origin, direction;
    if (camera) {
        bridge::ScreenRay(*camera, screenPoint, origin, direction);
    } else {
        // Without a camera, world x/y are screen pixels, so the ray runs straight along +z;
        // starting this far back keeps rects with z above -100000 in front of it.
        origin = {screenPoint.x, screenPoint.y, -1e5f};
        direction = {0, 0, 1};
    }
    glm::vec3 normal = t->Rotation() * glm::vec3(0, 0, 1);
    float facing = glm::dot(direction, normal);
    if (std::abs(facing) < 1e-6f) return false;
    // Distance along the ray to the plane. For an unrotated overlay rect at z 0 it is 100000,
    // which lands on the screen point itself. The sign of the normal cancels out, so a rect seen
    // from behind is hit too.
    float distance = glm::dot(t->Position() - origin, normal) / facing;
    if (!std::isfinite(distance) || distance < 0) return false;
    world = origin + direction * distance;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              glm::vec2 screenPoint, const Camera* camera,
                                                              glm::vec2& local) {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    local = glm::vec2(rect->GetTransform()->InverseTransformPoint(world));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, glm::vec2 screenPoint,
                                                        const Camera* camera) {
    glm::vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect->GetRect().Contains(local);
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, glm::vec3 world) {
    if (!camera) return {world.x, world.y};
    return glm::vec2(bridge::WorldToScreen(*camera, world));
}

}  // namespace engine::ui

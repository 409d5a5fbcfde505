/*
 * Turns a pointer position into a world ray through the camera on the same object and appends one
 * result per collider hit, adding nothing when that camera is missing, inactive or not under the
 * pointer.
 */
#include "engine/render/PhysicsRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"

namespace engine {

Camera* PhysicsRaycaster::EventCamera() const {
    return GetComponent<Camera>();
}

void PhysicsRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    Camera* camera = EventCamera();
    if (!camera || !camera->IsActiveAndEnabled()) return;
    glm::vec4 px = camera->PixelRect();
    glm::vec2 p = eventData.position;
    if (p.x < px.x || p.y < px.y || p.x > px.x + px.z || p.y > px.y + px.w) return;  // outside its viewport

    Ray ray = camera->ScreenPointToRay(p);
    // With the default infinite maxDistance the clip range decides: near 1 and far 101 give a
    // reach of 100.
    float reach = std::min(maxDistance, camera->FarClipPlane() - camera->NearClipPlane());
    for (const RaycastHit& hit : Physics::RaycastAll(ray, reach)) {
        RaycastResult r;
        r.gameObject = Ref<GameObject>(hit.collider->GetGameObject());
        r.module = this;
        r.distance = hit.distance;
        r.worldPosition = hit.point;
        r.worldNormal = hit.normal;
        r.screenPosition = p;
        // Depth is a float but the sort key an int, so depths 0 and 0.4 both become 0.
        r.sortingOrder = static_cast<int>(std::lround(camera->Depth()));
        results.push_back(std::move(r));
    }
}

}  // namespace engine

/*
 * Casts rays against boxes that may be moved, turned or scaled. The test for one box takes the ray
 * into the box's local space and narrows an entry and exit range axis by axis. The scene-wide
 * query runs that test on each active, enabled box and sorts the hits nearest first, and the
 * single-hit query takes the front of that list.
 */
#include "engine/render/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

// Every rejection returns before the first write to hit, so a miss leaves the caller's value
// untouched.
bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    Transform* t = GetTransform();
    if (!t || glm::length(ray.direction) == 0.0f) return false;
    glm::mat4 toWorld = t->LocalToWorldMatrix();
    if (std::abs(glm::determinant(glm::mat3(toWorld))) < 1e-12f) return false;  // flattened box
    glm::mat4 toLocal = glm::inverse(toWorld);
    // Local ray with the world ray's parameter: the same t gives the same point, so t is a world distance.
    glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    glm::vec3 lo = center - glm::abs(size) * 0.5f, hi = center + glm::abs(size) * 0.5f;

    float tEnter = -std::numeric_limits<float>::infinity(), tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this pair of faces would divide by about zero; it misses outside them
        // and otherwise leaves the range unchanged.
        if (std::abs(d[a]) < 1e-12f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return false;
            continue;
        }
        float t1 = (lo[a] - o[a]) / d[a], t2 = (hi[a] - o[a]) / d[a];
        // With faces at -0.5 and 0.5, origin 3 and direction -1, t1 is 3.5 and t2 is 2.5, so they
        // swap to put entry first.
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = a;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    if (tExit < 0.0f) return false;  // behind the origin
    bool inside = tEnter < 0.0f;
    float distance = inside ? 0.0f : tEnter;
    if (distance > maxDistance) return false;

    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    if (inside || enterAxis < 0) {
        hit.normal = -ray.direction;
    } else {
        glm::vec3 n(0.0f);
        // Moving up the axis enters through the low face, whose outward normal is negative.
        n[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
        // The inverse transpose keeps the normal perpendicular to the face under uneven scale.
        hit.normal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * n);
    }
    hit.collider = const_cast<BoxCollider*>(this);
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance) {
    std::vector<RaycastHit> hits;
    SceneManager* scenes = SceneManager::Current();
    if (!scenes) return hits;
    for (BoxCollider* c : scenes->FindObjectsOfType<BoxCollider>()) {
        if (!c->IsActiveAndEnabled()) continue;
        RaycastHit hit;
        if (c->Raycast(ray, hit, maxDistance)) hits.push_back(hit);
    }
    // Stable, so hits at equal distance keep the order the scene search gave.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    auto hits = RaycastAll(ray, maxDistance);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

}  // namespace engine

#pragma once
// A ray in world space and what a ray cast hit.

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

class BoxCollider;

struct Ray {
    Ray() = default;
    // The direction is normalised (a zero direction stays zero and hits nothing).
    Ray(glm::vec3 origin, glm::vec3 direction)
        : origin(origin), direction(glm::length(direction) > 0.0f ? glm::normalize(direction) : direction) {}
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    BoxCollider* collider = nullptr;  // valid for the frame it was found in
};

}  // namespace engine

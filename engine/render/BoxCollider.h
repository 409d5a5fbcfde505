#pragma once
// A box for picking: centre and size in the object's local space, turned, moved and scaled with its
// Transform. Physics::Raycast tests the active and enabled ones of the current scenes.

#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

class BoxCollider : public Component {
  public:
    glm::vec3 Center() const { return center; }
    void SetCenter(glm::vec3 value) { center = value; }
    glm::vec3 Size() const { return size; }
    void SetSize(glm::vec3 value) { size = value; }

    // Where `ray` (world space) first enters the box, within maxDistance. A ray starting inside hits at
    // its origin. A box scaled flat to zero is never hit.
    bool Raycast(const Ray& ray, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity()) const;

  private:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

class Physics {
  public:
    // The nearest hit among the active and enabled colliders of the current SceneManager's scenes.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity());
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                              float maxDistance = std::numeric_limits<float>::infinity());
};

}  // namespace engine

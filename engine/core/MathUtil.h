#pragma once
// Rotation conventions of the scene: x right, y up, z forward (into the screen), left-handed. Euler angles
// are in degrees and applied z first, then x, then y (q = Qy * Qx * Qz). Quaternion arithmetic itself is the
// usual one; handedness only matters where the renderer converts to its own space.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

glm::quat EulerDegreesToQuat(const glm::vec3& degrees);
// Angles in [0, 360). At gimbal lock (x = +-90) the z angle is 0 and y carries the rest.
glm::vec3 QuatToEulerDegrees(const glm::quat& rotation);
// Rotation by `degrees` around `axis`; a zero axis gives identity.
glm::quat AngleAxis(float degrees, const glm::vec3& axis);

}  // namespace engine

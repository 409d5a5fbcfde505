#pragma once
// The few things the UI reads from the render module's cameras and sprites, in one place, so the rest of the
// UI does not depend on their exact shape.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Camera;
class Sprite;
class Transform;
}  // namespace engine

namespace engine::ui::bridge {

// World point -> screen pixels (origin bottom-left) and depth along the view direction.
glm::vec3 WorldToScreen(const Camera& camera, glm::vec3 world);
// The ray through a screen pixel, in world space (direction normalised).
void ScreenRay(const Camera& camera, glm::vec2 screen, glm::vec3& origin, glm::vec3& direction);
// Height of the camera's view, in world units, at `distance` in front of it.
float ViewHeightAt(const Camera& camera, float distance);
Transform* CameraTransform(const Camera& camera);

// The sprite's own size in canvas units (its pixel size at 100 pixels per unit).
glm::vec2 SpriteSize(const Sprite& sprite);
// u0, v0, u1, v1 of the sprite inside its texture.
glm::vec4 SpriteUV(const Sprite& sprite);

}  // namespace engine::ui::bridge

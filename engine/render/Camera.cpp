/*
 * Turns world points into viewport and screen points and back, builds the view and projection
 * matrices and casts picking rays. Nothing is cached: matrices, pixel rect and aspect are worked
 * out on each call, so a moved Transform or resized screen shows at once. World to screen goes
 * through the matrices to viewport 0..1 and then the pixel rect; the way back inverts no matrix
 * but scales the view's half height by the depth. The lens setters refuse or clamp values the
 * projection could not use.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

// A marked camera returns at once, while first only remembers the earliest usable one as fallback.
// With A, B and a marked C all active, the loop passes A and B and returns C.
Camera* Camera::Main() {
    SceneManager* scenes = SceneManager::Current();
    if (!scenes) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : scenes->FindObjectsOfType<Camera>()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->markedMain) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    if (SceneManager* scenes = SceneManager::Current())
        for (Camera* c : scenes->FindObjectsOfType<Camera>())
            if (c->IsActiveAndEnabled()) out.push_back(c);
    // Has to be the stable sort: a plain sort could swap cameras of equal depth and break their
    // scene order.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

void Camera::SetFieldOfView(float degrees) {
    // Tested before the clamp because NaN compares false with both limits and would pass through
    // it unchanged.
    if (!std::isfinite(degrees)) {
        Log::Error("Camera: field of view is not a number");
        return;
    }
    fieldOfView = std::clamp(degrees, 0.01f, 179.0f);
}

void Camera::SetOrthographicSize(float value) {
    // The negated comparison also catches NaN. A refused value leaves the old size in place.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::Error("Camera: orthographic size " + std::to_string(value) + " refused");
        return;
    }
    orthographicSize = value;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // A near plane below a finite far plane is itself finite, so it needs no test of its own. The
    // single-plane setters come here too: with far at 1000, a near of 2000 is refused.
    if (!(nearPlane > 0.0f) || !(farPlane > nearPlane) || !std::isfinite(farPlane)) {
        Log::Error("Camera: clip planes " + std::to_string(nearPlane) + " / " + std::to_string(farPlane) +
                   " refused (need 0 < near < far)");
        return;
    }
    nearClip = nearPlane;
    farClip = farPlane;
}

void Camera::SetRect(glm::vec4 value) {
    // Both corners are clamped, not the size, so a rect hanging off the screen keeps only its
    // visible part: x -0.25 with width 0.5 becomes x 0 with width 0.25.
    float x0 = std::clamp(value.x, 0.0f, 1.0f), y0 = std::clamp(value.y, 0.0f, 1.0f);
    float x1 = std::clamp(value.x + value.z, 0.0f, 1.0f), y1 = std::clamp(value.y + value.w, 0.0f, 1.0f);
    rect = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

glm::ivec2 Camera::ScreenSize() const {
    glm::ivec2 size = targetSize ? *targetSize : Input::ScreenSize();
    return glm::max(size, glm::ivec2(1));
}

glm::vec4 Camera::PixelRect() const {
    glm::vec2 s = ScreenSize();
    return {rect.x * s.x, rect.y * s.y, rect.z * s.x, rect.w * s.y};
}

float Camera::Aspect() const {
    glm::vec4 p = PixelRect();
    // An empty viewport gives 1, which keeps a zero or a division by zero out of the projection.
    return p.w > 0.0f && p.z > 0.0f ? p.z / p.w : 1.0f;
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    Transform* t = GetTransform();
    if (!t) return glm::mat4(1.0f);
    glm::quat r = glm::normalize(t->Rotation());
    // The inverse of the camera's pose: move the camera to the origin, then undo its rotation. The
    // conjugate is the inverse only for a unit quaternion, hence the normalize above. Scale is
    // left out so depths stay in world units.
    return glm::mat4_cast(glm::conjugate(r)) * glm::translate(glm::mat4(1.0f), -t->Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

// Undoes WorldToCameraMatrix and must ignore scale just as it does, or points would not survive
// the round trip.
glm::vec3 Camera::CameraToWorld(glm::vec3 p) const {
    Transform* t = GetTransform();
    if (!t) return p;
    return t->Position() + glm::normalize(t->Rotation()) * p;
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    glm::vec4 cam = WorldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix() * cam;
    float w = clip.w;
    if (std::abs(w) < 1e-7f) w = w < 0.0f ? -1e-7f : 1e-7f;  // on the camera plane: far off screen
    // z comes from camera space, not from clip space, so ViewportToWorldPoint can take the result
    // back as it is.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, cam.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f, depth = viewport.z;
    // In perspective the half height grows with depth: 60 degrees at depth 10 gives 10 * tan(30°),
    // about 5.77. Orthographic views have the same height at every depth.
    float halfH = orthographic ? orthographicSize : depth * std::tan(glm::radians(fieldOfView) * 0.5f);
    return CameraToWorld({nx * halfH * Aspect(), ny * halfH, depth});
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
    glm::vec4 p = PixelRect();
    return {p.z > 0.0f ? (screen.x - p.x) / p.z : 0.0f, p.w > 0.0f ? (screen.y - p.y) / p.w : 0.0f, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
    glm::vec4 p = PixelRect();
    return {p.x + viewport.x * p.z, p.y + viewport.y * p.w, viewport.z};
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
    glm::vec3 origin = ViewportToWorldPoint({viewport, nearClip});
    if (orthographic) {
        Transform* t = GetTransform();
        return Ray(origin, t ? t->Forward() : glm::vec3(0.0f, 0.0f, 1.0f));
    }
    Transform* t = GetTransform();
    // The near plane lies ahead of the eye, so the difference points into the view. Without a
    // Transform, CameraToWorld leaves points as they are, which puts the eye at the origin.
    return Ray(origin, origin - (t ? t->Position() : glm::vec3(0.0f)));
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    glm::vec3 v = ScreenToViewportPoint({screen, 0.0f});
    return ViewportPointToRay({v.x, v.y});
}

}  // namespace engine

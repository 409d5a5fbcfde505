#pragma once
// Cameras. The camera looks along its Transform's forward (+z), y up, x right (left-handed, as the scene).
// Screen points are pixels with the origin at the bottom-left of the screen and a z that is the depth in
// world units in front of the camera; viewport points are 0..1 over the camera's viewport rect.
// The screen size comes from the current InputState (which the backend keeps up to date), unless a camera
// is given a target size of its own.

#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
  public:
    // The main camera: the first active and enabled camera marked main (SetMain), else the first active and
    // enabled camera, in scene order of the current SceneManager (active scene, then persistent). Null when
    // there is none.
    static Camera* Main();
    // Active and enabled cameras in ascending depth (ties in scene order).
    static std::vector<Camera*> AllCameras();

    bool IsMain() const { return markedMain; }
    void SetMain(bool value) { markedMain = value; }

    bool Orthographic() const { return orthographic; }
    void SetOrthographic(bool value) { orthographic = value; }
    // Vertical field of view in degrees (perspective), clamped to [0.01, 179].
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees);
    // Half the vertical view height in world units (orthographic); must be positive.
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float value);
    float NearClipPlane() const { return nearClip; }
    float FarClipPlane() const { return farClip; }
    // Refused with an error unless 0 < near < far.
    void SetClipPlanes(float nearPlane, float farPlane);
    void SetNearClipPlane(float value) { SetClipPlanes(value, farClip); }
    void SetFarClipPlane(float value) { SetClipPlanes(nearClip, value); }

    CameraClearFlags ClearFlags() const { return clearFlags; }
    void SetClearFlags(CameraClearFlags value) { clearFlags = value; }
    glm::vec4 BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(glm::vec4 value) { backgroundColor = value; }
    // Cameras draw in ascending depth.
    float Depth() const { return depth; }
    void SetDepth(float value) { depth = value; }
    // Normalised viewport rect on the screen: x, y (bottom-left), width, height; clipped to 0..1.
    glm::vec4 Rect() const { return rect; }
    void SetRect(glm::vec4 value);

    // The screen this camera draws to, in pixels (at least 1 x 1).
    glm::ivec2 ScreenSize() const;
    void SetTargetSize(std::optional<glm::ivec2> pixels) { targetSize = pixels; }
    // The viewport in pixels: x, y, width, height.
    glm::vec4 PixelRect() const;
    float PixelWidth() const { return PixelRect().z; }
    float PixelHeight() const { return PixelRect().w; }
    float Aspect() const;

    // World to camera space (camera space: x right, y up, +z forward, unscaled).
    glm::mat4 WorldToCameraMatrix() const;
    // Camera space to clip space, NDC in -1..1 on every axis (near at -1), w = depth for perspective.
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    // z is the depth in front of the camera in world units.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
    // From the near plane through the screen point (orthographic: parallel to forward).
    Ray ScreenPointToRay(glm::vec2 screen) const;
    Ray ViewportPointToRay(glm::vec2 viewport) const;

  private:
    glm::vec3 CameraToWorld(glm::vec3 cameraSpace) const;

    bool markedMain = false;
    bool orthographic = false;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    std::optional<glm::ivec2> targetSize;
};

}  // namespace engine

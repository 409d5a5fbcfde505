/*
 * Forwards camera and sprite queries, working out only the view height and the sprite size itself.
 */
#include "engine/ui/EngineBridge.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"

namespace engine::ui::bridge {

glm::vec3 WorldToScreen(const Camera& camera, glm::vec3 world) {
    return camera.WorldToScreenPoint(world);
}

void ScreenRay(const Camera& camera, glm::vec2 screen, glm::vec3& origin, glm::vec3& direction) {
    Ray ray = camera.ScreenPointToRay(screen);
    origin = ray.origin;
    direction = ray.direction;
}

float ViewHeightAt(const Camera& camera, float distance) {
    if (camera.Orthographic()) return 2 * camera.OrthographicSize();
    // The tangent of half the angle gives half the height per unit of distance: 90 degrees at
    // distance 10 gives 20.
    return 2 * distance * std::tan(camera.FieldOfView() * 0.5f * 3.14159265358979f / 180.f);
}

Transform* CameraTransform(const Camera& camera) {
    return camera.GetTransform();
}

// UI units are reference pixels; a sprite of the usual 100 pixels per unit shows at its pixel size.
glm::vec2 SpriteSize(const Sprite& sprite) {
    // Zero or less falls back to 100, which also keeps the division below valid. A 200 pixel
    // sprite at 50 per unit comes out 400 units wide.
    float ppu = sprite.PixelsPerUnit() > 0 ? sprite.PixelsPerUnit() : 100.f;
    return sprite.PixelSize() * (100.f / ppu);
}

glm::vec4 SpriteUV(const Sprite& sprite) {
    return sprite.UVRect();
}

}  // namespace engine::ui::bridge

#pragma once
// A picture cut from a texture: a pixel rect of it, a pivot and pixels per world unit. Sprites loaded from
// content are interned (one path, one Sprite object: code may compare them by pointer) and named after
// their file stem ("Rooms/R1/sofa.png" -> "sofa"); see RenderAssets.h.

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/Asset.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite : public Asset {
  public:
    // `rect` in texture pixels (x, y from the bottom-left, width, height); `pivot` 0..1 of the rect.
    Sprite(std::shared_ptr<Texture> texture, glm::vec4 rect, glm::vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f);
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    glm::vec4 Rect() const { return rect; }
    glm::vec2 Pivot() const { return pivot; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    // Size in pixels, and in world units (pixels / pixelsPerUnit).
    glm::vec2 PixelSize() const { return {rect.z, rect.w}; }
    glm::vec2 WorldSize() const;
    // The rect in 0..1 texture coordinates: u0, v0, u1, v1.
    glm::vec4 UVRect() const;

  private:
    std::shared_ptr<Texture> texture;
    glm::vec4 rect;
    glm::vec2 pivot;
    float pixelsPerUnit;
};

}  // namespace engine

/*
 * Describes a pixel rect of a texture and converts it to world size and texture coordinates.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> tex, glm::vec4 r, glm::vec2 p, float ppu)
    : texture(std::move(tex)), rect(r), pivot(p), pixelsPerUnit(ppu) {
    // Written as a negated comparison so that NaN is refused along with zero and negatives;
    // WorldSize divides by this value.
    if (!(pixelsPerUnit > 0.0f)) {
        Log::Error("Sprite: pixels per unit " + std::to_string(ppu) + " refused, using 100");
        pixelsPerUnit = 100.0f;
    }
    rect.z = std::max(rect.z, 0.0f);
    rect.w = std::max(rect.w, 0.0f);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> tex, float ppu) {
    glm::vec4 r(0.0f, 0.0f, tex ? static_cast<float>(tex->Width()) : 0.0f,
                tex ? static_cast<float>(tex->Height()) : 0.0f);
    auto sprite = std::make_shared<Sprite>(tex, r, glm::vec2(0.5f), ppu);
    // `tex` was copied into the sprite, not moved, so it can still be read here.
    if (tex) sprite->SetName(tex->Name());
    return sprite;
}

glm::vec2 Sprite::WorldSize() const {
    return PixelSize() / pixelsPerUnit;
}

glm::vec4 Sprite::UVRect() const {
    // Avoids dividing by zero.
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {0.0f, 0.0f, 1.0f, 1.0f};
    float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // On a 200x100 texture the rect (50, 25, 100, 50) gives 0.25, 0.25, 0.75, 0.75.
    return {rect.x / w, rect.y / h, (rect.x + rect.z) / w, (rect.y + rect.w) / h};
}

}  // namespace engine

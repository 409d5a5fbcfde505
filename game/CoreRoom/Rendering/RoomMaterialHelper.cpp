/*
 * Turns an object's zero-based index into property names and forwards textures and colours to the
 * material under them. The setters and the getter all take the per-object names from the same two
 * builders, so a colour is read back from where it was written.
 */
#include "game/CoreRoom/Rendering/RoomMaterialHelper.h"

#include <utility>

#include "engine/render/Material.h"

namespace Room {

RoomMaterialHelper::RoomMaterialHelper(std::shared_ptr<engine::Material> material)
    : Material(std::move(material)) {}

// Property names count from 1: index 2 gives "_Object_3", and ColorProperty extends that to
// "_Object_3_Color".
std::string RoomMaterialHelper::TextureProperty(int objectIndex) {
    return "_Object_" + std::to_string(objectIndex + 1);
}

std::string RoomMaterialHelper::ColorProperty(int objectIndex) {
    return TextureProperty(objectIndex) + "_Color";
}

void RoomMaterialHelper::SetTexture(int objectIndex, std::shared_ptr<engine::Texture> texture) {
    if (Material) Material->SetTexture(TextureProperty(objectIndex), std::move(texture));
}

void RoomMaterialHelper::SetAlphaMask(std::shared_ptr<engine::Texture> texture) {
    if (Material) Material->SetTexture(AlphaProperty, std::move(texture));
}

void RoomMaterialHelper::SetColor(int objectIndex, glm::vec4 color) {
    if (Material) Material->SetColor(ColorProperty(objectIndex), color);
}

void RoomMaterialHelper::SetDefaultColor(int objectIndex) {
    SetColor(objectIndex, DefaultColor);
}

// Without a material this gives transparent black, not the grey of DefaultColor.
glm::vec4 RoomMaterialHelper::GetColor(int objectIndex) const {
    return Material ? Material->GetColor(ColorProperty(objectIndex)) : glm::vec4(0.0f);
}

}  // namespace Room

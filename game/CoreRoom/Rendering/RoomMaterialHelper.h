#pragma once
// Writes a room material's properties: per object (index 0 is "_Object_1") its mask texture and its
// colour, and the room's alpha mask. Without a material every call does nothing.

#include <memory>
#include <string>

#include <glm/vec4.hpp>

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace Room {

class RoomMaterialHelper {
  public:
    static constexpr glm::vec4 DefaultColor{0.5f, 0.5f, 0.5f, 1.0f};

    explicit RoomMaterialHelper(std::shared_ptr<engine::Material> material);

    void SetTexture(int objectIndex, std::shared_ptr<engine::Texture> texture);
    void SetAlphaMask(std::shared_ptr<engine::Texture> texture);
    void SetColor(int objectIndex, glm::vec4 color);
    void SetDefaultColor(int objectIndex);
    glm::vec4 GetColor(int objectIndex) const;

    static constexpr const char* AlphaProperty = "_Alpha";
    static std::string TextureProperty(int objectIndex);
    static std::string ColorProperty(int objectIndex);

    std::shared_ptr<engine::Material> Material;
};

}  // namespace Room

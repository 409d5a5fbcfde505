#pragma once
// Materials: a shader name and named properties (floats, colours, vectors, textures). Renderers share a
// material through std::shared_ptr; Renderer::GetMaterial() gives one renderer its own copy, and a
// MaterialPropertyBlock overrides properties for one renderer without any copy (the cube faces set
// "_TextureIndex" this way and all share one material).
//
// Names the renderers read: "_Color" (tint, default white), "_MainTex" (texture; an array texture is
// sampled at layer "_TextureIndex"), "_TextureIndex" (float, rounded to the nearest layer).
// Shaders the backend knows: "Standard" (lit), "Unlit", "Sprites/Default", and the window backend's library
// of shaders that read their own properties by name (engine/backend/sdl/GlMaterialShaders.h); unknown names
// draw as "Standard". The headless backend draws nothing: there a material is its properties.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/Texture.h"

namespace engine {

// Named values, kept in insertion order. The shared storage of Material and MaterialPropertyBlock.
class MaterialProperties {
  public:
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, glm::vec4 value);
    void SetVector(std::string_view name, glm::vec4 value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value);

    std::optional<float> FindFloat(std::string_view name) const;
    std::optional<glm::vec4> FindColor(std::string_view name) const;
    std::optional<glm::vec4> FindVector(std::string_view name) const;
    // Null when not set.
    std::shared_ptr<Texture> FindTexture(std::string_view name) const;

    bool HasFloat(std::string_view name) const { return FindFloat(name).has_value(); }
    bool HasColor(std::string_view name) const { return FindColor(name).has_value(); }
    bool HasVector(std::string_view name) const { return FindVector(name).has_value(); }
    bool HasTexture(std::string_view name) const { return FindTexture(name) != nullptr; }
    bool IsEmpty() const { return floats.empty() && colors.empty() && vectors.empty() && textures.empty(); }
    void Clear();

    template <class T>
    using Named = std::vector<std::pair<std::string, T>>;
    const Named<float>& Floats() const { return floats; }
    const Named<glm::vec4>& Colors() const { return colors; }
    const Named<glm::vec4>& Vectors() const { return vectors; }
    const Named<std::shared_ptr<Texture>>& Textures() const { return textures; }

  private:
    Named<float> floats;
    Named<glm::vec4> colors;
    Named<glm::vec4> vectors;
    Named<std::shared_ptr<Texture>> textures;
};

// Render queue values: opaque below 2500, transparent (blended, drawn back to front) from 3000.
constexpr int kRenderQueueOpaque = 2000;
constexpr int kRenderQueueTransparent = 3000;

class Material {
  public:
    explicit Material(std::string shaderName = "Standard", std::string name = "Material");

    // A copy with its own identity, named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& ShaderName() const { return shader; }
    void SetShaderName(std::string value);
    std::uint64_t Id() const { return id; }
    // Goes up with every change.
    std::uint64_t Version() const { return version; }

    int RenderQueue() const { return renderQueue; }
    void SetRenderQueue(int value);
    bool IsTransparent() const { return renderQueue >= kRenderQueueTransparent; }

    void SetFloat(std::string_view n, float v);
    void SetColor(std::string_view n, glm::vec4 v);
    void SetVector(std::string_view n, glm::vec4 v);
    void SetTexture(std::string_view n, std::shared_ptr<Texture> v);
    // Missing properties read 0 / transparent black / zero / null, like the original engine's defaults.
    float GetFloat(std::string_view n) const { return properties.FindFloat(n).value_or(0.0f); }
    glm::vec4 GetColor(std::string_view n) const { return properties.FindColor(n).value_or(glm::vec4(0.0f)); }
    glm::vec4 GetVector(std::string_view n) const {
        return properties.FindVector(n).value_or(glm::vec4(0.0f));
    }
    std::shared_ptr<Texture> GetTexture(std::string_view n) const { return properties.FindTexture(n); }
    bool HasProperty(std::string_view n) const;

    // "_Color" (white when unset) and "_MainTex".
    glm::vec4 Color() const { return properties.FindColor("_Color").value_or(glm::vec4(1.0f)); }
    void SetColor(glm::vec4 v) { SetColor("_Color", v); }
    std::shared_ptr<Texture> MainTexture() const { return properties.FindTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> v) { SetTexture("_MainTex", std::move(v)); }

    const MaterialProperties& Properties() const { return properties; }

  private:
    std::string shader;
    std::string name;
    std::uint64_t id;
    std::uint64_t version = 1;
    int renderQueue = kRenderQueueOpaque;
    MaterialProperties properties;
};

// Per-renderer overrides: read the renderer's block, change it, write it back.
//     engine::MaterialPropertyBlock block;
//     renderer->GetPropertyBlock(block);
//     block.SetFloat("_TextureIndex", 3);
//     renderer->SetPropertyBlock(block);
class MaterialPropertyBlock {
  public:
    void SetFloat(std::string_view n, float v) { properties.SetFloat(n, v); }
    void SetColor(std::string_view n, glm::vec4 v) { properties.SetColor(n, v); }
    void SetVector(std::string_view n, glm::vec4 v) { properties.SetVector(n, v); }
    void SetTexture(std::string_view n, std::shared_ptr<Texture> v) {
        properties.SetTexture(n, std::move(v));
    }
    float GetFloat(std::string_view n) const { return properties.FindFloat(n).value_or(0.0f); }
    glm::vec4 GetColor(std::string_view n) const { return properties.FindColor(n).value_or(glm::vec4(0.0f)); }
    glm::vec4 GetVector(std::string_view n) const {
        return properties.FindVector(n).value_or(glm::vec4(0.0f));
    }
    std::shared_ptr<Texture> GetTexture(std::string_view n) const { return properties.FindTexture(n); }
    bool IsEmpty() const { return properties.IsEmpty(); }
    void Clear() { properties.Clear(); }
    const MaterialProperties& Properties() const { return properties; }

  private:
    MaterialProperties properties;
};

}  // namespace engine

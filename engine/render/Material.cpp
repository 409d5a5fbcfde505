/*
 * Keeps named values in one list per type and wraps them in a material that counts its changes.
 * Put and Find search a list by exact name, so one name can hold both a float and a colour without
 * a clash. The material's property setters write to the list and then raise the version; a
 * property block uses the same storage without counting.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/render/RenderIds.h"

namespace engine {

namespace {
// Overwrites in place, so a name appears once per list and keeps its first position. A string is
// built only for a new name.
template <class T>
void Put(MaterialProperties::Named<T>& list, std::string_view name, T value) {
    for (auto& [n, v] : list)
        if (n == name) {
            v = std::move(value);
            return;
        }
    list.emplace_back(std::string(name), std::move(value));
}
// The pointer leads into the vector and dies with the next insertion or Clear, so callers copy the
// value out straight away.
template <class T>
const T* Find(const MaterialProperties::Named<T>& list, std::string_view name) {
    for (const auto& [n, v] : list)
        if (n == name) return &v;
    return nullptr;
}
}  // namespace

void MaterialProperties::SetFloat(std::string_view n, float v) {
    Put(floats, n, v);
}
void MaterialProperties::SetColor(std::string_view n, glm::vec4 v) {
    Put(colors, n, v);
}
void MaterialProperties::SetVector(std::string_view n, glm::vec4 v) {
    Put(vectors, n, v);
}
void MaterialProperties::SetTexture(std::string_view n, std::shared_ptr<Texture> v) {
    Put(textures, n, std::move(v));
}

std::optional<float> MaterialProperties::FindFloat(std::string_view n) const {
    const float* v = Find(floats, n);
    return v ? std::optional<float>(*v) : std::nullopt;
}
std::optional<glm::vec4> MaterialProperties::FindColor(std::string_view n) const {
    const glm::vec4* v = Find(colors, n);
    return v ? std::optional<glm::vec4>(*v) : std::nullopt;
}
std::optional<glm::vec4> MaterialProperties::FindVector(std::string_view n) const {
    const glm::vec4* v = Find(vectors, n);
    return v ? std::optional<glm::vec4>(*v) : std::nullopt;
}
// A texture set to null reads the same as one not set, and HasTexture is false for both.
std::shared_ptr<Texture> MaterialProperties::FindTexture(std::string_view n) const {
    const std::shared_ptr<Texture>* v = Find(textures, n);
    return v ? *v : nullptr;
}

void MaterialProperties::Clear() {
    floats.clear();
    colors.clear();
    vectors.clear();
    textures.clear();
}

Material::Material(std::string shaderName, std::string materialName)
    : shader(std::move(shaderName)), name(std::move(materialName)), id(render_detail::NextResourceId()) {}

// The constructor gives the copy a new id and its version starts again at 1. Property values are
// copied, but textures are shared pointers, so both materials use the same texture objects.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(shader, name + " (Instance)");
    copy->renderQueue = renderQueue;
    copy->properties = properties;
    return copy;
}

void Material::SetShaderName(std::string value) {
    shader = std::move(value);
    ++version;
}
void Material::SetRenderQueue(int value) {
    renderQueue = value;
    ++version;
}
// The version rises even when the value is the same as before; nothing is compared.
void Material::SetFloat(std::string_view n, float v) {
    properties.SetFloat(n, v);
    ++version;
}
void Material::SetColor(std::string_view n, glm::vec4 v) {
    properties.SetColor(n, v);
    ++version;
}
void Material::SetVector(std::string_view n, glm::vec4 v) {
    properties.SetVector(n, v);
    ++version;
}
void Material::SetTexture(std::string_view n, std::shared_ptr<Texture> v) {
    properties.SetTexture(n, std::move(v));
    ++version;
}

bool Material::HasProperty(std::string_view n) const {
    return properties.HasFloat(n) || properties.HasColor(n) || properties.HasVector(n) ||
           properties.HasTexture(n);
}

}  // namespace engine

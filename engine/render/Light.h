#pragma once
// A light as data for the renderer. Only directional lights: they shine along their Transform's forward.

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Directional };

class Light : public Component {
  public:
    LightType Type() const { return type; }
    void SetType(LightType value) { type = value; }
    glm::vec4 Color() const { return color; }
    void SetColor(glm::vec4 value) { color = value; }
    float Intensity() const { return intensity; }
    void SetIntensity(float value) { intensity = value; }

  private:
    LightType type = LightType::Directional;
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
};

}  // namespace engine

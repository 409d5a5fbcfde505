#pragma once
// Paints its object's mesh in one colour through the vertex colours, so objects that share one material
// can still differ in colour. It works once, when created; the object gets its own copy of the mesh.

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

class ShaderBatching final : public engine::Component {
  public:
    glm::vec4 color{1.0f, 0.0f, 0.0f, 1.0f};  // scene data

  protected:
    void Awake() override;
};

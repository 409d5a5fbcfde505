/*
 * Fills the mesh's vertex colours in Awake, so changing the colour field afterwards has no effect.
 */
#include "game/Helps/ShaderBatching.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

void ShaderBatching::Awake() {
    auto* filter = GetComponent<engine::MeshFilter>();
    auto mesh = filter ? filter->GetMesh() : nullptr;
    if (!mesh) {
        engine::Log::Warning("ShaderBatching on \"" + GetGameObject()->GetName() +
                             "\" has no mesh to colour");
        return;
    }
    // One equal entry per vertex: a mesh of 24 vertices gets 24.
    mesh->SetColors(std::vector<glm::vec4>(mesh->VertexCount(), color));
}

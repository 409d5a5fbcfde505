/*
 * Implements copy-on-first-access for materials and meshes: setters store a shared object and
 * clear the own flag, and the first GetMaterial or GetMesh after that swaps in a clone.
 */
#include "engine/render/Renderer.h"

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// SharedMaterial returns a reference, so the empty case needs a null pointer that outlives the
// call.
const std::shared_ptr<Material> kNoMaterial;
}

const std::shared_ptr<Material>& Renderer::SharedMaterial() const {
    return materials.empty() ? kNoMaterial : materials.front();
}

// Replaces only the first slot; materials of further sub-meshes stay.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    if (materials.empty())
        materials.push_back(std::move(value));
    else
        materials.front() = std::move(value);
    ownMaterial = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> value) {
    materials.assign(value.begin(), value.end());
    ownMaterial = false;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (materials.empty() || !materials.front()) return nullptr;
    if (!ownMaterial) {
        // The clone takes the first slot, so SharedMaterial returns it too from now on.
        materials.front() = materials.front()->Clone();
        ownMaterial = true;
    }
    return materials.front();
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> value) {
    mesh = std::move(value);
    ownMesh = false;
}

std::shared_ptr<Mesh> MeshFilter::GetMesh() {
    if (!mesh) return nullptr;
    if (!ownMesh) {
        mesh = mesh->Clone();
        ownMesh = true;
    }
    return mesh;
}

Mesh* MeshRenderer::GetDrawnMesh() const {
    MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->SharedMesh().get() : nullptr;
}

}  // namespace engine

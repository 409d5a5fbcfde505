/*
 * Copies Index as a float into the renderer's property block, starting from the current block;
 * without a MeshRenderer nothing happens.
 */
#include "game/CoreGame/Cube/CubeSurface.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

void CubeSurface::Apply() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    block.SetFloat("_TextureIndex", static_cast<float>(Index));
    renderer->SetPropertyBlock(block);
}

#pragma once
// Draws one engine frame: the render module's cameras and renderers and the UI module's draw list, in the
// order engine/render/Renderer.h documents:
//   per camera (ascending depth): clear, opaque 3D, transparent 3D, that camera's camera-space canvases
//   (depth tested, so nearer 3D stays above them); then the overlay canvases; then, per camera on a cleared
//   depth buffer, the 3D of the above-UI sorting layers.
// Particles are camera-facing quads among the transparent 3D, sorted with the sprites (sorting layer,
// order, far to near).
// A material whose shader the renderer's library holds (GlMaterialShaders.h) is drawn with that program,
// its properties bound by name; such renderers batch only with others of the same material.
// Meshes and textures are uploaded on first use and again when their version changes; copies not drawn
// for a while are released.

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/GlRenderer.h"
#include "engine/backend/sdl/GlTextCache.h"
#include "engine/backend/sdl/UiPainter.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/UIDrawList.h"

namespace engine::sdl {

struct SceneDrawStats {
    std::size_t meshDraws = 0;  // instanced draw calls
    std::size_t instances = 0;
    std::size_t particles = 0;  // billboards drawn, over all cameras
};

class SceneDraw {
  public:
    SceneDraw(GlRenderer& renderer, GlTextCache& text);

    void Draw(const RenderFrame& frame, const UIDrawList& ui, glm::ivec2 framebuffer,
              std::span<const ParticleBillboard> particles = {});
    const SceneDrawStats& Stats() const { return stats; }

  private:
    struct BatchKey {
        std::uint64_t mesh = 0, texture = 0;
        bool lit = true, sprite = false;
        std::uint64_t libraryMaterial = 0;  // the material's id when the shader library draws it
        friend bool operator==(const BatchKey&, const BatchKey&) = default;
    };
    BatchKey KeyOf(const RenderItem& item) const;
    static MeshInstance InstanceOf(const RenderItem& item);
    const GlMesh* MeshFor(const Mesh* mesh);
    const GlTexture* TextureFor(const Texture* texture);
    // Opaque lists may be regrouped freely (depth sorts them out); blended ones keep their order and only
    // merge neighbours.
    void DrawItems(const RenderFrame& frame, const std::vector<std::uint32_t>& order, bool transparent);
    // The transparent list of one camera pass with the particles of that pass sorted in.
    void DrawBlended(const RenderFrame& frame, const CameraDraw& camera,
                     const std::vector<std::uint32_t>& order, std::span<const ParticleBillboard> particles,
                     bool aboveUI);
    void Flush(const BatchKey& key, const RenderItem& first, bool transparent);
    void Flush(const BatchKey& key, const Mesh* mesh, const Texture* texture, bool transparent,
               const Material* material = nullptr);
    // The material's properties with their textures uploaded; `texture` stands for "_MainTex".
    const MaterialUniforms& UniformsOf(const Material& material, const Texture* texture);
    void Release();

    template <class T>
    struct Cached {
        std::unique_ptr<T> gpu;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
    };

    GlRenderer& renderer;
    UiPainter painter;
    std::unordered_map<std::uint64_t, Cached<GlMesh>> meshes;
    std::unordered_map<std::uint64_t, Cached<GlTexture>> textures;
    std::vector<MeshInstance> instances;
    MaterialUniforms uniforms;
    std::shared_ptr<Texture> particleDot;  // what untextured particles show
    std::uint64_t frameNumber = 0;
    SceneDrawStats stats;
};

}  // namespace engine::sdl

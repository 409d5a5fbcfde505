/*
 * Turns a collected frame into GPU draws, camera by camera, and keeps GPU copies of the meshes and
 * textures it meets. Draw drives everything: the item lists go through DrawItems or DrawBlended,
 * which queue per-instance data in the shared `instances` vector, and Flush turns that queue into
 * one draw and empties it. Flush and the UI painter's sprite callback fetch GPU objects through
 * the same id-keyed caches, which stamp them with the current frame number. Release reads those
 * stamps at the end of Draw, so a copy in use survives the sweep.
 */
#include "engine/backend/sdl/SceneDraw.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/RenderFrame.h"
#include "engine/render/Sprite.h"

namespace engine::sdl {

namespace {

// Counted in calls to Draw, not in time. The comparison in Release is strict and runs on every
// 60th frame: a copy last used in frame 60 is exactly 600 old at frame 660 and stays, then goes at
// frame 720.
constexpr std::uint64_t kReleaseAfterFrames = 600;

// The renderer is given a single light, so the first one in the frame wins and later ones have no
// effect here.
DirectionalLight LightOf(const RenderFrame& frame) {
    DirectionalLight light;  // a default key light when the scene has none, so shapes read as 3D
    if (!frame.lights.empty()) {
        const LightDraw& first = frame.lights.front();
        light.direction = first.direction;
        light.color = glm::vec3(first.color);
        light.intensity = first.intensity;
    }
    return light;
}

// A round dot with a soft rim, for particles without a texture of their own.
std::shared_ptr<Texture> MakeParticleDot() {
    constexpr int kSize = 32;
    auto dot = std::make_shared<Texture>(kSize, kSize, 1, glm::vec4(1, 1, 1, 0));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Maps the pixel's centre to -1..1 on both axes; the half pixel keeps the dot
            // symmetric, with x = 0 at -0.96875 and x = 31 at +0.96875.
            glm::vec2 d = (glm::vec2(x, y) + 0.5f) / float(kSize) * 2.0f - 1.0f;
            // Fully opaque up to radius 0.75, then a linear fall to 0 at radius 1: a distance of
            // 0.9 gives 0.1 / 0.25 = 0.4. The corners lie beyond 1 and clamp to 0.
            float alpha = glm::clamp((1.0f - glm::length(d)) / 0.25f, 0.0f, 1.0f);
            dot->SetPixel(x, y, {1, 1, 1, alpha});
        }
    }
    dot->Apply();
    dot->SetName("ParticleDot");
    return dot;
}

}  // namespace

SceneDraw::SceneDraw(GlRenderer& renderer, GlTextCache& text) : renderer(renderer), painter(renderer, text) {}

// Looks the GPU copy up by the mesh's id and uploads only when the stored version differs. A new
// entry starts at version 0, so a first upload relies on the mesh reporting another number. The
// returned pointer outlives a rehash of the map, because the entry owns the object through a
// unique_ptr; it ends when Release erases the entry.
const GlMesh* SceneDraw::MeshFor(const Mesh* mesh) {
    if (mesh == nullptr) return nullptr;
    Cached<GlMesh>& cached = meshes[mesh->Id()];
    if (!cached.gpu) cached.gpu = std::make_unique<GlMesh>();
    if (cached.version != mesh->Version()) {
        cached.gpu->Upload(
            {mesh->Vertices(), mesh->Normals(), mesh->UV(), mesh->Colors(), mesh->Triangles()});
        cached.version = mesh->Version();
    }
    cached.lastUsed = frameNumber;
    return cached.gpu.get();
}

const GlTexture* SceneDraw::TextureFor(const Texture* texture) {
    if (texture == nullptr || texture->Width() <= 0 || texture->Height() <= 0) return nullptr;
    Cached<GlTexture>& cached = textures[texture->Id()];
    if (!cached.gpu) cached.gpu = std::make_unique<GlTexture>();
    if (cached.version != texture->Version()) {
        // Four values per pixel and layer, so a 32 x 32 texture with one layer needs 4096. The
        // cast comes first so that the product is computed in size_t and not in int.
        std::size_t expected = static_cast<std::size_t>(texture->Width()) * texture->Height() * 4 *
                               static_cast<std::size_t>(std::max(texture->Layers(), 1));
        // The stored version stays as it was, so the next call checks again, and an older upload
        // is not shown in place of the new contents.
        if (texture->Pixels().size() < expected) return nullptr;  // nothing sane to upload
        // Read only while uploading, so a different filter reaches the GPU copy together with a
        // new texture version.
        bool smooth = texture->Filter() == FilterMode::Bilinear;
        if (texture->IsArray()) {
            cached.gpu->UploadArray(texture->Width(), texture->Height(), texture->Layers(),
                                    texture->Pixels().data(), smooth);
        } else {
            cached.gpu->Upload2D(texture->Width(), texture->Height(), texture->Pixels().data(), smooth);
        }
        cached.version = texture->Version();
    }
    cached.lastUsed = frameNumber;
    return cached.gpu.get();
}

// Refills one shared member and returns a reference to it, so the result holds only until the next
// call. Clearing first keeps the previous material's properties out of this draw.
const MaterialUniforms& SceneDraw::UniformsOf(const Material& material, const Texture* texture) {
    uniforms.textures.clear();
    uniforms.vectors.clear();
    uniforms.floats.clear();
    const MaterialProperties& properties = material.Properties();
    // The material's own "_MainTex" is left out because the batch's texture is added under that
    // name below; otherwise the name would appear twice.
    for (const auto& [name, value] : properties.Textures())
        if (name != "_MainTex") uniforms.textures.emplace_back(name, TextureFor(value.get()));
    uniforms.textures.emplace_back("_MainTex", TextureFor(texture));
    for (const auto& [name, value] : properties.Colors()) uniforms.vectors.emplace_back(name, value);
    for (const auto& [name, value] : properties.Vectors()) uniforms.vectors.emplace_back(name, value);
    for (const auto& [name, value] : properties.Floats()) uniforms.floats.emplace_back(name, value);
    return uniforms;
}

// One item can speak for the whole batch: equal keys mean the same mesh and texture, and the same
// material whenever the material is used for drawing.
void SceneDraw::Flush(const BatchKey& key, const RenderItem& first, bool transparent) {
    Flush(key, first.mesh, first.texture, transparent, first.material);
}

void SceneDraw::Flush(const BatchKey& key, const Mesh* mesh, const Texture* texture, bool transparent,
                      const Material* material) {
    // Lets callers flush at the end of a list without checking whether anything was queued.
    if (instances.empty()) return;
    MeshBatch batch;
    batch.mesh = MeshFor(mesh);
    batch.texture = TextureFor(texture);
    batch.lit = key.lit;
    batch.transparent = transparent;
    // Meshes are closed shapes wound clockwise; sprites show from both sides.
    batch.cullBackFaces = !key.sprite;
    batch.frontFacesClockwise = true;
    batch.instances = instances;
    // KeyOf sets libraryMaterial only after the renderer confirmed the shader, so this branch
    // never asks for a program the library lacks.
    if (key.libraryMaterial != 0 && material != nullptr)
        renderer.DrawMaterialBatch(batch, material->ShaderName(), UniformsOf(*material, texture));
    else
        renderer.DrawBatch(batch);
    ++stats.meshDraws;
    stats.instances += instances.size();
    // Must follow the draw, which reads the instances. The empty vector also tells the transparent
    // loops that the next item starts a new batch.
    instances.clear();
}

// Holds what must be equal within one draw. Colour, UV rectangle and texture layer travel per
// instance, so two sprites on the same quad and texture but with different tints share a draw.
// Materials outside the library all give 0 and do not split batches; a missing mesh or texture
// also counts as id 0.
SceneDraw::BatchKey SceneDraw::KeyOf(const RenderItem& item) const {
    const bool library = item.material != nullptr && renderer.HasMaterialShader(item.material->ShaderName());
    return BatchKey{item.mesh != nullptr ? item.mesh->Id() : 0,
                    item.texture != nullptr ? item.texture->Id() : 0, item.lit,
                    item.kind == RenderItemKind::Sprite, library ? item.material->Id() : 0};
}

MeshInstance SceneDraw::InstanceOf(const RenderItem& item) {
    MeshInstance instance;
    instance.model = item.world;
    instance.color = item.color;
    instance.uvRect = item.uvRect;
    instance.params.x = static_cast<float>(item.textureLayer);
    return instance;
}

// For keys in the order A A B A, the transparent path makes three draws (A A, B, A) because
// blending depends on order, while the opaque path makes two (A A A, B). Indices outside the
// frame's items and items without a mesh are skipped in both.
void SceneDraw::DrawItems(const RenderFrame& frame, const std::vector<std::uint32_t>& order,
                          bool transparent) {
    if (transparent) {
        const RenderItem* first = nullptr;
        BatchKey current;
        for (std::uint32_t index : order) {
            if (index >= frame.items.size() || frame.items[index].mesh == nullptr) continue;
            const RenderItem& item = frame.items[index];
            BatchKey key = KeyOf(item);
            // Flushing comes before the new item is queued; it empties `instances`, which makes
            // the next test record this item as the start of a batch.
            if (first != nullptr && !(key == current)) Flush(current, *first, true);
            if (instances.empty()) {
                first = &item;
                current = key;
            }
            instances.push_back(InstanceOf(item));
        }
        if (first != nullptr) Flush(current, *first, true);
        return;
    }

    // Opaque: one instanced draw per mesh / texture / lighting combination, in first-seen order.
    std::vector<std::pair<BatchKey, std::vector<std::uint32_t>>> groups;
    for (std::uint32_t index : order) {
        if (index >= frame.items.size() || frame.items[index].mesh == nullptr) continue;
        BatchKey key = KeyOf(frame.items[index]);
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
        if (it == groups.end()) {
            groups.push_back({key, {}});
            it = std::prev(groups.end());
        }
        it->second.push_back(index);
    }
    for (const auto& [key, members] : groups) {
        for (std::uint32_t index : members) instances.push_back(InstanceOf(frame.items[index]));
        // A group is created just before its first index is added, so front() has an element.
        Flush(key, frame.items[members.front()], false);
    }
}

void SceneDraw::DrawBlended(const RenderFrame& frame, const CameraDraw& camera,
                            const std::vector<std::uint32_t>& order,
                            std::span<const ParticleBillboard> particles, bool aboveUI) {
    // Draw calls this function with aboveUI false and later true; the comparison puts each
    // particle in exactly one of the two passes.
    auto inPass = [aboveUI](const ParticleBillboard& p) {
        return (p.sortingLayer >= kSortingLayerAboveUI) == aboveUI;
    };
    // Without particles the list is already in its final order, so the merge and sort can be
    // skipped.
    if (std::none_of(particles.begin(), particles.end(), inPass)) {
        DrawItems(frame, order, true);
        return;
    }

    // The same keys SortForCamera sorts the transparent items by; particles sit in the sprites' queue.
    struct Entry {
        int layer, order, queue;
        float depth;
        std::uint32_t index;
        bool particle;
    };
    // Distance along the view direction, not straight-line distance: with the camera at the origin
    // facing +z, the point (3, 0, 4) has depth 4, not 5. Items are measured at their world
    // matrix's translation.
    auto depthOf = [&camera](glm::vec3 p) { return glm::dot(p - camera.position, camera.forward); };
    std::vector<Entry> entries;
    entries.reserve(order.size() + particles.size());
    for (std::uint32_t index : order) {
        if (index >= frame.items.size() || frame.items[index].mesh == nullptr) continue;
        const RenderItem& item = frame.items[index];
        entries.push_back({item.sortingLayer, item.sortingOrder, item.renderQueue,
                           depthOf(glm::vec3(item.world[3])), index, false});
    }
    for (std::uint32_t i = 0; i < particles.size(); ++i) {
        const ParticleBillboard& p = particles[i];
        // Nothing to draw for a size that is not a positive number; a position that is not finite would
        // break the sort.
        bool finite =
            std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.position.z);
        if (!inPass(p) || !(p.size > 0.0f) || !finite) continue;
        entries.push_back(
            {p.sortingLayer, p.sortingOrder, kRenderQueueTransparent, depthOf(p.position), i, true});
    }
    // Layer, order and queue ascend and only then does depth descend, so a far item in layer 1
    // still draws after a near one in layer 0. Stability settles full ties: items keep their
    // incoming order, and particles, appended later, draw over items at the same depth.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.depth > b.depth;
    });

    // Billboards lie in the camera's view plane: its right and up axes in world space.
    glm::mat3 axes = glm::transpose(glm::mat3(camera.view));
    auto unit = [](glm::vec3 v, glm::vec3 fallback) {
        float length = glm::length(v);
        return length > 1e-6f ? v / length : fallback;
    };
    // Unit length removes any scale in the view matrix, so the particle's size alone sets the
    // quad's size. The fallbacks avoid dividing by a length near zero.
    glm::vec3 right = unit(axes[0], {1, 0, 0}), up = unit(axes[1], {0, 1, 0});
    glm::vec3 forward = unit(camera.forward, {0, 0, 1});
    if (!particleDot) particleDot = MakeParticleDot();
    const Mesh* quad = SpriteQuadMesh().get();

    BatchKey current;
    // A batch may start with a particle, which has no RenderItem, so its mesh, texture and
    // material are remembered separately for Flush.
    const Mesh* batchMesh = nullptr;
    const Texture* batchTexture = nullptr;
    const Material* batchMaterial = nullptr;
    for (const Entry& entry : entries) {
        BatchKey key;
        const Mesh* mesh = nullptr;
        const Texture* texture = nullptr;
        const Material* material = nullptr;
        MeshInstance instance;
        if (entry.particle) {
            const ParticleBillboard& p = particles[entry.index];
            mesh = quad;
            texture = p.texture != nullptr ? p.texture : particleDot.get();
            // The same key KeyOf gives an unlit sprite without a library material, so a
            // neighbouring sprite with this quad and texture can join the batch.
            key = BatchKey{quad->Id(), texture->Id(), false, true, 0};
            // The columns are the scaled axes and then the position: at size 2, the local point
            // (0.5, 0, 0) lands one unit to the camera's right of the particle.
            instance.model = glm::mat4(glm::vec4(right * p.size, 0), glm::vec4(up * p.size, 0),
                                       glm::vec4(forward * p.size, 0), glm::vec4(p.position, 1));
            instance.color = p.color;
            ++stats.particles;
        } else {
            const RenderItem& item = frame.items[entry.index];
            key = KeyOf(item);
            mesh = item.mesh;
            texture = item.texture;
            material = item.material;
            instance = InstanceOf(item);
        }
        if (!instances.empty() && !(key == current))
            Flush(current, batchMesh, batchTexture, true, batchMaterial);
        if (instances.empty()) {
            current = key;
            batchMesh = mesh;
            batchTexture = texture;
            batchMaterial = material;
        }
        instances.push_back(instance);
    }
    Flush(current, batchMesh, batchTexture, true, batchMaterial);
}

void SceneDraw::Draw(const RenderFrame& frame, const UIDrawList& ui, glm::ivec2 framebuffer,
                     std::span<const ParticleBillboard> particles) {
    // Advanced before any lookup, so everything fetched during this call carries the new number.
    ++frameNumber;
    stats = {};
    renderer.BeginFrame(framebuffer, {0, 0, 0, 1});
    renderer.SetLight(LightOf(frame));

    UiPaintContext overlayContext;
    // UI sprites share the scene's texture cache, so being painted also keeps their textures from
    // being released.
    overlayContext.spriteTexture = [this](const Sprite* sprite) {
        return sprite != nullptr ? TextureFor(sprite->GetTexture().get()) : nullptr;
    };
    std::vector<bool> canvasDrawn(ui.canvases.size(), false);

    auto passOf = [](const CameraDraw& camera) {
        CameraPass pass;
        pass.viewProjection = camera.viewProjection;
        // Rounded before the conversion to integers, which would otherwise cut 639.6 down to 639.
        pass.viewport = glm::ivec4(glm::round(camera.pixelRect));
        pass.clearColor = camera.clearFlags == CameraClearFlags::SolidColor;
        pass.clear = camera.clearColor;
        // SolidColor clears colour and depth, Nothing clears neither, and other flags clear depth
        // only.
        pass.clearDepth = camera.clearFlags != CameraClearFlags::Nothing;
        return pass;
    };

    std::vector<CameraDrawOrder> orders;
    orders.reserve(frame.cameras.size());
    for (const CameraDraw& camera : frame.cameras) {
        renderer.BeginCamera(passOf(camera));
        // Kept by camera index because the above-UI lists are needed again after the overlays are
        // painted.
        orders.push_back(SortForCamera(frame, camera));
        DrawItems(frame, orders.back().opaque, false);
        DrawBlended(frame, camera, orders.back().transparent, particles, false);
        UiPaintContext cameraContext = overlayContext;
        cameraContext.viewProjection = camera.viewProjection;
        for (std::size_t c = 0; c < ui.canvases.size(); ++c) {
            const UIDrawCanvas& canvas = ui.canvases[c];
            // A canvas is painted by the first matching camera only. One without a camera never
            // matches here and falls through to the overlay loop.
            if (canvasDrawn[c] || canvas.renderMode != CanvasRenderMode::ScreenSpaceCamera ||
                canvas.camera != camera.camera || canvas.camera == nullptr) {
                continue;
            }
            painter.PaintCanvas(ui, c, cameraContext);
            canvasDrawn[c] = true;
        }
    }
    // Overlays, and camera canvases whose camera draws nothing this frame, as the original engine shows them.
    for (std::size_t c = 0; c < ui.canvases.size(); ++c) {
        if (!canvasDrawn[c]) painter.PaintCanvas(ui, c, overlayContext);
    }
    bool particlesAboveUI = std::any_of(particles.begin(), particles.end(), [](const ParticleBillboard& p) {
        return p.sortingLayer >= kSortingLayerAboveUI;
    });
    for (std::size_t i = 0; i < frame.cameras.size(); ++i) {
        const CameraDrawOrder& order = orders[i];
        if (order.aboveUIOpaque.empty() && order.aboveUITransparent.empty() && !particlesAboveUI) continue;
        CameraPass pass = passOf(frame.cameras[i]);
        // Keeping the colour preserves the scene and UI already drawn; clearing depth, even for a
        // camera that clears nothing, stops earlier geometry from hiding these items.
        pass.clearColor = false;
        pass.clearDepth = true;
        renderer.BeginCamera(pass);
        DrawItems(frame, order.aboveUIOpaque, false);
        DrawBlended(frame, frame.cameras[i], order.aboveUITransparent, particles, true);
    }
    // Comes last, since erasing an entry destroys the GPU object that this frame's batches pointed
    // to.
    Release();
}

void SceneDraw::Release() {
    if (frameNumber % 60 != 0) return;
    auto sweep = [this](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            // erase returns the following iterator, so the loop goes on without touching the
            // removed entry. Stamps never exceed frameNumber, so the unsigned difference cannot
            // wrap.
            it = frameNumber - it->second.lastUsed > kReleaseAfterFrames ? cache.erase(it) : std::next(it);
        }
    };
    sweep(meshes);
    sweep(textures);
}

}  // namespace engine::sdl

#include "engine/backend/sdl/SceneDraw.h"

#include <algorithm>
#include <map>

#include "engine/render/Sprite.h"

namespace engine::sdl {

namespace {

constexpr std::uint64_t kReleaseAfterFrames = 600;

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

}  // namespace

SceneDraw::SceneDraw(GlRenderer& renderer, GlTextCache& text) : renderer(renderer), painter(renderer, text) {}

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
        std::size_t expected = static_cast<std::size_t>(texture->Width()) * texture->Height() * 4 *
                               static_cast<std::size_t>(std::max(texture->Layers(), 1));
        if (texture->Pixels().size() < expected) return nullptr;  // nothing sane to upload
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

void SceneDraw::Flush(const BatchKey& key, const RenderItem& first, bool transparent) {
    if (instances.empty()) return;
    MeshBatch batch;
    batch.mesh = MeshFor(first.mesh);
    batch.texture = TextureFor(first.texture);
    batch.lit = key.lit;
    batch.transparent = transparent;
    // Meshes are closed shapes wound clockwise; sprites show from both sides.
    batch.cullBackFaces = !key.sprite;
    batch.frontFacesClockwise = true;
    batch.instances = instances;
    renderer.DrawBatch(batch);
    ++stats.meshDraws;
    stats.instances += instances.size();
    instances.clear();
}

void SceneDraw::DrawItems(const RenderFrame& frame, const std::vector<std::uint32_t>& order,
                          bool transparent) {
    auto keyOf = [](const RenderItem& item) {
        return BatchKey{item.mesh != nullptr ? item.mesh->Id() : 0,
                        item.texture != nullptr ? item.texture->Id() : 0, item.lit,
                        item.kind == RenderItemKind::Sprite};
    };
    auto instanceOf = [](const RenderItem& item) {
        MeshInstance instance;
        instance.model = item.world;
        instance.color = item.color;
        instance.uvRect = item.uvRect;
        instance.params.x = static_cast<float>(item.textureLayer);
        return instance;
    };

    if (transparent) {
        const RenderItem* first = nullptr;
        BatchKey current;
        for (std::uint32_t index : order) {
            if (index >= frame.items.size() || frame.items[index].mesh == nullptr) continue;
            const RenderItem& item = frame.items[index];
            BatchKey key = keyOf(item);
            if (first != nullptr && !(key == current)) Flush(current, *first, true);
            if (instances.empty()) {
                first = &item;
                current = key;
            }
            instances.push_back(instanceOf(item));
        }
        if (first != nullptr) Flush(current, *first, true);
        return;
    }

    // Opaque: one instanced draw per mesh / texture / lighting combination, in first-seen order.
    std::vector<std::pair<BatchKey, std::vector<std::uint32_t>>> groups;
    for (std::uint32_t index : order) {
        if (index >= frame.items.size() || frame.items[index].mesh == nullptr) continue;
        BatchKey key = keyOf(frame.items[index]);
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
        if (it == groups.end()) {
            groups.push_back({key, {}});
            it = std::prev(groups.end());
        }
        it->second.push_back(index);
    }
    for (const auto& [key, members] : groups) {
        for (std::uint32_t index : members) instances.push_back(instanceOf(frame.items[index]));
        Flush(key, frame.items[members.front()], false);
    }
}

void SceneDraw::Draw(const RenderFrame& frame, const UIDrawList& ui, glm::ivec2 framebuffer) {
    ++frameNumber;
    stats = {};
    renderer.BeginFrame(framebuffer, {0, 0, 0, 1});
    renderer.SetLight(LightOf(frame));

    UiPaintContext overlayContext;
    overlayContext.spriteTexture = [this](const Sprite* sprite) {
        return sprite != nullptr ? TextureFor(sprite->GetTexture().get()) : nullptr;
    };
    std::vector<bool> canvasDrawn(ui.canvases.size(), false);

    auto passOf = [](const CameraDraw& camera) {
        CameraPass pass;
        pass.viewProjection = camera.viewProjection;
        pass.viewport = glm::ivec4(glm::round(camera.pixelRect));
        pass.clearColor = camera.clearFlags == CameraClearFlags::SolidColor;
        pass.clear = camera.clearColor;
        pass.clearDepth = camera.clearFlags != CameraClearFlags::Nothing;
        return pass;
    };

    std::vector<CameraDrawOrder> orders;
    orders.reserve(frame.cameras.size());
    for (const CameraDraw& camera : frame.cameras) {
        renderer.BeginCamera(passOf(camera));
        orders.push_back(SortForCamera(frame, camera));
        DrawItems(frame, orders.back().opaque, false);
        DrawItems(frame, orders.back().transparent, true);
        UiPaintContext cameraContext = overlayContext;
        cameraContext.viewProjection = camera.viewProjection;
        for (std::size_t c = 0; c < ui.canvases.size(); ++c) {
            const UIDrawCanvas& canvas = ui.canvases[c];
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
    for (std::size_t i = 0; i < frame.cameras.size(); ++i) {
        const CameraDrawOrder& order = orders[i];
        if (order.aboveUIOpaque.empty() && order.aboveUITransparent.empty()) continue;
        CameraPass pass = passOf(frame.cameras[i]);
        pass.clearColor = false;
        pass.clearDepth = true;
        renderer.BeginCamera(pass);
        DrawItems(frame, order.aboveUIOpaque, false);
        DrawItems(frame, order.aboveUITransparent, true);
    }
    Release();
}

void SceneDraw::Release() {
    if (frameNumber % 60 != 0) return;
    auto sweep = [this](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            it = frameNumber - it->second.lastUsed > kReleaseAfterFrames ? cache.erase(it) : std::next(it);
        }
    };
    sweep(meshes);
    sweep(textures);
}

}  // namespace engine::sdl

/*
 * Flattens the scenes into plain lists of cameras, items and lights, then orders the items for one
 * camera at a time. CollectRenderFrame clears the frame, walks the active scene and then the
 * persistent one with a single running index, and sorts the cameras by depth. SortForCamera leaves
 * the frame untouched and returns indices into its items, so one collected frame serves several
 * cameras. Those indices and the raw pointers in the items hold only while the frame and the scene
 * stay unchanged.
 */
#include "engine/render/RenderFrame.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Light.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// rfind with position 0 can match only at the start, so it is a prefix test. "Unlit" and
// "Unlit/Color" are unlit, while "UnlitFoo" counts as lit.
bool IsLitShader(const std::string& shader) {
    return shader != "Unlit" && shader.rfind("Unlit/", 0) != 0 && shader.rfind("Sprites/", 0) != 0 &&
           shader.rfind("UI/", 0) != 0;
}

// The renderer's block wins over the material, and with neither the layer is 0. The value is a
// float property, so it is rounded and then clamped: 2.6 on a 3-layer texture rounds to 3 and ends
// as layer 2.
int PickLayer(const Texture* texture, const MaterialPropertyBlock& block, const Material* material) {
    if (!texture || !texture->IsArray()) return -1;
    auto index = block.Properties().FindFloat("_TextureIndex");
    if (!index && material) index = material->Properties().FindFloat("_TextureIndex");
    float v = index.value_or(0.0f);
    // NaN or infinity has no integer value to round to, so it falls back to layer 0 before lround
    // sees it.
    if (!std::isfinite(v)) v = 0.0f;
    return std::clamp(static_cast<int>(std::lround(v)), 0, texture->Layers() - 1);
}

void AddMesh(RenderFrame& frame, const MeshRenderer& r, const glm::mat4& world, std::uint64_t index) {
    const Mesh* mesh = r.GetDrawnMesh();
    if (!mesh || mesh->Triangles().empty()) return;
    const Material* material = r.SharedMaterial().get();
    const MaterialPropertyBlock& block = r.PropertyBlock();
    RenderItem item;
    item.kind = RenderItemKind::Mesh;
    item.renderer = &r;
    item.mesh = mesh;
    item.material = material;
    item.world = world;
    item.color = material ? material->Color() : glm::vec4(1.0f);
    // The block colour tints the material colour instead of replacing it: 0.5 times 0.5 draws at
    // 0.25. The block texture below does replace the material's.
    if (auto c = block.Properties().FindColor("_Color")) item.color *= *c;
    std::shared_ptr<Texture> tex = block.Properties().FindTexture("_MainTex");
    if (!tex && material) tex = material->MainTexture();
    // The item takes no share in the texture. It relies on the block or material to keep it alive
    // after `tex` goes out of scope.
    item.texture = tex.get();
    item.textureLayer = PickLayer(item.texture, block, material);
    item.lit = material ? IsLitShader(material->ShaderName()) : true;
    item.renderQueue = material ? material->RenderQueue() : kRenderQueueOpaque;
    item.transparent = material && material->IsTransparent();
    item.sortingLayer = r.SortingLayer();
    item.sortingOrder = r.SortingOrder();
    item.sceneIndex = index;
    frame.items.push_back(item);
}

void AddSprite(RenderFrame& frame, const SpriteRenderer& r, const glm::mat4& world, std::uint64_t index) {
    const Sprite* sprite = r.GetSprite().get();
    if (!sprite) return;
    const Material* material = r.SharedMaterial().get();
    glm::vec2 size = sprite->WorldSize();
    // Vector from the pivot to the quad's centre, since the quad is centred on its origin. A 2x1
    // sprite with pivot (0, 0) moves by (1, 0.5), which puts its bottom-left corner on the
    // object's position.
    glm::vec2 offset = (glm::vec2(0.5f) - sprite->Pivot()) * size;
    RenderItem item;
    item.kind = RenderItemKind::Sprite;
    item.renderer = &r;
    item.mesh = SpriteQuadMesh().get();
    item.material = material;
    // The scale reaches the vertices first and the offset second. In the other order the offset,
    // already in world-size units, would be multiplied by the size again.
    item.world = glm::scale(glm::translate(world, glm::vec3(offset, 0.0f)), glm::vec3(size, 1.0f));
    item.color = r.Color() * (material ? material->Color() : glm::vec4(1.0f));
    if (auto c = r.PropertyBlock().Properties().FindColor("_Color")) item.color *= *c;
    item.texture = sprite->GetTexture().get();
    glm::vec4 uv = sprite->UVRect();
    if (r.FlipX()) std::swap(uv.x, uv.z);  // flipped by UVs so the quad keeps its winding
    if (r.FlipY()) std::swap(uv.y, uv.w);
    item.uvRect = uv;
    item.lit = material ? IsLitShader(material->ShaderName()) : false;
    item.transparent = true;
    // A material with a lower queue is lifted to the transparent one, while a higher queue is
    // kept, so sprites can still be ordered among themselves by queue.
    item.renderQueue =
        material ? std::max(material->RenderQueue(), kRenderQueueTransparent) : kRenderQueueTransparent;
    item.sortingLayer = r.SortingLayer();
    item.sortingOrder = r.SortingOrder();
    item.sceneIndex = index;
    frame.items.push_back(item);
}

void AddCamera(RenderFrame& frame, const Camera& c) {
    CameraDraw draw;
    draw.camera = &c;
    draw.view = c.WorldToCameraMatrix();
    draw.projection = c.ProjectionMatrix();
    // Matrices apply right to left: a world point goes through the view first, then the
    // projection.
    draw.viewProjection = draw.projection * draw.view;
    draw.pixelRect = c.PixelRect();
    draw.clearFlags = c.ClearFlags();
    draw.clearColor = c.BackgroundColor();
    draw.depth = c.Depth();
    // Without a transform the position and forward keep the CameraDraw defaults, the origin
    // looking along +z.
    if (Transform* t = c.GetTransform()) {
        draw.position = t->Position();
        draw.forward = t->Forward();
    }
    frame.cameras.push_back(draw);
}

// `index` is passed by reference so numbering continues from one scene to the next. It also
// advances for renderers that add no item, so the numbers may have gaps but still rise in walk
// order.
void Walk(RenderFrame& frame, const Scene& scene, std::uint64_t& index) {
    for (GameObject* go : scene.AllObjects(false)) {
        if (!go->ActiveInHierarchy()) continue;
        bool haveWorld = false;
        glm::mat4 world(1.0f);
        for (std::size_t i = 0, n = go->ComponentCount(); i < n; ++i) {
            Component* comp = go->ComponentAt(i);
            if (!comp || !comp->IsActiveAndEnabled() || comp->IsDestroying()) continue;
            // Fetches the world matrix on first need and reuses it for the object's other
            // renderers. Objects without a renderer never ask for it. The returned reference
            // points at the local `world`, so it must be copied, as the Add functions do.
            auto worldMatrix = [&]() -> const glm::mat4& {
                if (!haveWorld) {
                    world = go->GetTransform()->LocalToWorldMatrix();
                    haveWorld = true;
                }
                return world;
            };
            if (auto* mr = dynamic_cast<MeshRenderer*>(comp)) {
                AddMesh(frame, *mr, worldMatrix(), index++);
            } else if (auto* sr = dynamic_cast<SpriteRenderer*>(comp)) {
                AddSprite(frame, *sr, worldMatrix(), index++);
            } else if (auto* cam = dynamic_cast<Camera*>(comp)) {
                AddCamera(frame, *cam);
            } else if (auto* light = dynamic_cast<Light*>(comp)) {
                frame.lights.push_back({go->GetTransform()->Forward(), light->Color(), light->Intensity()});
            }
        }
    }
}

}  // namespace

// Clearing a vector keeps its capacity, so a frame object reused for each collection avoids most
// reallocations.
void RenderFrame::Clear() {
    cameras.clear();
    items.clear();
    lights.clear();
}

void CollectRenderFrame(RenderFrame& frame, const SceneManager* scenes) {
    // Cleared before the manager is looked up, so a caller without any manager gets an empty frame
    // and not the previous one.
    frame.Clear();
    if (!scenes) scenes = SceneManager::Current();
    if (!scenes) return;
    std::uint64_t index = 0;
    auto& manager = const_cast<SceneManager&>(*scenes);
    Walk(frame, manager.ActiveScene(), index);
    Walk(frame, manager.PersistentScene(), index);
    // Stable, so cameras of equal depth keep walk order, those of the active scene ahead of the
    // persistent ones.
    std::stable_sort(frame.cameras.begin(), frame.cameras.end(),
                     [](const CameraDraw& a, const CameraDraw& b) { return a.depth < b.depth; });
}

CameraDrawOrder SortForCamera(const RenderFrame& frame, const CameraDraw& camera) {
    CameraDrawOrder order;
    std::vector<float> depth(frame.items.size());
    for (std::uint32_t i = 0; i < frame.items.size(); ++i) {
        const RenderItem& item = frame.items[i];
        // Signed distance of the item's origin along the camera's forward axis. With the camera at
        // z = -10 looking along +z, an item at z = 5 gets 15; items behind the camera are
        // negative. For sprites this origin is the quad's centre, as the pivot offset is already
        // in the matrix.
        depth[i] = glm::dot(glm::vec3(item.world[3]) - camera.position, camera.forward);
        bool above = item.sortingLayer >= kSortingLayerAboveUI;
        if (item.transparent)
            (above ? order.aboveUITransparent : order.transparent).push_back(i);
        else
            (above ? order.aboveUIOpaque : order.opaque).push_back(i);
    }
    auto byQueue = [&](std::uint32_t a, std::uint32_t b) {
        return frame.items[a].renderQueue < frame.items[b].renderQueue;
    };
    // Queue is compared before distance, so within one layer and order a nearer item of a lower
    // queue is drawn before a farther one of a higher queue. Full ties keep scene order, because
    // indices were pushed in ascending order and the sort is stable.
    auto backToFront = [&](std::uint32_t a, std::uint32_t b) {
        const RenderItem &x = frame.items[a], &y = frame.items[b];
        if (x.sortingLayer != y.sortingLayer) return x.sortingLayer < y.sortingLayer;
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        if (x.renderQueue != y.renderQueue) return x.renderQueue < y.renderQueue;
        return depth[a] > depth[b];
    };
    std::stable_sort(order.opaque.begin(), order.opaque.end(), byQueue);
    std::stable_sort(order.aboveUIOpaque.begin(), order.aboveUIOpaque.end(), byQueue);
    std::stable_sort(order.transparent.begin(), order.transparent.end(), backToFront);
    std::stable_sort(order.aboveUITransparent.begin(), order.aboveUITransparent.end(), backToFront);
    return order;
}

// Built on the first call and shared by every sprite item, so changing this mesh would change all
// of them.
const std::shared_ptr<Mesh>& SpriteQuadMesh() {
    static const std::shared_ptr<Mesh> quad = [] {
        auto m = Mesh::CreateQuad();
        m->SetName("SpriteQuad");
        return m;
    }();
    return quad;
}

}  // namespace engine

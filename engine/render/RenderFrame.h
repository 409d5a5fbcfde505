#pragma once
// "What to draw": one walk over the scenes gives the backend every camera and every visible renderer with
// the values it needs, already resolved (world matrix, mesh, colour, texture and layer, lit or not,
// transparency, sort keys). The backend draws the lists in the order Renderer.h documents. Pointers in it
// are valid until the scene changes (use it within the render stage).

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

class SceneManager;

struct CameraDraw {
    const Camera* camera = nullptr;
    glm::mat4 view{1.0f};        // world to camera (left-handed, +z forward)
    glm::mat4 projection{1.0f};  // camera to clip (GL-style NDC, -1..1 depth)
    glm::mat4 viewProjection{1.0f};
    glm::vec4 pixelRect{0.0f};  // x, y (bottom-left), width, height
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    glm::vec4 clearColor{0.0f};
    float depth = 0.0f;
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
};

enum class RenderItemKind { Mesh, Sprite };

struct RenderItem {
    RenderItemKind kind = RenderItemKind::Mesh;
    const Renderer* renderer = nullptr;
    const Mesh* mesh = nullptr;          // for sprites: a unit quad centred on the origin
    const Material* material = nullptr;  // may be null (then white, "Standard"; sprites "Sprites/Default")
    // Sprites: the quad scaled to the sprite's world size and moved by its pivot, flips applied.
    glm::mat4 world{1.0f};
    glm::vec4 color{1.0f};             // material "_Color" x block "_Color" (sprites: x renderer colour)
    const Texture* texture = nullptr;  // block "_MainTex", else material "_MainTex" (sprites: its texture)
    int textureLayer = -1;             // an array texture's layer ("_TextureIndex", rounded, clamped); -1: 2D
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1 (sprites: the sprite's rect)
    bool lit = true;                           // false for "Unlit" and "Sprites/..." shaders
    bool transparent = false;                  // queue >= 3000, or a sprite
    int renderQueue = kRenderQueueOpaque;
    int sortingLayer = kSortingLayerDefault;
    int sortingOrder = 0;
    std::uint64_t sceneIndex = 0;  // scene order, for stable ties
};

struct LightDraw {
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // where the light travels, world space
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
};

struct RenderFrame {
    std::vector<CameraDraw> cameras;  // ascending depth
    std::vector<RenderItem> items;    // scene order; see SortForCamera
    std::vector<LightDraw> lights;
    void Clear();
};

// Fills `frame` from the active and persistent scenes of `scenes` (the current manager when null).
void CollectRenderFrame(RenderFrame& frame, const SceneManager* scenes = nullptr);

// Indices of `frame.items` in the order to draw them for `camera`, split as Renderer.h says: the opaque
// ones, then the transparent ones (sorting layer, order, far to near), each below kSortingLayerAboveUI; and
// separately those at or above it, in the same order.
struct CameraDrawOrder {
    std::vector<std::uint32_t> opaque, transparent, aboveUIOpaque, aboveUITransparent;
};
CameraDrawOrder SortForCamera(const RenderFrame& frame, const CameraDraw& camera);

// The unit quad sprites draw with.
const std::shared_ptr<Mesh>& SpriteQuadMesh();

}  // namespace engine

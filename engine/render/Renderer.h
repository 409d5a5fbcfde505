#pragma once
// Renderers and draw order.
//
// Draw order of a frame (the backend follows it; RenderFrame.h hands it the lists):
//   cameras in ascending depth; for each camera:
//     1. clear (colour + depth, depth only, or nothing)
//     2. opaque renderers (material queue < 3000) of layers below kSortingLayerAboveUI, depth tested
//     3. transparent renderers and sprites of those layers: by sorting layer, then sorting order, then
//        far to near; depth tested, no depth write
//     4. the camera-space canvases of this camera (engine/ui), at their plane distance and depth tested,
//        so 3D objects nearer than the plane draw over them
//   then the screen-space overlay canvases (engine/ui, by their sort order);
//   last, per camera again, the renderers of kSortingLayerAboveUI and above, on a cleared depth buffer:
//   3D that must show over any popup (a reward shown in front of a dialog).

#include <memory>
#include <span>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

constexpr int kSortingLayerBackground = -100;
constexpr int kSortingLayerDefault = 0;
constexpr int kSortingLayerAboveUI = 1000;

class Renderer : public Component {
  public:
    // Also false while the component is disabled or its object inactive.
    bool IsVisible() const { return IsActiveAndEnabled(); }

    int SortingLayer() const { return sortingLayer; }
    void SetSortingLayer(int value) { sortingLayer = value; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }

    // The material as shared with other renderers (after GetMaterial(): this renderer's own copy).
    const std::shared_ptr<Material>& SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> value);
    // This renderer's own copy of its material, made on first call (null without a material).
    std::shared_ptr<Material> GetMaterial();
    void SetMaterial(std::shared_ptr<Material> value) { SetSharedMaterial(std::move(value)); }
    // Several materials (one per sub-mesh); the first is SharedMaterial().
    std::span<const std::shared_ptr<Material>> SharedMaterials() const { return materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> value);
    bool HasOwnMaterial() const { return ownMaterial; }

    // Copies this renderer's overrides into `block` (cleared first).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = properties; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { properties = block; }
    const MaterialPropertyBlock& PropertyBlock() const { return properties; }

  protected:
    Renderer() = default;

  private:
    pool::Vector<std::shared_ptr<Material>> materials;
    MaterialPropertyBlock properties;
    int sortingLayer = kSortingLayerDefault;
    int sortingOrder = 0;
    bool ownMaterial = false;
};

// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
  public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> value);
    // This object's own copy of the mesh, made on first call (null without a mesh).
    std::shared_ptr<Mesh> GetMesh();
    void SetMesh(std::shared_ptr<Mesh> value) { SetSharedMesh(std::move(value)); }

  private:
    std::shared_ptr<Mesh> mesh;
    bool ownMesh = false;
};

class MeshRenderer : public Renderer {
  public:
    // The mesh of the MeshFilter on the same object (null without one).
    Mesh* GetDrawnMesh() const;
};

// A sprite on a quad in the object's xy plane (facing -z), sized sprite pixels / pixels per unit, placed by
// the sprite's pivot. Drawn as transparent with the "Sprites/Default" shader unless a material is set.
class SpriteRenderer : public Renderer {
  public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value) { sprite = std::move(value); }
    glm::vec4 Color() const { return color; }
    void SetColor(glm::vec4 value) { color = value; }
    bool FlipX() const { return flipX; }
    void SetFlipX(bool value) { flipX = value; }
    bool FlipY() const { return flipY; }
    void SetFlipY(bool value) { flipY = value; }

  private:
    std::shared_ptr<Sprite> sprite;
    glm::vec4 color{1.0f};
    bool flipX = false, flipY = false;
};

}  // namespace engine

#pragma once
// GPU copies of meshes and textures. Each owns its GL objects; all need the GL context current.

#include <cstdint>
#include <span>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/backend/sdl/GlApi.h"

namespace engine::sdl {

// Vertex streams of one mesh. Normals, uvs and colours may be empty (defaults: facing the camera, 0, white);
// when present they have one entry per position.
struct MeshSource {
    std::span<const glm::vec3> positions;
    std::span<const glm::vec3> normals;
    std::span<const glm::vec2> uvs;
    std::span<const glm::vec4> colors;
    std::span<const std::uint32_t> indices;  // triangles; empty: positions taken three at a time
};

// Attribute slots shared by the mesh shader and GlMesh.
enum MeshAttribute : GLuint {
    kAttrPosition = 0,
    kAttrNormal = 1,
    kAttrUv = 2,
    kAttrColor = 3,
    kAttrModel0 = 4,  // 4..7: the instance's model matrix columns
    kAttrInstanceColor = 8,
    kAttrInstanceUvRect = 9,   // u0, v0, u1, v1: the part of the texture the mesh's 0..1 uvs map to
    kAttrInstanceParams = 10,  // x: texture layer (-1 none)
};

class GlMesh {
  public:
    GlMesh();
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // Replaces the vertex data. Indices past the vertex count are dropped (with the triangle they belong to).
    void Upload(const MeshSource& source);
    // Binds the per-instance attributes of this mesh's vertex array to `instanceBuffer`.
    void AttachInstances(GLuint instanceBuffer);
    GLuint Vao() const { return vao; }
    GLsizei IndexCount() const { return indexCount; }

  private:
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
    GLuint attachedInstances = 0;
};

class GlTexture {
  public:
    GlTexture() = default;
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // RGBA8 rows from the bottom (the engine's Texture layout, v = 0 at the bottom row).
    void Upload2D(int width, int height, const std::uint8_t* rgba, bool smooth = true);
    // Same-sized RGBA8 layers one after another, picked by layer index in the shader.
    void UploadArray(int width, int height, int layers, const std::uint8_t* rgba, bool smooth = true);
    // Text surfaces: BGRA rows from the top with `pitch` bytes per row, kept top-down (the caller maps uvs).
    void UploadBgra(int width, int height, int pitch, const void* bgra);

    GLuint Id() const { return id; }
    bool IsArray() const { return array; }
    int Width() const { return width; }
    int Height() const { return height; }

  private:
    void Reset(GLenum target);
    GLuint id = 0;
    bool array = false;
    int width = 0, height = 0;
};

}  // namespace engine::sdl

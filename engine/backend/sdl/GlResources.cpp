/*
 * Copies mesh and texture data from memory into GL objects. A mesh upload interleaves the separate
 * streams, filters the indices and records the layout in a vertex array; AttachInstances adds the
 * per-instance slots to that same array. Each texture upload goes through Reset, which replaces
 * the GL texture and leaves it bound for the calls that follow. Methods bind what they need
 * themselves, so they alter the current GL bindings.
 */
#include "engine/backend/sdl/GlResources.h"

#include <cstddef>
#include <vector>

#include "engine/core/Log.h"

namespace engine::sdl {

namespace {

// Twelve tightly packed floats, 48 bytes: position at 0, normal at 12, uv at 24, colour at 32.
struct PackedVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color;
};

// Acts on the texture currently bound to `target`. The smooth minifying filter reads mipmaps, so
// callers must generate them or the texture is incomplete and does not sample properly. Clamping
// keeps the opposite edge from bleeding in.
void SetFilter(GLenum target, bool smooth) {
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

// The names last as long as the mesh, so Upload can be repeated without losing the instance
// attributes recorded in the vertex array.
GlMesh::GlMesh() {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vao);
}

void GlMesh::Upload(const MeshSource& source) {
    std::size_t count = source.positions.size();
    std::vector<PackedVertex> vertices(count);
    for (std::size_t i = 0; i < count; ++i) {
        vertices[i].position = source.positions[i];
        // Defaults are applied per vertex, so a stream that is too short is filled up rather than
        // read past its end.
        vertices[i].normal = i < source.normals.size() ? source.normals[i] : glm::vec3(0, 0, -1);
        vertices[i].uv = i < source.uvs.size() ? source.uvs[i] : glm::vec2(0);
        vertices[i].color = i < source.colors.size() ? source.colors[i] : glm::vec4(1);
    }
    std::vector<std::uint32_t> indices;
    if (source.indices.empty()) {
        // Leftover positions that do not make a full triangle are ignored: 7 positions give
        // triangles 0-1-2 and 3-4-5, and vertex 6 is unused.
        for (std::uint32_t i = 0; i + 2 < count; i += 3) indices.insert(indices.end(), {i, i + 1, i + 2});
    } else {
        for (std::size_t t = 0; t + 2 < source.indices.size(); t += 3) {
            // One bad index drops its whole triangle, as the GPU would otherwise fetch a vertex
            // beyond the buffer.
            if (source.indices[t] >= count || source.indices[t + 1] >= count ||
                source.indices[t + 2] >= count) {
                continue;
            }
            indices.insert(indices.end(), {source.indices[t], source.indices[t + 1], source.indices[t + 2]});
        }
        // The counts also differ when the index list is not a multiple of three: 8 indices keep 6
        // and cause the warning.
        if (indices.size() != source.indices.size()) {
            Log::Warning("Mesh upload: dropped triangles with out-of-range or missing indices");
        }
    }
    // If nothing survives this is 0, and the renderer skips the mesh.
    indexCount = static_cast<GLsizei>(indices.size());

    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    auto attrib = [](GLuint slot, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attrib(kAttrPosition, 3, offsetof(PackedVertex, position));
    attrib(kAttrNormal, 3, offsetof(PackedVertex, normal));
    attrib(kAttrUv, 2, offsetof(PackedVertex, uv));
    attrib(kAttrColor, 4, offsetof(PackedVertex, color));
    // The element buffer binding is stored in the bound vertex array, which is why drawing needs
    // only the vertex array. It must happen before the array is unbound below.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void GlMesh::AttachInstances(GLuint instanceBuffer) {
    // The vertex array remembers the buffer by name, so new contents in the same buffer need no
    // new setup. Upload touches only slots 0 to 3 and leaves these intact.
    if (attachedInstances == instanceBuffer) return;
    attachedInstances = instanceBuffer;
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    constexpr GLsizei stride = sizeof(float) * 28;  // mat4, colour, uv rect, params
    // A matrix attribute takes four slots, one per column of 16 bytes: column 2 goes to slot 6 at
    // offset 32 of the 112-byte instance.
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(kAttrModel0 + c);
        glVertexAttribPointer(kAttrModel0 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(sizeof(float) * 4 * c));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(kAttrModel0 + c, 1);
    }
    glEnableVertexAttribArray(kAttrInstanceColor);
    glVertexAttribPointer(kAttrInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(sizeof(float) * 16));
    glVertexAttribDivisor(kAttrInstanceColor, 1);
    glEnableVertexAttribArray(kAttrInstanceUvRect);
    glVertexAttribPointer(kAttrInstanceUvRect, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(sizeof(float) * 20));
    glVertexAttribDivisor(kAttrInstanceUvRect, 1);
    glEnableVertexAttribArray(kAttrInstanceParams);
    glVertexAttribPointer(kAttrInstanceParams, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(sizeof(float) * 24));
    glVertexAttribDivisor(kAttrInstanceParams, 1);
    glBindVertexArray(0);
}

GlTexture::~GlTexture() {
    if (id != 0) glDeleteTextures(1, &id);
}

// A GL texture is tied to the target it was first bound to, so switching between 2D and array
// needs a new one. The id can therefore change with every upload and should be read again rather
// than kept.
void GlTexture::Reset(GLenum target) {
    if (id != 0) glDeleteTextures(1, &id);
    glGenTextures(1, &id);
    glBindTexture(target, id);
    // Unpack settings are global to the context; these two make rows tightly packed whatever ran
    // before.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void GlTexture::Upload2D(int w, int h, const std::uint8_t* rgba, bool smooth) {
    // Unusable input returns before Reset, so the previous image stays in place.
    if (w <= 0 || h <= 0 || rgba == nullptr) return;
    Reset(GL_TEXTURE_2D);
    array = false;
    width = w;
    height = h;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    SetFilter(GL_TEXTURE_2D, smooth);
    if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
}

void GlTexture::UploadArray(int w, int h, int layers, const std::uint8_t* rgba, bool smooth) {
    if (w <= 0 || h <= 0 || layers <= 0 || rgba == nullptr) return;
    Reset(GL_TEXTURE_2D_ARRAY);
    array = true;
    width = w;
    height = h;
    // Reserves storage for all layers first; the loop then fills them one by one.
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, w, h, layers, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Widened before multiplying so large sizes do not overflow int. A 256 x 256 layer is 262144
    // bytes, so layer 3 starts at byte 786432.
    std::size_t layerBytes = static_cast<std::size_t>(w) * h * 4;
    for (int l = 0; l < layers; ++l) {
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, l, w, h, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        rgba + layerBytes * l);
    }
    SetFilter(GL_TEXTURE_2D_ARRAY, smooth);
    if (smooth) glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
}

void GlTexture::UploadBgra(int w, int h, int pitch, const void* bgra) {
    if (w <= 0 || h <= 0 || bgra == nullptr) return;
    Reset(GL_TEXTURE_2D);
    array = false;
    width = w;
    height = h;
    // GL counts row length in pixels, four bytes each: a pitch of 416 is 104 pixels, so a 100
    // pixel wide image skips 4 at the end of each row. It is reset below so that other uploads are
    // not skewed.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, bgra);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    SetFilter(GL_TEXTURE_2D, false);
    // No mipmaps are made here, so plain linear filtering replaces the nearest filter; the call
    // above still supplies the edge clamping.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

}  // namespace engine::sdl

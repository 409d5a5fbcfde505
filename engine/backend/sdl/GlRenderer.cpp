/*
 * Draws instanced meshes and screen-space triangles with OpenGL 3.3 and reads the finished pixels
 * back. Init has to succeed before any draw, because it creates the programs, buffers and white
 * texture the draws use. In a frame, BeginFrame records the framebuffer size for the later calls,
 * and BeginCamera records the view-projection that both mesh paths upload. DrawBatch and
 * DrawMaterialBatch differ in program and uniforms, then share SetDrawState, DrawCulled and
 * DrawInstances in that order. Mesh instances pass through a single stream buffer that is refilled
 * for each draw call.
 */
#include "engine/backend/sdl/GlRenderer.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "engine/backend/sdl/GlMaterialShaders.h"

namespace engine::sdl {

namespace {

constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iUvRect;
layout(location = 10) in vec4 iParams;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
flat out float vLayer;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vUv = mix(iUvRect.xy, iUvRect.zw, aUv);
    vColor = aColor * iColor;
    vLayer = iParams.x;
}
)";

// uTexMode is 0 for no texture, 1 for 2D and 2 for an array; in mode 2 a negative layer keeps the
// plain colour. The light direction is the way light travels, hence the minus sign: light going
// straight down on an upward normal gives 1, and faces turned away get ambient only. Lighting
// leaves alpha alone.
constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
flat in float vLayer;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uLit;
uniform int uTexMode;
uniform sampler2D uTex2D;
uniform sampler2DArray uTexArray;
out vec4 fragColor;
void main() {
    vec4 base = vColor;
    if (uTexMode == 1) base *= texture(uTex2D, vUv);
    else if (uTexMode == 2 && vLayer >= 0.0) base *= texture(uTexArray, vec3(vUv, vLayer));
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        float lambert = max(dot(n, -uLightDir), 0.0);
        base.rgb *= uAmbient + uLightColor * lambert;
    }
    fragColor = base;
}
)";

// Maps pixels to clip space: x 200 on an 800 pixel wide screen becomes 200 / 800 * 2 - 1 = -0.5.
// With w fixed at 1, z reaches the depth test as given.
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition.xy / uScreen * 2.0 - 1.0, aPosition.z, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uTextured;
out vec4 fragColor;
void main() {
    fragColor = uTextured == 1 ? vColor * texture(uTexture, vUv) : vColor;
}
)";

}  // namespace

// The zero checks cover a renderer whose Init never ran or stopped at a shader error. The white
// texture is deleted by its own destructor after this body, so the context has to outlive the
// whole object.
GlRenderer::~GlRenderer() {
    if (instanceBuffer != 0) glDeleteBuffers(1, &instanceBuffer);
    if (uiBuffer != 0) glDeleteBuffers(1, &uiBuffer);
    if (uiVao != 0) glDeleteVertexArrays(1, &uiVao);
}

// Stops at the first program that fails, with a prefix in `error` naming it. Buffers and the white
// texture are made only after all programs have built, so a failed Init leaves the renderer unable
// to draw.
bool GlRenderer::Init(std::string& error) {
    std::string stageError;
    if (!meshProgram.Build(kMeshVertex, kMeshFragment, stageError)) {
        error = "mesh shader: " + stageError;
        return false;
    }
    if (!uiProgram.Build(kUiVertex, kUiFragment, stageError)) {
        error = "UI shader: " + stageError;
        return false;
    }
    uViewProjection = meshProgram.Uniform("uViewProjection");
    uLightDir = meshProgram.Uniform("uLightDir");
    uLightColor = meshProgram.Uniform("uLightColor");
    uAmbient = meshProgram.Uniform("uAmbient");
    uLit = meshProgram.Uniform("uLit");
    uTexMode = meshProgram.Uniform("uTexMode");
    uTex2D = meshProgram.Uniform("uTex2D");
    uTexArray = meshProgram.Uniform("uTexArray");
    // Each library fragment shader is linked with the mesh vertex shader, so material batches use
    // the same vertex layout and instance data as DrawBatch.
    for (const MaterialShaderSource& source : MaterialShaderSources()) {
        MaterialProgram named;
        named.name = source.name;
        named.program = std::make_unique<GlProgram>();
        if (!named.program->Build(kMeshVertex, source.fragment, stageError)) {
            error = "shader \"" + source.name + "\": " + stageError;
            return false;
        }
        named.viewProjection = named.program->Uniform("uViewProjection");
        GLint count = 0;
        // The linked program itself is asked for its uniforms, so a new shader needs no table
        // here. Uniforms that linking found unused are not active and never show up in the list.
        glGetProgramiv(named.program->Id(), GL_ACTIVE_UNIFORMS, &count);
        for (GLint i = 0; i < count; ++i) {
            char name[128] = {};
            GLsizei length = 0;
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(named.program->Id(), static_cast<GLuint>(i), sizeof name, &length, &size,
                               &type, name);
            // The view-projection comes from the camera, not from the material's values, and its
            // location is already stored above.
            if (std::string_view(name) == "uViewProjection") continue;
            named.uniforms.push_back({name, named.program->Uniform(name), type});
        }
        materialPrograms.push_back(std::move(named));
    }
    uScreen = uiProgram.Uniform("uScreen");
    uUiTexture = uiProgram.Uniform("uTexture");
    uUiTextured = uiProgram.Uniform("uTextured");

    glGenBuffers(1, &instanceBuffer);
    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiBuffer);
    // The vertex array records the attribute pointers together with the buffer bound at the time,
    // so uiBuffer must be bound before they are set. DrawUi then only has to replace the buffer's
    // contents.
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    // Sampling this single texel gives 1 in every channel, so multiplying by it changes nothing.
    // It stands in wherever a 2D texture is missing.
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    white.Upload2D(1, 1, pixel, false);
    return true;
}

void GlRenderer::BeginFrame(glm::ivec2 framebufferSize, glm::vec4 clear) {
    framebuffer = framebufferSize;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, framebuffer.x, framebuffer.y);
    // glClear obeys both the scissor box and the depth mask, so state left by an earlier draw
    // could otherwise keep part of the frame or its depth from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlRenderer::BeginCamera(const CameraPass& pass) {
    viewProjection = pass.viewProjection;
    glm::ivec4 vp = pass.viewport;
    // A width or height of zero or less selects the whole frame, and the given offset is dropped
    // with it.
    if (vp.z <= 0 || vp.w <= 0) vp = {0, 0, framebuffer.x, framebuffer.y};
    glViewport(vp.x, vp.y, vp.z, vp.w);
    GLbitfield mask = 0;
    if (pass.clearColor) {
        glClearColor(pass.clear.r, pass.clear.g, pass.clear.b, pass.clear.a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearDepth) mask |= GL_DEPTH_BUFFER_BIT;
    // With neither clear requested, the camera draws on top of what earlier cameras left.
    if (mask != 0) {
        // Clears obey the scissor box, so a viewport camera clears only its own rect.
        glEnable(GL_SCISSOR_TEST);
        glScissor(vp.x, vp.y, vp.z, vp.w);
        glDepthMask(GL_TRUE);
        glClear(mask);
        glDisable(GL_SCISSOR_TEST);
    }
}

void GlRenderer::DrawBatch(const MeshBatch& batch) {
    if (batch.mesh == nullptr || batch.instances.empty() || batch.mesh->IndexCount() == 0) return;
    meshProgram.Use();
    glUniformMatrix4fv(uViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // Normalising a zero vector would divide by zero, so a light without a direction shines
    // straight down.
    glm::vec3 dir = glm::length(light.direction) > 0 ? glm::normalize(light.direction) : glm::vec3(0, -1, 0);
    glUniform3fv(uLightDir, 1, glm::value_ptr(dir));
    glm::vec3 lightColor = light.color * light.intensity;
    glUniform3fv(uLightColor, 1, glm::value_ptr(lightColor));
    glUniform3fv(uAmbient, 1, glm::value_ptr(light.ambient));
    glUniform1i(uLit, batch.lit ? 1 : 0);
    // The two samplers have different types and must sit on different units even when only one is
    // read: GL refuses to draw if both point at the same unit.
    glUniform1i(uTex2D, 0);
    glUniform1i(uTexArray, 1);
    int mode = 0;
    if (batch.texture != nullptr && batch.texture->Id() != 0) {
        mode = batch.texture->IsArray() ? 2 : 1;
        glActiveTexture(batch.texture->IsArray() ? GL_TEXTURE1 : GL_TEXTURE0);
        glBindTexture(batch.texture->IsArray() ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D, batch.texture->Id());
        // Later code that binds a texture without choosing a unit expects unit 0.
        glActiveTexture(GL_TEXTURE0);
    }
    glUniform1i(uTexMode, mode);
    SetDrawState(batch);
    DrawCulled(batch);
}

// The pointer refers into materialPrograms, which grows only in Init, so it holds for the length
// of a draw. With duplicate names the first one wins.
const GlRenderer::MaterialProgram* GlRenderer::FindMaterialProgram(std::string_view name) const {
    for (const MaterialProgram& program : materialPrograms)
        if (program.name == name) return &program;
    return nullptr;
}

bool GlRenderer::DrawMaterialBatch(const MeshBatch& batch, std::string_view shader,
                                   const MaterialUniforms& values) {
    const MaterialProgram* named = FindMaterialProgram(shader);
    // The name is checked before the batch, so false means only an unknown shader; an empty batch
    // with a known shader returns true without drawing.
    if (named == nullptr) return false;
    if (batch.mesh == nullptr || batch.instances.empty() || batch.mesh->IndexCount() == 0) return true;
    named->program->Use();
    glUniformMatrix4fv(named->viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // One lookup serves all three value lists, since its return type follows the list's element
    // type. It gives null when the material has no value of that name.
    auto find = [](const auto& list, const std::string& name) -> decltype(&list.front().second) {
        for (const auto& [key, value] : list)
            if (key == name) return &value;
        return nullptr;
    };
    GLint unit = 0;
    for (const MaterialProgram::Uniform& uniform : named->uniforms) {
        switch (uniform.type) {
            case GL_SAMPLER_2D: {
                const GlTexture* const* texture = find(values.textures, uniform.name);
                // An array texture cannot be bound to the 2D target, so it counts as missing and
                // the white texel takes its place.
                const bool usable = texture != nullptr && *texture != nullptr && (*texture)->Id() != 0 &&
                                    !(*texture)->IsArray();
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
                glBindTexture(GL_TEXTURE_2D, usable ? (*texture)->Id() : white.Id());
                // Units are handed out from 0 in the order the samplers are listed, so two
                // samplers in one shader never share a texture by accident.
                glUniform1i(uniform.location, unit);
                ++unit;
                break;
            }
            case GL_FLOAT_VEC4: {
                const glm::vec4* value = find(values.vectors, uniform.name);
                // A missing value is sent as zero rather than skipped, because uniforms persist in
                // the program and would otherwise show the previous material's value. The
                // temporary vector lives until the GL call returns.
                glUniform4fv(uniform.location, 1, glm::value_ptr(value ? *value : glm::vec4(0.0f)));
                break;
            }
            case GL_FLOAT: {
                const float* value = find(values.floats, uniform.name);
                glUniform1f(uniform.location, value ? *value : 0.0f);
                break;
            }
            // Other uniform types have no value list and keep whatever the program holds.
            default:
                break;
        }
    }
    glActiveTexture(GL_TEXTURE0);
    SetDrawState(batch);
    DrawCulled(batch);
    return true;
}

void GlRenderer::SetDrawState(const MeshBatch& batch) {
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a surface drawn later at exactly the same depth replace the earlier one.
    glDepthFunc(GL_LEQUAL);
    if (batch.transparent) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up: source alpha 0.5 over an opaque
        // pixel gives 0.5 + 1 * 0.5 = 1, while the colour factors would give 0.75 and leave the
        // frame partly transparent.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces must not hide what is drawn behind them later. DrawCulled turns
        // depth writes back on after the draw.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void GlRenderer::DrawCulled(const MeshBatch& batch) {
    if (!batch.cullBackFaces) {
        glDisable(GL_CULL_FACE);
        DrawInstances(batch, batch.instances, false);
    } else {
        // A mirroring model matrix turns the winding over: those instances go in a second draw.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // These lists are members so that their memory is reused from batch to batch.
        upright.clear();
        mirrored.clear();
        // The sign of the determinant tells mirroring apart from rotation: scale (-1, 1, 1) gives
        // -1 and is mirrored, while (-1, -1, 1) gives 1, a half turn that keeps the winding.
        for (const MeshInstance& instance : batch.instances) {
            (glm::determinant(glm::mat3(instance.model)) < 0 ? mirrored : upright).push_back(instance);
        }
        // Without mirrored instances the original span is drawn in one call. Otherwise the upright
        // ones go first, and the batch's order holds only within each group.
        if (mirrored.empty()) {
            DrawInstances(batch, batch.instances, false);
        } else {
            DrawInstances(batch, upright, false);
            DrawInstances(batch, mirrored, true);
        }
        glDisable(GL_CULL_FACE);
    }
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawInstances(const MeshBatch& batch, std::span<const MeshInstance> instances, bool flip) {
    if (instances.empty()) return;
    // A flip inverts the mesh's own winding: clockwise faces stay GL_CW when upright and become
    // GL_CCW when mirrored.
    glFrontFace(batch.frontFacesClockwise != flip ? GL_CW : GL_CCW);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Respecifying the whole store lets the driver hand out fresh memory instead of waiting for a
    // draw still reading the old contents. The buffer name stays the same, so recorded attribute
    // pointers remain valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size_bytes()), instances.data(),
                 GL_STREAM_DRAW);
    // The cast is needed because attaching updates the mesh's vertex array, which happens on the
    // first draw with this buffer and is skipped afterwards. It has to precede the bind below,
    // since it ends with no vertex array bound.
    const_cast<GlMesh*>(batch.mesh)->AttachInstances(instanceBuffer);
    glBindVertexArray(batch.mesh->Vao());
    glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->IndexCount(), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
}

void GlRenderer::DrawUi(std::span<const UiVertex> triangles, const GlTexture* texture, const UIRect* clip,
                        bool depthTest) {
    if (triangles.empty()) return;
    // A camera may have narrowed the viewport, while UI coordinates are relative to the whole
    // frame.
    glViewport(0, 0, framebuffer.x, framebuffer.y);
    uiProgram.Use();
    // The shader divides by this size, so a zero-sized framebuffer is treated as one pixel.
    glUniform2f(uScreen, static_cast<float>(std::max(framebuffer.x, 1)),
                static_cast<float>(std::max(framebuffer.y, 1)));
    glUniform1i(uUiTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    bool textured = texture != nullptr && texture->Id() != 0 && !texture->IsArray();
    glBindTexture(GL_TEXTURE_2D, textured ? texture->Id() : white.Id());
    glUniform1i(uUiTextured, textured ? 1 : 0);

    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // UI triangles leave no depth behind, so among themselves later ones cover earlier ones.
    glDepthMask(GL_FALSE);
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    if (clip != nullptr) {
        if (clip->Empty()) return;
        glEnable(GL_SCISSOR_TEST);
        // GL's scissor box starts at the bottom left, like the UI's coordinates, so no flip is
        // needed. The origin is truncated and the size rounded: x 10.7 with width 99.6 gives 10
        // and 100.
        glScissor(static_cast<GLint>(clip->x), static_cast<GLint>(clip->y),
                  static_cast<GLsizei>(clip->width + 0.5f), static_cast<GLsizei>(clip->height + 0.5f));
    }

    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size_bytes()), triangles.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

// The result keeps the requested size even when the rectangle sticks out of the frame; only the
// overlap is read and copied into place. It must run before the buffers are swapped, as it reads
// the back buffer.
Image GlRenderer::ReadPixels(int x, int y, int width, int height) const {
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + width, framebuffer.x), y1 = std::min(y + height, framebuffer.y);
    Image image = Image::Blank(width, height, 3);
    if (!image.Valid() || x1 <= x0 || y1 <= y0) return image;
    int w = x1 - x0, h = y1 - y0;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // The default alignment of 4 would pad rows: 5 pixels take 15 bytes but would be written as
    // 16, overrunning the tightly packed vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, y0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    // GL rows start at the bottom; the image's at the top. Pixels outside the frame stay black.
    for (int r = 0; r < h; ++r) {
        // With y = -2 and height 10, y0 is 0 and the first row read lands in image row 9 - (2 + 0)
        // = 7, leaving rows 8 and 9 for the part below the frame.
        int imageRow = (height - 1) - ((y0 - y) + r);
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(r) * w * 3, w * 3,
                    image.pixels.begin() + (static_cast<std::ptrdiff_t>(imageRow) * width + (x0 - x)) * 3);
    }
    return image;
}

}  // namespace engine::sdl

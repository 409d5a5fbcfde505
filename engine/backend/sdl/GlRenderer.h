#pragma once
// The OpenGL 3.3 core drawing layer: instanced lit meshes per camera, then UI triangles in screen pixels.
// It knows nothing of scenes; SceneDraw turns the engine's render and UI models into these calls.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/GlResources.h"
#include "engine/services/ScreenCapture.h"
#include "engine/ui/UIRect.h"

namespace engine::sdl {

// One copy of a mesh: 28 floats, the layout GlMesh::AttachInstances reads.
struct MeshInstance {
    glm::mat4 model{1};
    glm::vec4 color{1};
    glm::vec4 uvRect{0, 0, 1, 1};   // u0, v0, u1, v1 (a sprite's part of its texture)
    glm::vec4 params{-1, 0, 0, 0};  // x: texture layer of the batch's array texture (-1: none)
};
static_assert(sizeof(MeshInstance) == sizeof(float) * 28);

struct DirectionalLight {
    glm::vec3 direction{0.35f, -0.8f, 0.5f};  // where the light travels, world space
    glm::vec3 color{1, 1, 1};
    float intensity = 0.75f;
    glm::vec3 ambient{0.45f, 0.45f, 0.48f};
};

struct CameraPass {
    glm::mat4 viewProjection{1};
    glm::ivec4 viewport{0, 0, 0, 0};  // x, y (bottom-left), width, height in pixels; 0 size = whole frame
    bool clearColor = true;
    glm::vec4 clear{0.1f, 0.1f, 0.12f, 1};
    bool clearDepth = true;
};

struct MeshBatch {
    const GlMesh* mesh = nullptr;
    const GlTexture* texture = nullptr;  // 2D, or an array picked by each instance's layer; null: untextured
    bool lit = true;
    bool transparent = false;  // blended, no depth write (draw these after the opaque ones, back to front)
    // Closed meshes skip their back faces, which halves the software rasteriser's work for cubes. The
    // winding is the mesh's front faces as seen on screen; mirrored instances (negative scale) are flipped.
    bool cullBackFaces = false;
    bool frontFacesClockwise = true;
    std::span<const MeshInstance> instances;
};

// A material's values for a program of the shader library (GlMaterialShaders.h), by uniform name.
struct MaterialUniforms {
    std::vector<std::pair<std::string, const GlTexture*>> textures;
    std::vector<std::pair<std::string, glm::vec4>> vectors;
    std::vector<std::pair<std::string, float>> floats;
};

struct UiVertex {
    glm::vec3 position;  // x, y in screen pixels (origin bottom-left); z: NDC depth when depth-tested
    glm::vec2 uv;
    glm::vec4 color;
};

class GlRenderer {
  public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders; needs the GL context current. False with `error` filled on failure.
    bool Init(std::string& error);

    void BeginFrame(glm::ivec2 framebufferSize, glm::vec4 clear);
    void BeginCamera(const CameraPass& pass);
    void SetLight(const DirectionalLight& light) { this->light = light; }
    void DrawBatch(const MeshBatch& batch);
    // The shader library's programs by name (GlMaterialShaders.h).
    bool HasMaterialShader(std::string_view name) const { return FindMaterialProgram(name) != nullptr; }
    // Draws `batch` with the named program and `values`; its texture and lighting flags are not used.
    // False (nothing drawn) for a name the library does not hold.
    bool DrawMaterialBatch(const MeshBatch& batch, std::string_view shader, const MaterialUniforms& values);

    // UI: triangles in screen pixels. A null texture draws plain colour. `clip` limits drawing to a rect;
    // `depthTest` keeps a camera-space canvas behind 3D objects nearer than its plane.
    void DrawUi(std::span<const UiVertex> triangles, const GlTexture* texture, const UIRect* clip,
                bool depthTest);

    // RGB24 of the frame drawn so far (read before the swap), rows flipped to top first. Clipped to the
    // frame.
    Image ReadPixels(int x, int y, int width, int height) const;

    glm::ivec2 FramebufferSize() const { return framebuffer; }

  private:
    struct MaterialProgram {
        struct Uniform {
            std::string name;
            GLint location = -1;
            GLenum type = 0;
        };
        std::string name;
        std::unique_ptr<GlProgram> program;
        GLint viewProjection = -1;
        std::vector<Uniform> uniforms;  // every active uniform but the view-projection
    };
    const MaterialProgram* FindMaterialProgram(std::string_view name) const;
    void SetDrawState(const MeshBatch& batch);
    void DrawCulled(const MeshBatch& batch);
    void DrawInstances(const MeshBatch& batch, std::span<const MeshInstance> instances, bool mirrored);

    GlProgram meshProgram, uiProgram;
    std::vector<MaterialProgram> materialPrograms;
    GLint uViewProjection = -1, uLightDir = -1, uLightColor = -1, uAmbient = -1, uLit = -1, uTexMode = -1,
          uTex2D = -1, uTexArray = -1;
    GLint uScreen = -1, uUiTexture = -1, uUiTextured = -1;
    GLuint instanceBuffer = 0, uiVao = 0, uiBuffer = 0;
    GlTexture white;
    glm::ivec2 framebuffer{0, 0};
    glm::mat4 viewProjection{1};
    DirectionalLight light;
    std::vector<MeshInstance> upright, mirrored;
};

}  // namespace engine::sdl

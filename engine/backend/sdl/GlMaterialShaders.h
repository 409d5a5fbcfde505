#pragma once
// Shaders a material can name beyond the built-in lit, unlit and sprite ones. Each is a fragment program
// over the mesh vertex stage (instanced quads and meshes alike); the material's properties reach it by
// name: a texture property binds the sampler uniform of that name, a colour or vector the vec4 of that
// name, a float the float. A sampler the material leaves unset reads white, a value reads zero. The
// renderer's texture ("_MainTex", a sprite's picture) is bound like any other texture property.
//
// Known names:
//   "Room/Composite{N}", N from 1 to kRoomObjectSlots: a room picture of N objects. "_MainTex" is the
//                     background; the masks "_Object_{n}" (n from 1 to N, their alpha channel) tint it with
//                     "_Object_{n}_Color" in overlay fashion (grey 0.5 leaves the background as it is);
//                     "_Alpha" (its alpha channel) cuts the picture's outline. One program per count, so a
//                     room samples its own masks and no more.

#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

inline constexpr const char* kRoomCompositeShader = "Room/Composite";  // + the object count
inline constexpr int kRoomObjectSlots = 8;

struct MaterialShaderSource {
    std::string name;
    std::string fragment;  // GLSL 330 core; inputs vUv, vColor (the instance colour) as the mesh stage gives
};

const std::vector<MaterialShaderSource>& MaterialShaderSources();

}  // namespace engine::sdl

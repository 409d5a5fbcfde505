/*
 * Generates the fragment shaders for room pictures as text, one for each object count from 1 to
 * kRoomObjectSlots. RoomComposite writes the uniforms and tint steps for one count, and
 * MaterialShaderSources pairs each text with its name.
 */
#include "engine/backend/sdl/GlMaterialShaders.h"

namespace engine::sdl {

namespace {

// One tint step per object, unrolled: GLSL 3.30 indexes sampler arrays by constants only.
std::string RoomComposite(int count) {
    std::string declarations, steps;
    // Steps run in the order of n, each tinting the result of the one before, so overlapping masks
    // multiply.
    for (int n = 1; n <= count; ++n) {
        const std::string object = "_Object_" + std::to_string(n);
        declarations += "uniform sampler2D " + object + ";\nuniform vec4 " + object + "_Color;\n";
        steps += "    rgb = Tint(rgb, " + object + ", " + object + "_Color);\n";
    }
    // In Tint a colour channel of 0.25 at full amount halves the background, and 0.5 keeps it.
    // Values may pass 1 between steps, as the clamp comes only at the end.
    return "#version 330 core\n"
           "in vec2 vUv;\n"
           "in vec4 vColor;\n"
           "uniform sampler2D _MainTex;\n"
           "uniform sampler2D _Alpha;\n" +
           declarations +
           "out vec4 fragColor;\n"
           "vec3 Tint(vec3 rgb, sampler2D mask, vec4 color) {\n"
           "    float amount = texture(mask, vUv).a * color.a;\n"
           "    return mix(rgb, rgb * color.rgb * 2.0, amount);\n"
           "}\n"
           "void main() {\n"
           "    vec4 background = texture(_MainTex, vUv);\n"
           "    vec3 rgb = background.rgb;\n" +
           steps +
           "    float alpha = background.a * texture(_Alpha, vUv).a;\n"
           "    fragColor = vec4(clamp(rgb, 0.0, 1.0), alpha) * vColor;\n"
           "}\n";
}

}  // namespace

const std::vector<MaterialShaderSource>& MaterialShaderSources() {
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const std::vector<MaterialShaderSource> sources = [] {
        std::vector<MaterialShaderSource> list;
        for (int count = 1; count <= kRoomObjectSlots; ++count)
            list.push_back({kRoomCompositeShader + std::to_string(count), RoomComposite(count)});
        return list;
    }();
    return sources;
}

}  // namespace engine::sdl

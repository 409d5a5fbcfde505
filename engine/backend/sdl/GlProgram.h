#pragma once
// A linked GLSL program. Compile and link errors come back as text so the caller can log them with context.

#include <string>
#include <string_view>

#include "engine/backend/sdl/GlApi.h"

namespace engine::sdl {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Builds from vertex and fragment sources; false with `error` filled when either stage or the link fails.
    bool Build(std::string_view vertexSource, std::string_view fragmentSource, std::string& error);
    GLint Uniform(const char* name) const;
    void Use() const;
    GLuint Id() const { return id; }

  private:
    GLuint id = 0;
};

}  // namespace engine::sdl

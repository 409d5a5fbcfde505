/*
 * Compiles a vertex and a fragment shader, links them and owns the resulting GL program. Build
 * works on local handles and replaces the held program only after a successful link, so a failed
 * rebuild leaves the earlier one usable. These calls, the destructor included, need the GL context
 * to be current.
 */
#include "engine/backend/sdl/GlProgram.h"

#include <vector>

namespace engine::sdl {

namespace {

GLuint CompileStage(GLenum stage, std::string_view source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    GLint length = static_cast<GLint>(source.size());
    // The length is passed along because a string_view need not end in a null character.
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint logLength = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    // At least one zeroed character, so the log reads as an empty string when the driver has
    // nothing to say.
    std::vector<char> log(static_cast<std::size_t>(logLength > 0 ? logLength : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id != 0) glDeleteProgram(id);
}

bool GlProgram::Build(std::string_view vertexSource, std::string_view fragmentSource, std::string& error) {
    GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, error);
    if (vs == 0) return false;
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Once attached, the shaders are only marked for deletion here and go away with the program,
    // on the failure path too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint logLength = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
        std::vector<char> log(static_cast<std::size_t>(logLength > 0 ? logLength : 1), '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(program);
        return false;
    }
    if (id != 0) glDeleteProgram(id);
    id = program;
    return true;
}

GLint GlProgram::Uniform(const char* name) const {
    // GL answers -1 for a name that is not an active uniform, including one the linker dropped as
    // unused; setting location -1 is silently ignored.
    return glGetUniformLocation(id, name);
}

void GlProgram::Use() const {
    glUseProgram(id);
}

}  // namespace engine::sdl

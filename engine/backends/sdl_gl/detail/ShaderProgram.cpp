/*
 * Builds a GL program from two shader bodies and sets its uniforms by name. The constructor
 * compiles both stages, links them and frees the stages, or throws with nothing left allocated.
 * The setters go through uniform(), which caches locations, and they write to the program in use,
 * so use() has to come first.
 */
#include "engine/backends/sdl_gl/detail/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <vector>

namespace engine::sdl_gl {
namespace {

// The reported length counts the closing zero. At least one zeroed byte is allocated, so an empty
// log still reads as a valid empty string.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum stage, const std::string& source, std::string_view name) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log has to be read before the shader that holds it is deleted.
        const std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader '" + std::string(name) + "' (" +
                                 (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") does not compile: " + log);
    }
    return shader;
}

}  // namespace

// GLSL wants the version line before anything else, so bodies must not bring their own. ES
// fragment shaders have no default precision for floats, and ES has none for shadow samplers,
// hence the extra lines.
std::string ShaderProgram::header(GlProfile profile) {
    if (profile == GlProfile::Es30) {
        return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
               "precision highp sampler2DShadow;\n";
    }
    return "#version 330 core\n";
}

ShaderProgram::ShaderProgram(GlProfile profile, std::string_view name, std::string_view vertexBody,
                             std::string_view fragmentBody) {
    const std::string head = header(profile);
    GLuint vs = compile(GL_VERTEX_SHADER, head + std::string(vertexBody), name);
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, head + std::string(fragmentBody), name);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the finished vertex stage is
        // freed by hand.
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Detached, the stages' own compiled forms are freed now rather than with the program: the linked
    // program keeps what it runs.
    glDetachShader(program_, vs);
    glDetachShader(program_, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = infoLog(program_, true);
        // Freed here for the same reason: a throw from here skips the destructor.
        glDeleteProgram(program_);
        throw std::runtime_error("shader '" + std::string(name) + "' does not link: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(program_);
}

// A name the linked program does not use gets location -1, which is cached like the others; GL
// silently ignores values set there. Locations are fixed once linked, so the cache does not go
// stale.
GLint ShaderProgram::uniform(const char* name) {
    auto it = uniforms_.find(std::string_view(name));
    if (it == uniforms_.end()) {
        it = uniforms_.emplace(name, glGetUniformLocation(program_, name)).first;
    }
    return it->second;
}

void ShaderProgram::set(const char* name, const glm::mat4& m) {
    // Not transposed: glm stores matrices by column, as GL expects.
    glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine::sdl_gl
